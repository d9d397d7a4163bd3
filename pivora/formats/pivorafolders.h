// Pivora's own folders: the settings folder (the user's application-data folder "Pivora") with its
// logs and crash log, the documents folder "Pivora", and the first-run copy of the default files
// from the machine's folder "Pivora". Folder paths end with "/".
#pragma once

#include <QString>

namespace platform {
class IMessageService;
}

namespace pivora {

inline const QString kProgramFolderName = QStringLiteral("Pivora");
inline const QString kLogsFolderName = QStringLiteral("logs");
inline const QString kCrashLogFileName = QStringLiteral("pivora_bugreport.log");
// The machine folder's sub-folder that is copied into the user's documents folder.
inline const QString kDocumentSetupFolderName = QStringLiteral("Document Setup");

// The settings folder's "logs/" sub-folder and the crash log in it.
QString LogsFolder();
QString CrashLogPath();

// Creates the settings folder and its logs folder; each one that cannot be created gives the
// warning "Error establishing configuration path at: " + its path (Messages may be null).
void EnsureSettingsFolders(platform::IMessageService *messages);

// First-run copy: the common Pivora folder into the user's application-data folder, and its
// "Document Setup" folder into the user's documents folder. Nothing when there is no common folder.
void CopyDefaultFiles();

} // namespace pivora
