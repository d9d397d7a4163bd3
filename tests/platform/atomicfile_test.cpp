// Atomic writes must fail visibly and keep the old file when the disk fills up or a write is cut
// short: on a real small tmpfs, and under a file size limit.
#include "platform/atomicfile.h"
#include "platform/inifile.h"
#include "support/writefaults.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both are larger than the write buffer's first flush, and than the room left on the full disk.
const QByteArray kOld = QByteArray("old contents\r\n").repeated(10);
const QByteArray kNew = QByteArray("new contents that do not fit\r\n").repeated(700);

TEST(AtomicFile, WritesAndReplaces)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("a.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(name, kOld));
    ASSERT_TRUE(platform::WriteFileAtomically(name, kNew));
    EXPECT_EQ(ReadAll(name), kNew);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    EXPECT_FALSE(platform::WriteFileAtomically(QString(), kNew));
    EXPECT_FALSE(platform::WriteFileAtomically(dir.filePath("no such folder/a.txt"), kNew));
}

TEST(AtomicFile, FullDiskKeepsTheOldFileAndReportsFailure)
{
    testsupport::TSmallFilesystem fs(64);
    PV_REQUIRE_MOUNT(fs);
    const QString name = fs.Path("part.qvk");
    const QString ini = fs.Path("Pivora.cfg");
    ASSERT_TRUE(platform::WriteFileAtomically(name, kOld));
    ASSERT_TRUE(platform::WriteFileAtomically(ini, "[Main Window]\r\nLeft=100\r\n"));
    fs.Fill();

    EXPECT_FALSE(platform::WriteFileAtomically(name, kNew));
    EXPECT_EQ(ReadAll(name), kOld);
    // A text small enough for the write buffer: its failure shows only when it is flushed.
    EXPECT_FALSE(platform::WriteFileAtomically(name, QByteArray(2000, 'x')));
    EXPECT_EQ(ReadAll(name), kOld);
    EXPECT_FALSE(platform::WriteFileAtomically(fs.Path("new.qvk"), kNew));
    EXPECT_FALSE(QFile::exists(fs.Path("new.qvk")));

    platform::TIniFile settings(ini);
    settings.WriteString(u"Main Window", u"Notes", QString(5000, u'n'));
    EXPECT_FALSE(settings.UpdateFile());
    EXPECT_EQ(ReadAll(ini), "[Main Window]\r\nLeft=100\r\n");

    // No temporary file is left behind to fill the disk further.
    EXPECT_EQ(fs.Files(), (QStringList{"Pivora.cfg", "filler", "part.qvk"}));
}

TEST(AtomicFile, WriteCutShortKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("a.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(name, kOld));
    {
        const testsupport::TFileSizeLimit limit(1000);
        EXPECT_FALSE(platform::WriteFileAtomically(name, kNew));
        // A caller that wrote the QSaveFile itself (as the PDF writer does).
        QSaveFile file(dir.filePath("b.pdf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kNew.left(600));
        file.write(kNew.left(600));
        EXPECT_FALSE(platform::CommitSaveFile(file));
    }
    EXPECT_EQ(ReadAll(name), kOld);
    EXPECT_FALSE(QFile::exists(dir.filePath("b.pdf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

} // namespace
