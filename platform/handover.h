// Where the calculator leaves its file for the viewer. Both programs take the place from here: the
// viewer links nothing of the calculator's and must find the file the calculator wrote.
#pragma once

#include <QString>

namespace platform {

// The user's application-data sub-folder that holds the hand-over file, and the file's name.
inline const QString kHandOverFolderName = QStringLiteral("Pivora");
inline const QString kHandOverFileName = QStringLiteral("lumetra.dat");

// The user's application-data folder kHandOverFolderName, with a final "/".
QString HandOverFolder();

} // namespace platform
