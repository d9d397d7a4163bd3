// The whole program from its real start-up: first-run copies, the file named on the command
// line, an edit and its undo action, the save prompt and the settings written on closing, in a
// point and in a comma locale; the report of the part as it stands; and the settings file of the
// last run ruling the window from its start.
#include "pivora/formats/settings.h"
#include "pivora/part/filecommands.h"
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
#include <QToolButton>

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

// The settings file the last run left, then the program started on it.
std::unique_ptr<pivora::TPivoraProgram> StartOn(const TScopedProgramFolders &folders, const QByteArray &settings,
                                                TRecordingMessages &messages, TScriptedFileDialogs &dialogs)
{
    if (!settings.isNull())
        folders.WriteFile("home/.local/share/Pivora/Pivora.cfg", settings);
    auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, nullptr, false});
    QApplication::processEvents();
    return program;
}

// "Cell Autosize" of the settings rules the grids' columns from the start, before the properties
// window was ever opened: off, they keep their widths when the window grows; on, they follow it.
TEST(ProgramRestart, CellAutosizeOfTheSettingsRulesTheColumnsFromTheStart)
{
    for (const bool autosize : {false, true}) {
        SCOPED_TRACE(autosize);
        TScopedProgramFolders folders;
        const testsupport::TScopedDefaultLocale locale(QLocale::c());
        TRecordingMessages messages;
        TScriptedFileDialogs dialogs;
        const auto program = StartOn(folders, QByteArray("[LRA Grid]\r\nCell Autosize=") + (autosize ? "1" : "0") + "\r\n",
                                     messages, dialogs);
        pivora::TForm_Main &w = program->Main();
        ASSERT_EQ(w.Part().Properties().CellAutosize, autosize);
        // The first columns of both grids: the grids share the window's width.
        const auto columns = [&w] {
            return Control<pivora::TCellGridWidget>(w, "AdvStringGrid_LRAdata").columnWidth(0) +
                   Control<pivora::TCellGridWidget>(w, "AdvStringGrid_XYZdata").columnWidth(0);
        };
        const int before = columns();
        w.resize(w.width() + 240, w.height());
        QApplication::processEvents();
        if (autosize)
            EXPECT_GE(columns(), before + 30);
        else
            EXPECT_EQ(columns(), before);
    }
}

// What the last run left comes back at the next start: the first Open offers the file last worked
// on, with the dialog's own filters; the collapsed XYZ panel keeps the width it had expanded, for
// the next run and for its next expanding; a grid font of an unreadable size reads as the default.
TEST(ProgramRestart, TheLastRunsFilePanelWidthAndFontsComeBack)
{
    TScopedProgramFolders folders;
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    const QString part = folders.WriteFile("parts/ubend.qvk", kUBendFile);
    const QString settings = folders.AppData() + "Pivora.cfg";
    TRecordingMessages messages;
    TScriptedFileDialogs dialogs;
    {
        const auto program = StartOn(folders,
                                     "[Main Window]\r\nExpanded Panel General=0\r\nExpanded Panel XYZ=0\r\nWidth Panel XYZ=330\r\n"
                                     "[Files]\r\nCurrent Name=" + part.toUtf8() + "\r\n"
                                     "[LRA Grid]\r\nFont Name=Courier New\r\nSize=0\r\n",
                                     messages, dialogs);
        pivora::TForm_Main &w = program->Main();
        const auto &lra = Control<pivora::TCellGridWidget>(w, "AdvStringGrid_LRAdata");
        EXPECT_GE(lra.font().pointSize(), pivora::kMinFontSize);
        EXPECT_NE(lra.font().family().toStdString(), "Courier New");

        dialogs.Choose(part, 1);
        Control<QAction>(w, "Action_Open").trigger();
        ASSERT_EQ(dialogs.Requests.size(), 1u);
        EXPECT_EQ(dialogs.Requests[0].FileName, part);
        EXPECT_EQ(dialogs.Requests[0].Filters, QStringList({pivora::kPivoraFilter, pivora::kFenwrightFilter}));
        EXPECT_EQ(w.Part().SaveFileName(), part);

        EXPECT_FALSE(Control<pivora::TCellGridWidget>(w, "AdvStringGrid_XYZdata").isVisible());
        EXPECT_TRUE(w.close());
        const QByteArray written = TScopedProgramFolders::ReadFile(settings);
        EXPECT_TRUE(written.contains("Width Panel XYZ=330\r\n")) << written.constData();
        EXPECT_TRUE(written.contains("Size=" + QByteArray::number(lra.font().pointSize()) + "\r\n"))
            << written.constData();
    }
    // The next run, on the file the first one wrote: expanded, the panel has its width again.
    const auto program = StartOn(folders, QByteArray(), messages, dialogs);
    pivora::TForm_Main &w = program->Main();
    Control<QToolButton>(w, "sBitBtn_XYZPanelSize").click();
    QApplication::processEvents();
    EXPECT_TRUE(Control<pivora::TCellGridWidget>(w, "AdvStringGrid_XYZdata").isVisible());
    EXPECT_EQ(Control<QWidget>(w, "sPanel_XYZ").width(), 330);
    EXPECT_TRUE(messages.Warnings.isEmpty()) << messages.Warnings.join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, Program, ::testing::Values(QLocale::c(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.index == 0 ? std::string("Point") : std::string("Comma"); });

} // namespace
