#include "platform/folders.h"
#include "platform/messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &text) override { Texts.append(text); }
    void Warn(const QString &, const QString &text) override { Texts.append(text); }
    platform::TAnswer Ask(const QString &, const QString &, bool) override { return platform::TAnswer::Cancel; }
    QStringList Texts;
};

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// HOME and the XDG folders point into a temporary folder for the test's lifetime.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(F_Root.isValid());
        Set("HOME", Path("home"));
        Set("XDG_DATA_HOME", Path("home/.local/share"));
        Set("XDG_CONFIG_HOME", Path("home/.config"));
        Set("XDG_DATA_DIRS", Path("system1") + u':' + Path("system2"));
        QDir().mkpath(Path("home"));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : F_Saved) {
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }
    QString Path(const QString &relative) const { return F_Root.filePath(relative); }
    void Set(const char *name, const QString &value)
    {
        if (!F_Saved.count(name))
            F_Saved[name] = qgetenv(name);
        qputenv(name, QFile::encodeName(value));
    }

private:
    QTemporaryDir F_Root;
    std::map<std::string, QByteArray> F_Saved;
};

TEST_F(FoldersTest, SpecialFoldersFollowTheEnvironment)
{
    EXPECT_EQ(platform::UserAppDataFolder("Pivora"), Path("home/.local/share/Pivora/"));
    EXPECT_EQ(platform::HandOverFolder(), Path("home/.local/share/Pivora/"));
    EXPECT_EQ(platform::CrashLogPath(), Path("home/.local/share/Pivora/logs/pivora_bugreport.log"));
    EXPECT_EQ(platform::UserDocumentsFolder("Pivora"), Path("home/Documents/Pivora/"));

    EXPECT_EQ(platform::CommonAppDataFolder("Pivora"), QString()); // no system folder holds it yet
    QDir().mkpath(Path("system2/Pivora"));
    EXPECT_EQ(platform::CommonAppDataFolder("Pivora"), Path("system2/Pivora/"));
    QDir().mkpath(Path("system1/Pivora"));
    EXPECT_EQ(platform::CommonAppDataFolder("Pivora"), Path("system1/Pivora/"));
}

TEST_F(FoldersTest, CreateFolderPathAndSettingsFolders)
{
    EXPECT_EQ(platform::CreateFolderPath(Path("a/b/c")), 0);
    EXPECT_EQ(platform::CreateFolderPath(Path("a/b/c")), 0); // existing already
    WriteFile(Path("file"), "x");
    EXPECT_EQ(platform::CreateFolderPath(Path("file/sub")), -1);

    TRecordingMessages messages;
    platform::EnsureSettingsFolders(&messages);
    EXPECT_TRUE(messages.Texts.isEmpty());
    EXPECT_TRUE(QFileInfo(Path("home/.local/share/Pivora/logs")).isDir());

    Set("XDG_DATA_HOME", Path("file")); // below a file nothing can be created
    platform::EnsureSettingsFolders(&messages);
    EXPECT_EQ(messages.Texts, QStringList({"Error establishing configuration path at: " + Path("file/Pivora/"),
                                           "Error establishing configuration path at: " + Path("file/Pivora/logs/")}));
}

TEST_F(FoldersTest, FirstRunCopiesWhatIsMissingAndNeverOverwrites)
{
    const QString common = Path("system2/Pivora/");
    WriteFile(common + "pivora_calchelp.chm", "help");
    WriteFile(common + "Samples/part.qvk", "sample");
    WriteFile(common + "Document Setup/template.qvk", "template");
    QFile::setPermissions(common + "pivora_calchelp.chm", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    platform::CopyDefaultFiles();
    const QString user = Path("home/.local/share/Pivora/");
    const QString docs = Path("home/Documents/Pivora/");
    EXPECT_EQ(ReadFile(user + "pivora_calchelp.chm"), "help");
    EXPECT_TRUE(QFileInfo(user + "pivora_calchelp.chm").isWritable()); // attributes reset
    EXPECT_EQ(ReadFile(user + "Samples/part.qvk"), "sample");
    EXPECT_EQ(ReadFile(user + "Document Setup/template.qvk"), "template");
    EXPECT_EQ(ReadFile(docs + "template.qvk"), "template");

    // The user changed one copy and deleted another: the next start restores only the deleted one.
    WriteFile(user + "Samples/part.qvk", "changed by the user");
    QFile::remove(docs + "template.qvk");
    platform::CopyDefaultFiles();
    EXPECT_EQ(ReadFile(user + "Samples/part.qvk"), "changed by the user");
    EXPECT_EQ(ReadFile(docs + "template.qvk"), "template");
}

TEST_F(FoldersTest, CopyFolderFollowsNoLinksAndRefusesACopyIntoItself)
{
    WriteFile(Path("src/a.txt"), "a");
    WriteFile(Path("outside/secret.txt"), "secret");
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

    platform::CopyFolder(Path("src/"), Path("src/inner/"), true);
    EXPECT_FALSE(QFileInfo::exists(Path("src/inner")));
    platform::CopyFolder(Path("src"), Path("src"), true);
    EXPECT_EQ(QDir(Path("src")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 3);
}

} // namespace
