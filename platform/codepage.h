// 8-bit text files are Windows-1252. A byte-order mark at the start of a file selects UTF-8 or
// UTF-16 instead when reading.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// Characters Windows-1252 cannot hold become "?".
QByteArray EncodeWindows1252(QStringView text);
QString DecodeWindows1252(const QByteArray &bytes);
// Decodes file contents: UTF-8 or UTF-16 (LE/BE) when a byte-order mark says so, else Windows-1252.
QString DecodeTextFile(const QByteArray &bytes);

} // namespace platform
