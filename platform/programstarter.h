// Starting another program: by absolute path with an argument list and a working folder, never
// through a shell, so no text can change what runs.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class IProgramStarter {
public:
    virtual ~IProgramStarter() = default;
    // Starts the program detached; false when it could not be started.
    virtual bool Start(const QString &program, const QStringList &arguments, const QString &workingFolder) = 0;
};

class TDetachedProgramStarter final : public IProgramStarter {
public:
    bool Start(const QString &program, const QStringList &arguments, const QString &workingFolder) override;
};

// The absolute path of a program that sits next to the running one ("lumetra" beside "pivora").
QString SiblingProgramPath(const QString &programName);

} // namespace platform
