// The whole program from its real start-up: first-run copies, the file named on the command
// line, an edit and its undo action, the save prompt and the settings written on closing, in a
// point and in a comma locale; and the report of the part as it stands.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/reportwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"
#include "uitesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

using testsupport::Control;
using testsupport::TRecordingMessages;
using testsupport::TScopedProgramFolders;
using testsupport::TScriptedFileDialogs;

namespace {

// A U-shaped part: two 90 degree bends at radius 50 in one plane.
const QByteArray kUBendFile = "[LRA]=3\r\n"
                              "100.00,   0.000,   90.00,   50.00\r\n"
                              "200.00,   0.00,   90.00,   50.00\r\n"
                              "150.00,   0.000,   0.000,   0.000\r\n"
                              "[Part Name]=U bend\r\n";

class Program : public ::testing::TestWithParam<QLocale> {};

TEST_P(Program, StartEditUndoAndClose)
{
    TScopedProgramFolders folders;
    const testsupport::TScopedDefaultLocale locale(GetParam());
    // The machine's defaults: one file and a documents folder.
    folders.WriteFile("common/Pivora/defaults.txt", "machine");
    folders.WriteFile("common/Pivora/Document Setup/sample.qvk", "sample");
    folders.WriteFile("home/.local/share/Pivora/defaults.txt", "mine"); // never replaced
    const QString part = folders.WriteFile("parts/ubend.qvk", kUBendFile);

    TRecordingMessages messages;
    TScriptedFileDialogs dialogs;
    testsupport::TRecordingStarter starter;
    const auto program = pivora::StartPivora({"pivora", part}, {&messages, &dialogs, &starter, false});
    QApplication::processEvents();
    pivora::TForm_Main &w = program->Main();
    auto &undo = Control<QAction>(w, "Action_UndoLastChange");
    auto tick = [&w] { w.MaintenanceTick(); };

    EXPECT_EQ(TScopedProgramFolders::ReadFile(folders.AppData() + "defaults.txt"), "mine");
    EXPECT_EQ(TScopedProgramFolders::ReadFile(folders.Documents() + "sample.qvk"), "sample");
    EXPECT_TRUE(QFileInfo(folders.AppData() + "logs").isDir());

    // The command line's file is loaded and shown; the caption stays untitled.
    EXPECT_EQ(w.windowTitle(), "Pivora - [Untitled]");
    EXPECT_EQ(w.Part().SaveFileName(), part);
    EXPECT_EQ(Control<QLineEdit>(w, "Edit_PartName").text(), "U bend");
    EXPECT_EQ(Control<pivora::TCellGridWidget>(w, "AdvStringGrid_XYZdata").Cells(1, 2), QLocale().toString(150.0, 'f', 2));
    tick();
    EXPECT_FALSE(undo.isEnabled());

    // An edit: the save prompt appears on closing; Cancel keeps the window and still writes the settings.
    Control<pivora::TCellGridWidget>(w, "AdvStringGrid_LRAdata").CommitCellText(1, 2, "250");
    messages.Answer = platform::TAnswer::Cancel;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messages.Questions.size(), 1);
    EXPECT_TRUE(w.isVisible());
    const QString settings = folders.AppData() + "Pivora.cfg";
    EXPECT_TRUE(QFileInfo::exists(settings));

    // The tick takes the edit; undo brings the file's data back.
    tick();
    EXPECT_TRUE(undo.isEnabled());
    undo.trigger();
    EXPECT_EQ(w.Part().LRAdata().Objects(1)->L(), 200);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(w.Part().DataChanged());

    // Unchanged: no prompt, and closing writes the settings.
    ASSERT_TRUE(QFile::remove(settings));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(messages.Questions.size(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(TScopedProgramFolders::ReadFile(settings).contains(("Current Name=" + part).toUtf8()));
    EXPECT_TRUE(starter.Starts.empty());
}

TEST(ProgramReport, PreviewShowsTheReportOfThePartAsItStands)
{
    TScopedProgramFolders folders;
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    TRecordingMessages messages;
    TScriptedFileDialogs dialogs;
    const auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, nullptr, false});
    QApplication::processEvents();
    pivora::TForm_Main &w = program->Main();
    pivora::TForm_Report &report = program->Report();
    EXPECT_FALSE(report.isVisible());

    Control<QLineEdit>(w, "Edit_PartName").setText("Frame tube");
    dialogs.Choose(folders.Path("frame.qvk"), 1);
    Control<QAction>(w, "Action_SaveAs").trigger();
    Control<QAction>(w, "Action_PreviewReport").trigger();
    QApplication::processEvents();
    EXPECT_TRUE(report.isVisible());
    // A machine without printers prints to a PDF file beside the part, and the preview shows the
    // report at once; with printers, the default one is chosen or the message asks for one.
    const bool asked = messages.Informs.contains(pivora::TForm_Report::kNoPrinterMessage);
    if (report.Printer().NoPrinterInstalled()) {
        EXPECT_FALSE(asked);
        EXPECT_EQ(report.Printer().PdfFileName(), folders.Path("frame.pdf"));
        EXPECT_GT(report.Document().PageCount(), 0);
    } else {
        EXPECT_EQ(asked, !report.Printer().Selected());
    }

    report.Printer().SetPdfTarget(folders.Path("frame.pdf"));
    ASSERT_TRUE(report.BuildReport());
    QStringList texts;
    for (const pivora::TReportPage &page : report.Document().Pages)
        for (const pivora::TPageItem &item : page.Items)
            texts << item.Text;
    EXPECT_TRUE(texts.contains("Frame tube"));
    EXPECT_TRUE(texts.contains(folders.Path("frame.qvk")));
}

INSTANTIATE_TEST_SUITE_P(Locales, Program, ::testing::Values(QLocale::c(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.index == 0 ? std::string("Point") : std::string("Comma"); });

} // namespace
