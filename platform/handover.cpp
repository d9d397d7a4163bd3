/*
 * Places the hand-over folder inside the user's application-data folder.
 */
#include "platform/handover.h"

#include "platform/folders.h"

namespace platform {

QString HandOverFolder() { return UserAppDataFolder(kHandOverFolderName); }

} // namespace platform
