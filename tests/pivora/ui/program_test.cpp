// The whole program from its real start-up: first-run copies, the file named on the command
// line, an edit and its undo, the save prompt, Save As in the external layout, a failed save and
// closing, in a point and in a comma locale.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/reportwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

using testsupport::TRecordingMessages;
using testsupport::TScopedProgramFolders;
using testsupport::TScriptedFileDialogs;

namespace {

// A U-shaped part: two 90 degree bends at radius 50 in one plane, written as the program writes
// it (CR LF, "." whatever the locale). Header is the first line.
QByteArray UBendFile(const QByteArray &header)
{
    return header + "\r\n"
                    "\r\n"
                    "[Unit]=Millimeter\r\n"
                    "\r\n"
                    "[LRA]=3\r\n"
                    "100.00,   0.000,   90.00,   50.00\r\n"
                    "200.00,   0.00,   90.00,   50.00\r\n"
                    "150.00,   0.000,   0.000,   0.000\r\n"
                    "\r\n"
                    "[XYZ]=4\r\n"
                    "0.00,   0.00,   0.00,   0.000\r\n"
                    "150.00,   0.00,   0.00,   50.00\r\n"
                    "150.00,   300.00,   0.00,   50.00\r\n"
                    "-50.00,   300.00,   0.00,   0.000\r\n"
                    "\r\n"
                    "[Material OD]=25.40\r\n"
                    "[Cut Length]=0.00\r\n"
                    "[Part Name]=U bend\r\n"
                    "[Customer Name]=Veltrane\r\n"
                    "[Revision Date]=\r\n"
                    "[Revision Note]=\r\n"
                    "[Bender Type]=\r\n"
                    "[Other Notes]=1\r\n"
                    "first note\r\n";
}
const QByteArray kPivoraHeader = "[Veltrane File Type]=Pivora Calculator Data File v.2";
const QByteArray kFenwrightHeader = "[Veltrane File Type]=Fenwright Data File v.2";

class Program : public ::testing::TestWithParam<QLocale> {};

TEST_P(Program, StartEditUndoSaveAsAndClose)
{
    TScopedProgramFolders folders;
    const testsupport::TScopedDefaultLocale locale(GetParam());
    // The machine's defaults: one file and a documents folder.
    folders.WriteFile("common/Pivora/defaults.txt", "machine");
    folders.WriteFile("common/Pivora/Document Setup/sample.qvk", "sample");
    folders.WriteFile("home/.local/share/Pivora/defaults.txt", "mine"); // never replaced
    const QString part = folders.WriteFile("parts/ubend.qvk", UBendFile(kPivoraHeader));

    TRecordingMessages messages;
    TScriptedFileDialogs dialogs;
    testsupport::TRecordingStarter starter;
    const auto program = pivora::StartPivora({"pivora", part}, {&messages, &dialogs, &starter, false});
    QApplication::processEvents();
    pivora::TForm_Main &w = program->Main();
    auto tick = [&w] { w.MaintenanceTick(); };

    EXPECT_EQ(TScopedProgramFolders::ReadFile(folders.AppData() + "defaults.txt"), "mine");
    EXPECT_EQ(TScopedProgramFolders::ReadFile(folders.Documents() + "sample.qvk"), "sample");
    EXPECT_TRUE(QFileInfo(folders.AppData() + "logs").isDir());

    // The command line's file is loaded; the caption stays untitled.
    EXPECT_EQ(w.windowTitle(), "Pivora - [Untitled]");
    EXPECT_EQ(w.Part().SaveFileName(), part);
    ASSERT_EQ(w.Part().LRAdata().ObjectCount(), 3);
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->text(), "U bend");
    // The grid shows the locale's separator; the file keeps ".".
    EXPECT_EQ(w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_XYZdata"))->Cells(1, 2), QLocale().toString(150.0, 'f', 2));
    EXPECT_EQ(w.Part().CurrentDataText().toLatin1(), UBendFile(kPivoraHeader));
    EXPECT_FALSE(w.Part().DataChanged());
    tick();
    EXPECT_FALSE(w.findChild<QAction *>(QStringLiteral("Action_UndoLastChange"))->isEnabled());

    // An edit: the save prompt appears on closing; Cancel keeps the window and still writes the settings.
    w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(1, 2, "250");
    EXPECT_EQ(w.Part().LRAdata().Objects(1)->L(), 250);
    EXPECT_TRUE(w.Part().DataChanged());
    messages.Answer = platform::TAnswer::Cancel;
    EXPECT_FALSE(w.close());
    ASSERT_EQ(messages.Questions.size(), 1);
    EXPECT_EQ(messages.Questions[0], "The tube data has changed.\n\nDo you want to save it before close?");
    EXPECT_TRUE(w.isVisible());
    const QString settings = folders.AppData() + "Pivora.cfg";
    EXPECT_TRUE(QFileInfo::exists(settings));

    // The tick takes the edit; undo brings the file's data back, which counts as saved again.
    tick();
    EXPECT_TRUE(w.findChild<QAction *>(QStringLiteral("Action_UndoLastChange"))->isEnabled());
    w.findChild<QAction *>(QStringLiteral("Action_UndoLastChange"))->trigger();
    EXPECT_EQ(w.Part().LRAdata().Objects(1)->L(), 200);
    EXPECT_FALSE(w.findChild<QAction *>(QStringLiteral("Action_UndoLastChange"))->isEnabled());
    EXPECT_FALSE(w.Part().DataChanged());

    // Save As in the external layout: the proposed name loses its extension; no extension typed
    // with the second filter gives ".fwx".
    dialogs.Choose(folders.Path("out/ubend"), 2);
    QDir().mkpath(folders.Path("out"));
    w.findChild<QAction *>(QStringLiteral("Action_SaveAs"))->trigger();
    ASSERT_EQ(dialogs.Requests.size(), 1u);
    EXPECT_EQ(dialogs.Requests[0].FileName, folders.Path("parts/ubend"));
    EXPECT_EQ(dialogs.Requests[0].FilterIndex, 1);
    EXPECT_EQ(dialogs.Requests[0].DefaultExt, "qvk");
    EXPECT_EQ(dialogs.Requests[0].Filters,
              QStringList({"PIVORA files (*.QVK *.qvk)", "Fenwright files (*.FWX *.fwx)"}));
    const QString saved = folders.Path("out/ubend.fwx");
    EXPECT_EQ(TScopedProgramFolders::ReadFile(saved), UBendFile(kFenwrightHeader));
    EXPECT_EQ(w.windowTitle(), "Pivora - [" + saved + "]");
    EXPECT_FALSE(w.Part().DataChanged());
    tick();

    // A save that fails keeps the program open with its data, the name and the caption.
    w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(1, 3, "175");
    tick();
    messages.Answer = platform::TAnswer::Yes;
    dialogs.Choose(folders.Path("no such folder/x.qvk"), 1);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Part().LRAdata().Objects(2)->L(), 175);
    EXPECT_EQ(w.Part().SaveFileName(), saved);
    EXPECT_EQ(w.windowTitle(), "Pivora - [" + saved + "]");
    ASSERT_EQ(messages.Warnings.size(), 1);
    EXPECT_TRUE(messages.Warnings[0].startsWith("Pivora Calculator cannot write file "));
    EXPECT_FALSE(QFileInfo::exists(folders.Path("no such folder/x.qvk")));

    // Undoing back to the saved text: no prompt, and closing writes the settings.
    w.findChild<QAction *>(QStringLiteral("Action_UndoLastChange"))->trigger();
    EXPECT_EQ(w.Part().LRAdata().Objects(2)->L(), 150);
    ASSERT_TRUE(QFile::remove(settings));
    const auto asked = messages.Questions.size();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(messages.Questions.size(), asked);
    EXPECT_TRUE(TScopedProgramFolders::ReadFile(settings).contains(("Current Name=" + saved).toUtf8()));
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

    w.findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->setText("Frame tube");
    dialogs.Choose(folders.Path("frame.qvk"), 1);
    w.findChild<QAction *>(QStringLiteral("Action_SaveAs"))->trigger();
    w.findChild<QAction *>(QStringLiteral("Action_PreviewReport"))->trigger();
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
