/*
 * Builds the key a list name is indexed under: trimmed, then case-folded.
 */
#include "platform/namedlist.h"

#include "platform/textutil.h"

namespace platform {

QString NameKey(QStringView name) { return Trim(name).toCaseFolded(); }

} // namespace platform
