/*
 * Checks the platform folder functions against folders built under the test fixture's Path(): the
 * special folders follow the environment it sets up, CreateFolderPath returns 0 when a path is
 * made or already exists and -1 when a file blocks it, and CopyFolder skips symbolic links and
 * refuses a destination inside its source.
 */
#include "platform/folders.h"
#include "platform/handover.h"
#include "support/folderenv.h"

namespace {

using FoldersTest = testsupport::TFolderEnvironmentTest;

TEST_F(FoldersTest, SpecialFoldersFollowTheEnvironment)
{
    EXPECT_EQ(platform::UserAppDataFolder("Pivora"), Path("home/.local/share/Pivora/"));
    EXPECT_EQ(platform::HandOverFolder(), Path("home/.local/share/Pivora/"));
    EXPECT_EQ(platform::UserDocumentsFolder("Pivora"), Path("home/Documents/Pivora/"));

    EXPECT_EQ(platform::CommonAppDataFolder("Pivora"), QString()); // no system folder holds it yet
    QDir().mkpath(Path("system2/Pivora"));
    // Once both system folders hold Pivora, system1 is returned, so it takes precedence over
    // system2.
    EXPECT_EQ(platform::CommonAppDataFolder("Pivora"), Path("system2/Pivora/"));
    QDir().mkpath(Path("system1/Pivora"));
    EXPECT_EQ(platform::CommonAppDataFolder("Pivora"), Path("system1/Pivora/"));
}

TEST_F(FoldersTest, CreateFolderPath)
{
    EXPECT_EQ(platform::CreateFolderPath(Path("a/b/c")), 0);
    EXPECT_EQ(platform::CreateFolderPath(Path("a/b/c")), 0); // existing already
    WriteFile(Path("file"), "x");
    // The plain file "file" stands where a folder must be, so the path cannot be made.
    EXPECT_EQ(platform::CreateFolderPath(Path("file/sub")), -1);
}

TEST_F(FoldersTest, CopyFolderFollowsNoLinksAndRefusesACopyIntoItself)
{
    WriteFile(Path("src/a.txt"), "a");
    WriteFile(Path("outside/secret.txt"), "secret");
    // Both links lead outside src, so following either would copy "secret" into dst.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("src/linked-folder")));
    ASSERT_TRUE(QFile::link(Path("outside/secret.txt"), Path("src/linked-file.txt")));
    // An existing link in the destination is never written through.
    WriteFile(Path("dst/.keep"), "");
    WriteFile(Path("elsewhere.txt"), "untouched");
    ASSERT_TRUE(QFile::link(Path("elsewhere.txt"), Path("dst/a.txt")));

    platform::CopyFolder(Path("src/"), Path("dst/"), false);
    EXPECT_FALSE(QFileInfo::exists(Path("dst/linked-folder")));
    EXPECT_FALSE(QFileInfo::exists(Path("dst/linked-file.txt")));
    EXPECT_EQ(ReadFile(Path("elsewhere.txt")), "untouched");

    // The destination lies inside the source, so the copy must not create src/inner at all.
    platform::CopyFolder(Path("src/"), Path("src/inner/"), true);
    EXPECT_FALSE(QFileInfo::exists(Path("src/inner")));
    platform::CopyFolder(Path("src"), Path("src"), true);
    // Three entries are a.txt and the two links, so neither refused copy added anything to src.
    EXPECT_EQ(QDir(Path("src")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 3);
}

} // namespace
