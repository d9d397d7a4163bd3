/*
 * Sets up the two write faults declared alongside: a tmpfs mounted over a fresh temporary folder
 * inside a mount namespace of its own, and a lowered soft RLIMIT_FSIZE with SIGXFSZ ignored. Each
 * constructor keeps what it needs to undo its change, and its destructor undoes it. When a mount
 * step fails, the error text stays in F_Problem and F_Mounted stays false, so the destructor
 * leaves the folder alone.
 */
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace testsupport {

namespace {

// Reads errno, so it must run straight after the failing call, before anything else can overwrite
// errno.
QString ErrnoText(const char *step) { return QString::fromLatin1(step) + ": " + QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

TSmallFilesystem::TSmallFilesystem(int sizeKiB)
{
    if (!F_Root.isValid()) {
        F_Problem = QStringLiteral("no temporary folder");
        return;
    }
    // A namespace of our own, with every mount private, so nothing of this reaches the system.
    if (::unshare(CLONE_NEWNS) != 0) {
        F_Problem = ErrnoText("unshare(CLONE_NEWNS)");
        return;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        F_Problem = ErrnoText("making the mounts private");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(F_Root.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        F_Problem = ErrnoText("mount -t tmpfs");
        return;
    }
    F_Mounted = true;
}

TSmallFilesystem::~TSmallFilesystem()
{
    if (F_Mounted)
        ::umount2(QFile::encodeName(F_Root.path()).constData(), MNT_DETACH);
}

QString TSmallFilesystem::Path(const QString &name) const { return F_Root.path() + u'/' + name; }

void TSmallFilesystem::Fill() const
{
    QFile filler(Path(QStringLiteral("filler")));
    // Unbuffered, so each write goes to the file at once and a write that no longer fits shows up
    // in this call's return value rather than in a later flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block may have left a few bytes; write single bytes until none fits.
    while (filler.write("f", 1) == 1) {
    }
}

QStringList TSmallFilesystem::Files() const
{
    return QDir(F_Root.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TFileSizeLimit::TFileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &F_Old);
    // The old handler is kept so the destructor can put it back along with the old limit.
    F_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = F_Old;
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can raise
    // the soft limit again without privilege.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &F_Old);
    std::signal(SIGXFSZ, F_OldHandler);
}

} // namespace testsupport
