/*
 * Builds Pivora's folder paths, creates the settings and logs folders, and copies the default
 * files from the common folder on first run.
 */
#include "pivora/formats/pivorafolders.h"

#include "platform/folders.h"
#include "platform/messages.h"

namespace pivora {

QString LogsFolder() { return platform::UserAppDataFolder(kProgramFolderName) + kLogsFolderName + u'/'; }

QString CrashLogPath() { return LogsFolder() + kCrashLogFileName; }

void EnsureSettingsFolders(platform::IMessageService *messages)
{
    // Each folder is checked on its own, so when both fail two warnings appear; a non-zero result
    // from CreateFolderPath counts as failure.
    for (const QString &path : {platform::UserAppDataFolder(kProgramFolderName), LogsFolder()}) {
        if (platform::CreateFolderPath(path) != 0 && messages)
            messages->Warn(kProgramFolderName, QStringLiteral("Error establishing configuration path at: ") + path);
    }
}

void CopyDefaultFiles()
{
    const QString common = platform::CommonAppDataFolder(kProgramFolderName);
    // An empty path means there is no common folder, and nothing is copied.
    if (common.isEmpty())
        return;
    platform::CopyFolder(common, platform::UserAppDataFolder(kProgramFolderName), true);
    platform::CopyFolder(common + kDocumentSetupFolderName + u'/', platform::UserDocumentsFolder(kProgramFolderName),
                         true);
}

} // namespace pivora
