// The special folders the programs keep their files in, folder creation and the first-run copy of
// default files. Folder paths end with "/".
//
//   application data        QStandardPaths GenericDataLocation (XDG_DATA_HOME)
//   documents               QStandardPaths DocumentsLocation
//   common application data the first XDG_DATA_DIRS entry that holds the asked sub-folder
#pragma once

#include <QString>

namespace platform {

class IMessageService;

enum class TSpecialFolder { AppData, Documents, CommonAppData };

inline const QString kProgramFolderName = QStringLiteral("Pivora");
inline const QString kLogsFolderName = QStringLiteral("logs");
inline const QString kCrashLogFileName = QStringLiteral("pivora_bugreport.log");

// The folder's path without a final separator; empty when the system has none. The common
// application-data folder has no single path (use CommonAppDataFolder).
QString GetSpecialFolderPath(TSpecialFolder folder);

// Special folder + "/" + SubFolder + "/".
QString UserAppDataFolder(const QString &subFolder);
QString UserDocumentsFolder(const QString &subFolder);
// The first data folder of the system that holds SubFolder, + "/"; empty when none does.
QString CommonAppDataFolder(const QString &subFolder);

// Where the calculator leaves its files for the viewer: the user's application-data folder Pivora.
QString HandOverFolder();
// The settings folder's "logs/" sub-folder and the crash log in it.
QString LogsFolder();
QString CrashLogPath();

// Creates Path with every missing parent: 0 when the folder exists afterwards, -1 otherwise.
int CreateFolderPath(const QString &path);

// Creates the settings folder and its logs folder; each one that cannot be created gives the
// warning "Error establishing configuration path at: " + its path (Messages may be null).
void EnsureSettingsFolders(IMessageService *messages);

// Copies into Destination every file and folder of Source it does not hold yet, recursively; an
// existing file is never replaced. Symbolic links are skipped, and a Destination inside Source is
// refused (nothing is copied). With ResetAttributes the copies become plain read-write files.
// Failures are skipped silently.
void CopyFolder(const QString &source, const QString &destination, bool resetAttributes);

// First-run copy: the common Pivora folder into the user's application-data folder, and its
// "Document Setup" folder into the user's documents folder. Nothing when there is no common folder.
void CopyDefaultFiles();

} // namespace platform
