// Atomic file writing. Every file the programs write goes through a temporary file beside the
// target that replaces the target only when all of it reached the disk. A QSaveFile alone is not
// enough: its writes are buffered, so a full disk shows only when the buffer is flushed inside
// commit(), which then still renames the short file over the old one. Here the buffer is flushed,
// every step's error and the file's size are checked and the data is synced before the rename;
// any failure cancels the write and leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace platform {

// Finishes a QSaveFile the caller has opened and written: flush, check, sync, rename. On any
// failure the write is cancelled (the target keeps its old contents, or stays absent) and the
// result is false.
bool CommitSaveFile(QSaveFile &file);

// Writes Bytes as the whole new contents of FileName; false when that failed (the old file is
// then left as it was).
bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes);

} // namespace platform
