// Which programs run: the processes of a program file in a working folder, read from /proc, and a
// scope that ends them when a test ends, so no child program outlives the test that started it.
#pragma once

#include <QString>

#include <vector>

namespace testsupport {

// The processes that run the program file Program with Folder as their working folder (zombies,
// which have ended, are not among them).
std::vector<qint64> RunningProcesses(const QString &program, const QString &folder);

// Kills (SIGKILL) whatever RunningProcesses finds when the scope ends.
class TProcessSweep {
public:
    TProcessSweep(QString program, QString folder) : F_Program(std::move(program)), F_Folder(std::move(folder)) {}
    ~TProcessSweep();
    TProcessSweep(const TProcessSweep &) = delete;
    TProcessSweep &operator=(const TProcessSweep &) = delete;

private:
    QString F_Program;
    QString F_Folder;
};

} // namespace testsupport
