// Pieces of the program-level tests: the user's and the machine's folders inside a temporary
// folder (support/programfolders.h), the scripted file dialogs and a recording program starter.
#pragma once

#include "platform/programstarter.h"
#include "support/programfolders.h"
#include "support/scripteddialogs.h"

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

} // namespace testsupport
