// Writes that fail part-way while the program runs (a file cut short): the window warns of the
// hand-over file and of the settings file it could not write, starts no viewer on a hand-over
// that failed, and writes its settings on every attempt to close.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/locale_guard.h"
#include "support/recordingmessages.h"
#include "support/writefaults.h"
#include "uitesthelpers.h"

#include <QAction>
#include <QApplication>
#include <optional>

using testsupport::Control;
using testsupport::TScopedProgramFolders;

namespace {

TEST(WriteFailure, TheWindowWarnsOfTheHandOverAndTheSettingsAndStartsNoViewer)
{
    TScopedProgramFolders folders;
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    const QString handOver = folders.AppData() + "lumetra.dat";
    const QString settings = folders.AppData() + "Pivora.cfg";
    testsupport::TRecordingMessages messages;
    testsupport::TScriptedFileDialogs dialogs;
    testsupport::TRecordingStarter starter;
    const auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, &starter, false});
    QApplication::processEvents();
    pivora::TForm_Main &w = program->Main();
    auto &lra = Control<pivora::TCellGridWidget>(w, "AdvStringGrid_LRAdata");
    auto &showViewer = Control<QAction>(w, "Action_ShowLumetra");

    lra.CommitCellText(1, 1, "100");
    showViewer.trigger();
    ASSERT_TRUE(messages.Warnings.isEmpty()) << messages.Warnings.join('\n').toStdString();
    ASSERT_EQ(starter.Starts.size(), 1u);
    folders.WriteFile("home/.local/share/Pivora/Pivora.cfg", "[Main Window]\r\nLeft=100\r\n");
    const QByteArray handedOver = TScopedProgramFolders::ReadFile(handOver);

    std::optional<testsupport::TFileSizeLimit> limit(std::in_place, 100);
    lra.CommitCellText(1, 1, "120");

    // The hand-over file keeps the last points, the user is told, and no viewer starts.
    showViewer.trigger();
    ASSERT_EQ(messages.Warnings.size(), 1);
    EXPECT_EQ(messages.Warnings[0], "Pivora Calculator cannot write the file " + handOver + " for the viewer.");
    EXPECT_EQ(TScopedProgramFolders::ReadFile(handOver), handedOver);
    EXPECT_EQ(starter.Starts.size(), 1u);

    // Each attempt to close writes the settings; the file keeps its contents and the user is told.
    messages.Answer = platform::TAnswer::Cancel;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(w.close());
        ASSERT_EQ(messages.Warnings.size(), 1 + attempt);
        EXPECT_EQ(messages.Warnings.back(), "Pivora Calculator cannot write the settings file " + settings + ".");
        EXPECT_EQ(TScopedProgramFolders::ReadFile(settings), "[Main Window]\r\nLeft=100\r\n");
    }

    // With room again, the close that goes through writes them.
    limit.reset();
    messages.Answer = platform::TAnswer::No;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(messages.Warnings.size(), 3);
    EXPECT_TRUE(TScopedProgramFolders::ReadFile(settings).contains("[Main Window]"));
    EXPECT_NE(TScopedProgramFolders::ReadFile(settings), "[Main Window]\r\nLeft=100\r\n");
}

} // namespace
