/*
 * Tests the settings-folder helpers against a temporary home and system tree from the
 * folder-environment fixture, which maps relative names into that tree and can set environment
 * variables. One test checks the crash-log path, that folders are created, and the two errors
 * shown when XDG_DATA_HOME points at a file. The other checks that the first-run copy fills the
 * user data and documents folders from the shared folder, and that a later run only replaces files
 * that are missing.
 */
#include "pivora/formats/pivorafolders.h"
#include "platform/messages.h"
#include "support/folderenv.h"

namespace pivora {
namespace {

class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &text) override { Texts.append(text); }
    void Warn(const QString &, const QString &text) override { Texts.append(text); }
    platform::TAnswer Ask(const QString &, const QString &, platform::TButtons) override { return platform::TAnswer::Cancel; }
    QStringList Texts;
};

using PivoraFolders = testsupport::TFolderEnvironmentTest;

TEST_F(PivoraFolders, SettingsFoldersAndCrashLog)
{
    EXPECT_EQ(CrashLogPath(), Path("home/.local/share/Pivora/logs/pivora_bugreport.log"));

    TRecordingMessages messages;
    EnsureSettingsFolders(&messages);
    EXPECT_TRUE(messages.Texts.isEmpty());
    EXPECT_TRUE(QFileInfo(Path("home/.local/share/Pivora/logs")).isDir());

    WriteFile(Path("file"), "x");
    Set("XDG_DATA_HOME", Path("file")); // below a file nothing can be created
    EnsureSettingsFolders(&messages);
    // One message for each folder that cannot be made, first Pivora and then its logs folder, each
    // path ending in a slash.
    EXPECT_EQ(messages.Texts, QStringList({"Error establishing configuration path at: " + Path("file/Pivora/"),
                                           "Error establishing configuration path at: " + Path("file/Pivora/logs/")}));
}

TEST_F(PivoraFolders, FirstRunCopiesWhatIsMissingAndNeverOverwrites)
{
    const QString common = Path("system2/Pivora/");
    WriteFile(common + "pivora_calchelp.chm", "help");
    WriteFile(common + "Samples/part.qvk", "sample");
    WriteFile(common + "Document Setup/template.qvk", "template");
    // The shared help file is made read-only so the test can see that the copy becomes writable.
    QFile::setPermissions(common + "pivora_calchelp.chm", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    CopyDefaultFiles();
    const QString user = Path("home/.local/share/Pivora/");
    const QString docs = Path("home/Documents/Pivora/");
    EXPECT_EQ(ReadFile(user + "pivora_calchelp.chm"), "help");
    EXPECT_TRUE(QFileInfo(user + "pivora_calchelp.chm").isWritable()); // attributes reset
    EXPECT_EQ(ReadFile(user + "Samples/part.qvk"), "sample");
    EXPECT_EQ(ReadFile(user + "Document Setup/template.qvk"), "template");
    // A template under Document Setup is also copied into the user's documents folder.
    EXPECT_EQ(ReadFile(docs + "template.qvk"), "template");

    // The user changed one copy and deleted another: the next start restores only the deleted one.
    WriteFile(user + "Samples/part.qvk", "changed by the user");
    QFile::remove(docs + "template.qvk");
    CopyDefaultFiles();
    EXPECT_EQ(ReadFile(user + "Samples/part.qvk"), "changed by the user");
    EXPECT_EQ(ReadFile(docs + "template.qvk"), "template");
}

} // namespace
} // namespace pivora
