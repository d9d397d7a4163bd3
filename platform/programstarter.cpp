#include "platform/programstarter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace platform {

bool TDetachedProgramStarter::Start(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

QString SiblingProgramPath(const QString &programName)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(programName);
}

} // namespace platform
