#include "platform/atomicfile.h"

#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

// Pushes the file's data to the disk. A file system that cannot sync (EINVAL, EROFS for special
// files) is not a failure; an I/O or space error found at this late stage is.
bool SyncToDisk(const QSaveFile &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EINVAL || errno == EROFS;
}

// Cancels the write; the commit after the cancel removes the temporary file at once.
void Discard(QSaveFile &file)
{
    file.cancelWriting();
    if (file.isOpen())
        file.commit();
}

} // namespace

bool CommitSaveFile(QSaveFile &file)
{
    const bool written = file.isOpen() && file.error() == QFileDevice::NoError && file.flush()
                         && file.error() == QFileDevice::NoError && file.size() == file.pos() && SyncToDisk(file);
    if (!written) {
        Discard(file);
        return false;
    }
    return file.commit();
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        Discard(file);
        return false;
    }
    return CommitSaveFile(file);
}

} // namespace platform
