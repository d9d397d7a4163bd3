// The special folders the programs keep their files in, folder creation and copying a folder's
// missing files. Folder paths end with "/".
//
//   application data        QStandardPaths GenericDataLocation (XDG_DATA_HOME)
//   documents               QStandardPaths DocumentsLocation
//   common application data the first XDG_DATA_DIRS entry that holds the asked sub-folder
#pragma once

#include <QString>

namespace platform {

enum class TSpecialFolder { AppData, Documents, CommonAppData };

// The folder's path without a final separator; empty when the system has none. The common
// application-data folder has no single path (use CommonAppDataFolder).
QString GetSpecialFolderPath(TSpecialFolder folder);

// Special folder + "/" + SubFolder + "/".
QString UserAppDataFolder(const QString &subFolder);
QString UserDocumentsFolder(const QString &subFolder);
// The first data folder of the system that holds SubFolder, + "/"; empty when none does.
QString CommonAppDataFolder(const QString &subFolder);

// Creates Path with every missing parent: 0 when the folder exists afterwards, -1 otherwise.
int CreateFolderPath(const QString &path);

// Copies into Destination every file and folder of Source it does not hold yet, recursively; an
// existing file is never replaced. Symbolic links are skipped, and a Destination inside Source is
// refused (nothing is copied). With ResetAttributes the copies become plain read-write files.
// Failures are skipped silently.
void CopyFolder(const QString &source, const QString &destination, bool resetAttributes);

} // namespace platform
