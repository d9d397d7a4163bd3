/*
 * Finds the processes of a program by walking /proc: each numeric entry whose exe and cwd links
 * point at the canonical program file and folder is one, and a sweep kills all such processes when
 * its scope ends.
 */
#include "support/processes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>

namespace testsupport {

std::vector<qint64> RunningProcesses(const QString &program, const QString &folder)
{
    // Canonical paths, so a relative or linked name still compares equal to the resolved targets
    // the links give.
    const QString exe = QFileInfo(program).canonicalFilePath();
    const QString cwd = QFileInfo(folder).canonicalFilePath();
    std::vector<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QString proc = QStringLiteral("/proc/") + entry;
        if (QFileInfo(proc + QStringLiteral("/exe")).symLinkTarget() == exe &&
            QFileInfo(proc + QStringLiteral("/cwd")).symLinkTarget() == cwd)
            found.push_back(pid);
    }
    std::sort(found.begin(), found.end());
    return found;
}

TProcessSweep::~TProcessSweep()
{
    // The processes are looked up only now, so those started after the sweep was made are ended
    // too.
    for (const qint64 pid : RunningProcesses(F_Program, F_Folder))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

} // namespace testsupport
