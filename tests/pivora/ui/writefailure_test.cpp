// Writes that fail part-way (a full disk, a file cut short) while the program runs: Save keeps
// the caption, the file name, the changed state and the old file, and says so; closing still
// asks; the settings file and the hand-over file keep their old contents and the user is told.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"
#include "support/writefaults.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <optional>

using testsupport::TScopedProgramFolders;

namespace {

// Runs the program with its application-data folder in Folder and its part saved there, makes
// every further write fail with Fault, and checks what each writer leaves behind.
void SaveHandOverAndCloseWhileWritesFail(const QString &folder, const std::function<void()> &engageFault,
                                         const std::function<void()> &liftFault)
{
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder + "/share"));
    const QString appData = folder + "/share/Pivora/";
    const QString part = folder + "/part.qvk";
    QDir().mkpath(folder);
    testsupport::TRecordingMessages messages;
    testsupport::TScriptedFileDialogs dialogs;
    testsupport::TRecordingStarter starter;
    const auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, &starter, false});
    QApplication::processEvents();
    pivora::TForm_Main &w = program->Main();

    w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(1, 1, "100");
    dialogs.Choose(part, 1);
    w.findChild<QAction *>(QStringLiteral("Action_Save"))->trigger();
    w.findChild<QAction *>(QStringLiteral("Action_ShowLumetra"))->trigger();
    ASSERT_TRUE(messages.Warnings.isEmpty()) << messages.Warnings.join('\n').toStdString();
    ASSERT_EQ(starter.Starts.size(), 1u);
    {
        QFile settings(appData + "Pivora.cfg");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Main Window]\r\nLeft=100\r\n");
    }
    const QByteArray savedPart = TScopedProgramFolders::ReadFile(part);
    const QByteArray handedOver = TScopedProgramFolders::ReadFile(appData + "lumetra.dat");
    const QString caption = w.windowTitle();

    engageFault();
    w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(1, 1, "120");
    ASSERT_TRUE(w.Part().DataChanged());

    // Save onto the same name fails: everything stays as it was, and the user is told.
    dialogs.Choose(part, 1);
    w.findChild<QAction *>(QStringLiteral("Action_Save"))->trigger();
    ASSERT_EQ(messages.Warnings.size(), 1);
    EXPECT_EQ(messages.Warnings[0], "Pivora Calculator cannot write file " + part + ".  The data has not been saved.");
    EXPECT_EQ(TScopedProgramFolders::ReadFile(part), savedPart);
    EXPECT_EQ(w.windowTitle(), caption);
    EXPECT_EQ(w.Part().SaveFileName(), part);
    EXPECT_TRUE(w.Part().DataChanged());

    // The hand-over file keeps the last points; no viewer starts on a file that was not written.
    w.findChild<QAction *>(QStringLiteral("Action_ShowLumetra"))->trigger();
    ASSERT_EQ(messages.Warnings.size(), 2);
    EXPECT_TRUE(messages.Warnings[1].startsWith("Pivora Calculator cannot write the file " + appData + "lumetra.dat"));
    EXPECT_EQ(TScopedProgramFolders::ReadFile(appData + "lumetra.dat"), handedOver);
    EXPECT_EQ(starter.Starts.size(), 1u);

    // Closing still asks; the settings file keeps its contents and the user is told.
    messages.Answer = platform::TAnswer::Cancel;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messages.Questions.size(), 1);
    ASSERT_EQ(messages.Warnings.size(), 3);
    EXPECT_EQ(messages.Warnings[2], "Pivora Calculator cannot write the settings file " + appData + "Pivora.cfg.");
    EXPECT_EQ(TScopedProgramFolders::ReadFile(appData + "Pivora.cfg"), "[Main Window]\r\nLeft=100\r\n");

    // With room again, the save goes through and closing no longer asks.
    liftFault();
    dialogs.Choose(part, 1);
    w.findChild<QAction *>(QStringLiteral("Action_Save"))->trigger();
    EXPECT_FALSE(w.Part().DataChanged());
    EXPECT_NE(TScopedProgramFolders::ReadFile(part), savedPart);
    messages.Answer = platform::TAnswer::Yes;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(messages.Questions.size(), 1);
    EXPECT_TRUE(TScopedProgramFolders::ReadFile(appData + "Pivora.cfg").contains("Current Name=" + part.toUtf8()));
}

TEST(WriteFailure, FullDisk)
{
    TScopedProgramFolders folders;
    // Room for the program's files, then filled up.
    std::optional<testsupport::TSmallFilesystem> fs(std::in_place, 256);
    PV_REQUIRE_MOUNT(*fs);
    SaveHandOverAndCloseWhileWritesFail(
        fs->Path("data"), [&] { fs->Fill(); }, [&] { QFile::remove(fs->Path("filler")); });
}

TEST(WriteFailure, WritesCutShort)
{
    TScopedProgramFolders folders;
    std::optional<testsupport::TFileSizeLimit> limit;
    SaveHandOverAndCloseWhileWritesFail(
        folders.Path("data"), [&] { limit.emplace(100); }, [&] { limit.reset(); });
}

} // namespace
