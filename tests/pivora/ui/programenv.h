// Pieces of the program-level tests: the user's and the machine's folders inside a temporary
// folder (support/programfolders.h), the scripted file dialogs, a recording program starter and
// one that starts the real program and ends it with the test.
#pragma once

#include "platform/programstarter.h"
#include "support/programfolders.h"
#include "support/scripteddialogs.h"

#include <csignal>
#include <vector>

namespace testsupport {

struct TProgramStart {
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
};

class TRecordingStarter final : public platform::IProgramStarter {
public:
    platform::TStartedProgram Start(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder) override
    {
        Starts.push_back({program, arguments, workingFolder});
        return {};
    }
    std::vector<TProgramStart> Starts;
};

// Starts the program detached, as the calculator does, and keeps what it started so that the test
// can end it: killed (SIGKILL) when the starter goes.
class TKeptStarter final : public platform::IProgramStarter {
public:
    platform::TStartedProgram Start(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder) override
    {
        Program = program;
        Arguments = arguments;
        Started = platform::TDetachedProgramStarter().Start(program, arguments, workingFolder);
        return Started;
    }
    ~TKeptStarter() override { platform::SignalProgram(Started, SIGKILL); }
    QString Program;
    QStringList Arguments;
    platform::TStartedProgram Started;
};

} // namespace testsupport
