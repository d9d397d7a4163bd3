// Ways to make file writes really fail in a test, without any hook in the code under test:
//
//   TSmallFilesystem  a tmpfs of a few KiB mounted for the test (needs root, or the right to
//                     mount in a mount namespace of its own); it fills up like a full disk.
//   TFileSizeLimit    the process's file size limit (RLIMIT_FSIZE): a write past it fails with
//                     EFBIG. Works everywhere, unprivileged.
//
// Both are undone by their destructors. Each CTest test runs in a process of its own, so a
// mount namespace or limit never reaches another test.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace testsupport {

class TSmallFilesystem {
public:
    // Mounts a tmpfs of SizeKiB in a private mount namespace of the calling thread.
    explicit TSmallFilesystem(int sizeKiB);
    ~TSmallFilesystem();
    TSmallFilesystem(const TSmallFilesystem &) = delete;
    TSmallFilesystem &operator=(const TSmallFilesystem &) = delete;

    bool Mounted() const { return F_Mounted; }
    // Why the mount failed (for GTEST_SKIP).
    const QString &Problem() const { return F_Problem; }
    // Root + "/" + Name.
    QString Path(const QString &name) const;
    // Writes a filler file until the file system has no room left.
    void Fill() const;
    // File names in the root, sorted.
    QStringList Files() const;

private:
    QTemporaryDir F_Root;
    bool F_Mounted = false;
    QString F_Problem;
};

class TFileSizeLimit {
public:
    // Writes past Bytes fail (SIGXFSZ is ignored meanwhile, so they fail instead of killing).
    explicit TFileSizeLimit(rlim_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit F_Old{};
    void (*F_OldHandler)(int) = nullptr;
};

} // namespace testsupport

// Skips the test with a message when no small file system could be mounted.
#define PV_REQUIRE_MOUNT(fs)                                                                            \
    do {                                                                                                \
        if (!(fs).Mounted())                                                                            \
            GTEST_SKIP() << "no small tmpfs could be mounted here: " << (fs).Problem().toStdString(); \
    } while (false)
