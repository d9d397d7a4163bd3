// The report window: where it opens, building on activation, the no-printer message, navigation
// and zoom, paper and quality settings, and printing to a PDF file page by page with Cancel Print.
#include "pivora/report/reportbuilder.h"
#include "pivora/ui/reportprintjob.h"
#include "pivora/ui/reportwindow.h"
#include "support/modalwatch.h"
#include "support/writefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace pivora {
namespace {

using namespace std::chrono_literals;

// One message the window asked to show: its kind ("inform", "warn" or "ask"), its title and its
// text, so tests can check both the count and the wording.
struct TMessage {
    QString Kind;
    QString Title;
    QString Text;
};

// Stands in for the message service and records each call in Log, in call order, so tests can
// count messages by the size of Log.
class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &title, const QString &text) override { Log.push_back({"inform", title, text}); }
    void Warn(const QString &title, const QString &text) override { Log.push_back({"warn", title, text}); }
    platform::TAnswer Ask(const QString &title, const QString &text, platform::TButtons) override
    {
        // Ask is recorded like the other kinds, and its answer is fixed: Cancel is returned on
        // every call.
        Log.push_back({"ask", title, text});
        return platform::TAnswer::Cancel;
    }
    // Grows by one entry per Inform, Warn or Ask, and nothing removes entries, so a test that
    // expects no message checks that Log is still empty at its end.
    std::vector<TMessage> Log;
};

// Answers the print dialog as a user would: OK with all pages or a range, or Cancel.
class TFakePrintDialog final : public IReportPrintDialog {
public:
    // Counts the call and keeps the page count the window passed in. When Accept is false it
    // returns false and leaves the window's request untouched; otherwise it copies Request into
    // it.
    bool Execute(TReportPrinter &, int pageCount, TPrintRequest &request, QWidget *) override
    {
        ++Calls;
        SeenPageCount = pageCount;
        if (!Accept)
            return false;
        request = Request;
        return true;
    }
    // Set to false to act as the user closing the dialog with Cancel.
    bool Accept = true;
    // Copied into the window's request on OK; the range test sets it so that pages 2 to 4 come
    // out.
    TPrintRequest Request;
    int Calls = 0;
    // Lets a test check the page count the window offered, e.g. 3 for the default part.
    int SeenPageCount = 0;
};

// Builds a cols x rows grid whose cell (0, 0) holds title0. Each later row has its number after
// two blanks in column 0, and row * 10 + col with two decimals in the other columns, e.g. row 2,
// column 3 gives "23.00". The rest of row 0 is left as SetSize made it.
TReportGrid Grid(int cols, int rows, const QString &title0)
{
    TReportGrid grid;
    grid.SetSize(cols, rows);
    grid.SetCells(0, 0, title0);
    for (int row = 1; row < rows; ++row) {
        grid.SetCells(0, row, QStringLiteral("  %1").arg(row));
        for (int col = 1; col < cols; ++col)
            grid.SetCells(col, row, QStringLiteral("%1.00").arg(row * 10 + col));
    }
    return grid;
}

// A one-bend part whose report the tests expect to come to 3 pages. The LRA grid has 3 rows and
// the XYZ grid has 4, each with a header row.
TReportSnapshot DefaultPart()
{
    TReportSnapshot part;
    part.PartName = QStringLiteral("Untitled part");
    part.OD = QStringLiteral("0.00");
    part.CutLength = QStringLiteral("0.00");
    part.CalcSetupCaption = QStringLiteral("Calc Setup: IncLen, IncRot, RotCCW");
    part.Bends = 1;
    part.LRAGrid = Grid(5, 3, QString());
    for (int col = 1; col < 5; ++col)
        part.LRAGrid.SetCells(col, 0, QStringList{"Length", "Rotation", "Bend", "Radius"}[col - 1]);
    part.XYZGrid = Grid(5, 4, QStringLiteral("Point"));
    for (int col = 1; col < 5; ++col)
        part.XYZGrid.SetCells(col, 0, QStringList{"X", "Y", "Z", "Radius"}[col - 1]);
    return part;
}

// Keeps the grid shape of the default part, bends + 2 rows for LRA and bends + 3 for XYZ, but with
// 100 bends. That gives 102 and 103 rows, enough for more than 3 pages; the range test needs at
// least 5.
TReportSnapshot LongPart()
{
    TReportSnapshot part = DefaultPart();
    part.Bends = 100;
    part.LRAGrid = Grid(5, 102, QString());
    part.XYZGrid = Grid(5, 103, QStringLiteral("Point"));
    return part;
}

class ReportWindow : public ::testing::Test {
protected:
    // Every test except the placement one starts from this window: one printer, "Office Laser",
    // and an empty default name, so no printer is chosen.
    void SetUp() override
    {
        ASSERT_TRUE(F_Dir.isValid());
        // A machine with a printer but none chosen as the default.
        F_Window = MakeWindow({[] { return QStringList{QStringLiteral("Office Laser")}; }, [] { return QString(); }});
    }

    // The catalog is a pair of functions, the installed printer names and the default printer
    // name. Each test can then build a window for another machine.
    std::unique_ptr<TForm_Report> MakeWindow(TPrinterCatalog printers)
    {
        auto window = std::make_unique<TForm_Report>(F_Messages, nullptr, std::move(printers));
        // Reads F_Part at each build, not at this call, so a test changes F_Part before
        // BuildReport or an activation and the next report shows the change.
        window->SetSnapshotSource([this] { return F_Part; });
        // A fixed clock, so the date printed on the report can be computed again in the test with
        // FormatReportDate.
        window->SetClock([] { return QDateTime(QDate(2026, 12, 11), QTime(16, 30)); });
        window->SetPrintDialog(&F_Dialog);
        // The window is the context of this connection, so the lambda stops being called once the
        // window is destroyed. It records that a print run ended and whether it went through.
        QObject::connect(window.get(), &TForm_Report::PrintFinished, window.get(), [this](bool done) {
            F_PrintEnded = true;
            F_PrintCompleted = done;
        });
        return window;
    }

    // Files live in the fixture's temporary folder, which is removed when the test ends.
    QString PdfPath(const QString &name) const { return F_Dir.filePath(name); }

    // Runs the event loop until the print run ends; false when it has not ended within 20 s.
    bool WaitForPrint(bool &completed)
    {
        // Polls F_PrintEnded while the event loop runs the print job.
        const bool ended = testsupport::WaitUntil([this] { return F_PrintEnded; }, 20s);
        completed = F_PrintCompleted;
        // Reset so that a second print run in the same test waits for its own end and not for the
        // earlier one.
        F_PrintEnded = false;
        return ended;
    }

    // Standard output of a tool, or "<timeout>" when it has not finished within 20 s.
    static QString Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // waitForFinished also returns false when the tool could not be started, so a missing tool
        // gives "<timeout>" as well.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(1000);
            return QStringLiteral("<timeout>");
        }
        // Only standard output is returned; messages the tool writes to standard error are
        // dropped.
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static int PdfPages(const QString &file)
    {
        // pdfinfo prints a line such as "Pages:          3". mid(6) drops "Pages:" and trimmed()
        // the blanks, leaving 3.
        const QString info = Run(QStringLiteral("pdfinfo"), {file});
        for (const QString &line : info.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        // -1 when no "Pages:" line came back, e.g. when pdfinfo timed out or could not run.
        return -1;
    }

    QTemporaryDir F_Dir;
    TRecordingMessages F_Messages;
    TFakePrintDialog F_Dialog;
    TReportSnapshot F_Part = DefaultPart();
    bool F_PrintEnded = false;
    bool F_PrintCompleted = false;
    // Declared last, so it is destroyed first, before the dialog, the message log and the part it
    // was given.
    std::unique_ptr<TForm_Report> F_Window;
};

TEST_F(ReportWindow, NoPrinterChosenShowsTheMessageAndKeepsThePages)
{
    // Printers exist but none is the default: nothing is chosen at first.
    ASSERT_FALSE(F_Window->Printer().Selected());
    // The PDF entry always follows the installed printers in the list.
    EXPECT_EQ(F_Window->Printer().PrinterNames(), QStringList({"Office Laser", "PDF File"}));
    // With no printer chosen the build is refused and the one message below is shown.
    EXPECT_FALSE(F_Window->BuildReport());
    ASSERT_EQ(F_Messages.Log.size(), 1u);
    EXPECT_EQ(F_Messages.Log[0].Text, "No printer is selected.  Please select a printer to show a report.");
    EXPECT_EQ(F_Messages.Log[0].Title, "Pivora");
    // A refused build leaves the document empty.
    EXPECT_EQ(F_Window->Document().PageCount(), 0);

    // The PDF entry without a file is no target by itself; the report names the default file.
    F_Window->Printer().SetPdfTarget(QString());
    // An empty file name on the PDF entry does not count as a chosen printer.
    EXPECT_FALSE(F_Window->Printer().Selected());
    F_Part.FileName = PdfPath("bracket.qvk");
    // The report then takes its PDF name from the part's file, with ".qvk" replaced by ".pdf".
    EXPECT_TRUE(F_Window->BuildReport());
    EXPECT_EQ(F_Window->Printer().PdfFileName(), PdfPath("bracket.pdf"));

    F_Window->Printer().SetPdfTarget(PdfPath("r.pdf"));
    EXPECT_TRUE(F_Window->BuildReport());
    EXPECT_EQ(F_Window->Document().PageCount(), 3);
    // Index -1 clears the printer choice.
    F_Window->Printer().SetPrinterIndex(-1);
    EXPECT_FALSE(F_Window->BuildReport());
    EXPECT_EQ(F_Messages.Log.size(), 2u);
    // The second refusal adds one message but keeps the 3 pages built before.
    EXPECT_EQ(F_Window->Document().PageCount(), 3);
}

TEST_F(ReportWindow, WithNoPrinterInstalledThePdfFileIsTheTargetAndTheReportShowsAtOnce)
{
    F_Part.FileName = PdfPath("bracket.qvk");
    // No installed printers and no default: the PDF entry becomes the target without a user
    // choice.
    const auto window = MakeWindow({[] { return QStringList(); }, [] { return QString(); }});
    EXPECT_TRUE(window->Printer().NoPrinterInstalled());
    EXPECT_TRUE(window->Printer().IsPdfTarget());
    window->show();
    // Sent straight to the window, this event stands in for the user bringing the window to the
    // front, which is what triggers a build.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window.get(), &activate);
    // With the PDF target already set, the build needs no message.
    EXPECT_TRUE(F_Messages.Log.empty());
    EXPECT_EQ(window->Document().PageCount(), 3);
    EXPECT_EQ(window->Printer().PdfFileName(), PdfPath("bracket.pdf"));
    EXPECT_EQ(window->PrinterList()->currentText(), TReportPrinter::kPdfTargetName);
    EXPECT_TRUE(window->CurrentPrinterText().startsWith(TReportPrinter::kPdfTargetName));

    // A default printer, when there is one, is still the first choice.
    const auto office = MakeWindow({[] { return QStringList{QStringLiteral("Office Laser")}; },
                                    [] { return QStringLiteral("Office Laser"); }});
    // Built with a default printer named, the window picks that printer and not the PDF entry.
    EXPECT_EQ(office->Printer().PrinterName(), "Office Laser");
}

TEST_F(ReportWindow, EveryActivationRebuildsButNotTheOneAfterTheMessage)
{
    QEvent activate(QEvent::WindowActivate);
    QEvent deactivate(QEvent::WindowDeactivate);
    // First activation with no printer chosen: the refusal message is shown once.
    QCoreApplication::sendEvent(F_Window.get(), &activate);
    EXPECT_EQ(F_Messages.Log.size(), 1u);
    // Closing the message box activates the window again: no second message.
    QCoreApplication::sendEvent(F_Window.get(), &activate);
    EXPECT_EQ(F_Messages.Log.size(), 1u);
    // The user leaves and comes back: asked again.
    QCoreApplication::sendEvent(F_Window.get(), &deactivate);
    // A deactivation in between makes the next activation count as a fresh visit.
    QCoreApplication::sendEvent(F_Window.get(), &activate);
    EXPECT_EQ(F_Messages.Log.size(), 2u);

    // With a target, each activation reads the part afresh.
    F_Window->Printer().SetPdfTarget(PdfPath("r.pdf"));
    // Each rebuild below is preceded by a deactivation, so that it is not taken as the activation
    // that follows the message.
    QCoreApplication::sendEvent(F_Window.get(), &deactivate);
    QCoreApplication::sendEvent(F_Window.get(), &activate);
    EXPECT_EQ(F_Window->Document().PageCount(), 3);
    // Replaced after the last build; the next activation must read the long part through the
    // snapshot source.
    F_Part = LongPart();
    QCoreApplication::sendEvent(F_Window.get(), &deactivate);
    QCoreApplication::sendEvent(F_Window.get(), &activate);
    EXPECT_GT(F_Window->Document().PageCount(), 3);
    // Once a target exists, builds add no messages.
    EXPECT_EQ(F_Messages.Log.size(), 2u);
}

TEST_F(ReportWindow, ChoosingThePdfEntryBuildsAReportThatWasRefused)
{
    // Refused first, because no printer is chosen yet.
    EXPECT_FALSE(F_Window->BuildReport());
    F_Part.FileName = PdfPath("bracket.qvk");
    // findText returns -1 when the entry is missing, which the assertion below catches.
    const int pdf = static_cast<int>(F_Window->PrinterList()->findText(TReportPrinter::kPdfTargetName));
    ASSERT_GE(pdf, 0);
    // Picking the entry in the list is enough: the window sets the PDF target, names the file
    // after the part and builds the 3 pages without a further call.
    F_Window->PrinterList()->setCurrentIndex(pdf);
    EXPECT_TRUE(F_Window->Printer().IsPdfTarget());
    EXPECT_EQ(F_Window->Printer().PdfFileName(), PdfPath("bracket.pdf"));
    EXPECT_EQ(F_Window->Document().PageCount(), 3);
    EXPECT_TRUE(F_Window->CurrentPrinterText().startsWith(TReportPrinter::kPdfTargetName));
    // The tray tab is hidden while the PDF entry is the target.
    EXPECT_FALSE(F_Window->TrayTabVisible());
}

TEST_F(ReportWindow, PagesThumbnailsAndPageLabel)
{
    F_Window->Printer().SetPdfTarget(PdfPath("r.pdf"));
    ASSERT_TRUE(F_Window->BuildReport());
    // The label reads "current of total", with pages counted from 1.
    EXPECT_EQ(F_Window->PageNumberText(), "1 of 3");
    ASSERT_EQ(F_Window->Thumbnails()->count(), 3);
    EXPECT_EQ(F_Window->Thumbnails()->item(2)->text(), "Page 3");
    // Moving the preview also moves the thumbnail selection; row 1 is page 2.
    F_Window->Preview().NextPage();
    EXPECT_EQ(F_Window->PageNumberText(), "2 of 3");
    EXPECT_EQ(F_Window->Thumbnails()->currentRow(), 1);
    F_Window->Preview().LastPage();
    // NextPage on the last page stays there.
    F_Window->Preview().NextPage();
    EXPECT_EQ(F_Window->PageNumberText(), "3 of 3");
    // Choosing a thumbnail moves the preview to that page.
    F_Window->Thumbnails()->setCurrentRow(0);
    EXPECT_EQ(F_Window->PageNumberText(), "1 of 3");
    // A rebuild goes back to the first page.
    F_Window->Preview().LastPage();
    // A rebuild starts again at the first page.
    F_Window->BuildReport();
    EXPECT_EQ(F_Window->PageNumberText(), "1 of 3");
}

TEST_F(ReportWindow, ZoomTextsOutsideTheRangeAreClampedAndOthersIgnored)
{
    // The cases run in order and share one window. An ignored text therefore shows the zoom left
    // by the case before it: "abc", "12.5" and "" keep 150. "1000" is clamped to 400, while "5"
    // and "-20" are clamped to 10. " 75 " is taken with its blanks trimmed.
    struct TCase {
        QString Text;
        int Zoom;
    } const cases[] = {
        {"150", 150}, {"abc", 150}, {"12.5", 150}, {"", 150}, {"1000", 400}, {"5", 10}, {" 75 ", 75}, {"-20", 10},
    };
    for (const TCase &c : cases) {
        F_Window->cbxZoomChange(c.Text);
        EXPECT_EQ(F_Window->Preview().Zoom(), c.Zoom) << c.Text.toStdString();
        // The box is rewritten to the zoom in force, so ignored or clamped input does not stay on
        // show.
        EXPECT_EQ(F_Window->ZoomCombo()->currentText(), QString::number(c.Zoom)) << c.Text.toStdString();
    }
    F_Window->Preview().SetZoom(100);
    F_Window->Preview().ZoomIn();
    // One ZoomIn from 100 gives 150.
    EXPECT_EQ(F_Window->Preview().Zoom(), 150);
    EXPECT_EQ(F_Window->ZoomCombo()->currentText(), "150");
    F_Window->Preview().SetZoom(400);
    F_Window->Preview().ZoomIn();
    // ZoomIn at the 400 maximum keeps 400.
    EXPECT_EQ(F_Window->Preview().Zoom(), 400);
    F_Window->Preview().SetZoom(30);
    F_Window->Preview().ZoomOut();
    // One ZoomOut from 30 gives 25.
    EXPECT_EQ(F_Window->Preview().Zoom(), 25);
}

// A zoom typed into the box and left without Enter is taken as Enter takes it: the box never shows
// a zoom that is not in force.
TEST_F(ReportWindow, ZoomTypedAndLeftShowsTheZoomInForce)
{
    F_Window->show();
    // The window must be active for setFocus to take effect, which the assertion below relies on.
    QApplication::setActiveWindow(F_Window.get());
    QComboBox &box = *F_Window->ZoomCombo();
    struct TCase {
        QString Typed;
        int Zoom;
    } const cases[] = {{"9999", 400}, {"0", 10}, {"abc", 10}, {"250", 250}, {"", 250}, {"abc", 250}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        box.setFocus();
        ASSERT_TRUE(box.hasFocus());
        // Select all and then Backspace empties the edit, so the typed text replaces the previous
        // zoom instead of adding to it.
        box.lineEdit()->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &erase);
        for (const QChar ch : c.Typed) {
            // The key code comes from the character's key sequence, and the character is passed as
            // the event text so the line edit inserts it.
            QKeyEvent press(QEvent::KeyPress, QKeySequence(QString(ch))[0].key(), Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(&box, &press);
        }
        EXPECT_EQ(box.currentText(), c.Typed);
        // Moving focus away is what makes the box take the typed text.
        F_Window->PrinterList()->setFocus(); // the user leaves the box
        EXPECT_EQ(F_Window->Preview().Zoom(), c.Zoom);
        EXPECT_EQ(box.currentText(), QString::number(c.Zoom));
    }
}

// Where the window opens: its frame centred on the screen's free area, or at the area's top left
// on a side where it does not fit.
TEST(ReportWindowPlacement, FrameIsCentredOnTheScreenWhereItFits)
{
    const QMargins frame(1, 24, 1, 4); // a title bar 24 high, thin edges
    // Worked cases. Without a frame, (1600 - 911) / 2 = 344.5 is rounded down to 344, and (1200 -
    // 734) / 2 = 233. With the frame the outer size is 913 x 762. That gives x = (1600 - 913) / 2
    // = 343 plus the left edge of 1, so 344, and y = (1200 - 762) / 2 = 219 plus the title bar of
    // 24, so 243.
    struct TCase {
        const char *What;
        QSize Client;
        QMargins Frame;
        QRect Area;
        QPoint Inside;
    } const cases[] = {
        {"no frame", {911, 734}, {}, {0, 0, 1600, 1200}, {344, 233}},
        {"framed", {911, 734}, frame, {0, 0, 1600, 1200}, {344, 243}},
        {"second screen below a panel", {911, 734}, frame, {1600, 30, 1280, 994}, {1784, 170}},
        {"screen too small", {911, 734}, frame, {0, 0, 800, 600}, {1, 24}},
        {"too narrow only", {911, 734}, frame, {0, 0, 800, 1000}, {1, 143}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(CentredClientPosition(c.Client, c.Frame, c.Area), c.Inside);
    }
}

// Each opening centres the window on its screen again, also after the user moved it.
TEST_F(ReportWindow, OpensCentredEachTime)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        F_Window->show();
        QApplication::processEvents();
        // The size is the client area, without the frame.
        EXPECT_EQ(F_Window->size(), QSize(911, 734));
        const QRect frame = F_Window->frameGeometry();
        // The offscreen screen (800 x 800) is narrower than the window: it starts at the left edge.
        EXPECT_EQ(frame.left(), area.left());
        // Centred vertically to within one pixel; integer halving can leave one pixel more below
        // than above.
        EXPECT_NEAR(frame.top() - area.top(), area.bottom() - frame.bottom(), 1);
        // Moved and hidden, so the next show must centre the window again rather than keep the
        // user's position.
        F_Window->move(area.topLeft() + QPoint(40, 50));
        F_Window->hide();
    }
}

TEST_F(ReportWindow, MouseOnThePageZoomsOnlyWithExactlyTheNamedButtons)
{
    F_Window->Printer().SetPdfTarget(PdfPath("r.pdf"));
    F_Window->BuildReport();
    // Only exact combinations zoom: left alone zooms in (100 to 150) and Shift+left zooms out (100
    // to 75). Control, Control+Shift and the right button leave 100.
    struct TCase {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Keys;
        int Zoom;
    } const cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 150},
        {Qt::LeftButton, Qt::ShiftModifier, 75},
        {Qt::LeftButton, Qt::ControlModifier, 100},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 100},
        {Qt::RightButton, Qt::NoModifier, 100},
    };
    for (const TCase &c : cases) {
        // Reset before each case, so each expected zoom is one step from 100.
        F_Window->Preview().SetZoom(100);
        QWidget *page = reinterpret_cast<QWidget *>(F_Window->Preview().PageView());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), page->mapToGlobal(QPointF(20, 20)), c.Button,
                          c.Button, c.Keys);
        QCoreApplication::sendEvent(page, &press);
        EXPECT_EQ(F_Window->Preview().Zoom(), c.Zoom);
        // The release event carries no buttons held, as after a real click.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), page->mapToGlobal(QPointF(20, 20)),
                            c.Button, Qt::NoButton, c.Keys);
        QCoreApplication::sendEvent(page, &release);
        // After the release, no pan may stay active, whatever the press did.
        EXPECT_FALSE(F_Window->Preview().PageView()->Panning());
    }
}

TEST_F(ReportWindow, PaperSizeRebuildsOnTheNewPaperAndQualityFollowsTheList)
{
    F_Window->Printer().SetPdfTarget(PdfPath("r.pdf"));
    F_Window->BuildReport();
    // 215.9 mm is the width of Letter paper, 8.5 inches, the size before any choice.
    EXPECT_NEAR(F_Window->Document().PageSizeMM.width(), 215.9, 0.01);
    F_Window->PaperSizeList()->setCurrentIndex(3); // "A4 - 210 mm x 297 mm"
    EXPECT_EQ(F_Window->PaperSizeList()->currentText(), "A4 - 210 mm x 297 mm");
    // The list choice reaches the printer settings.
    EXPECT_EQ(F_Window->Printer().PaperSize(), QPageSize::A4);
    const TReportDocument &doc = F_Window->Document();
    // The document is rebuilt at once on the new paper, with no explicit BuildReport call.
    EXPECT_NEAR(doc.PageSizeMM.width(), 210, 0.01);
    bool found = false;
    // The footer item keeps its page placeholders in the document. Its X1 of 190 on the 210 mm A4
    // page shows the layout follows the new width.
    for (const TPageItem &item : doc.Pages[0].Items)
        if (item.Text == "Page {PAGE} of {NUMPAGES}") {
            EXPECT_NEAR(item.X1, 190, 1e-6);
            found = true;
        }
    EXPECT_TRUE(found);

    // Index 0 is High, 1 Medium, 2 Low and 3 Draft; the loop visits 1, 2, 3 and ends on 0, so High
    // is in force afterwards.
    const TPrintQuality qualities[] = {TPrintQuality::Medium, TPrintQuality::Low, TPrintQuality::Draft,
                                       TPrintQuality::High};
    const int indexes[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        F_Window->QualityList()->setCurrentIndex(indexes[i]);
        EXPECT_EQ(F_Window->Printer().Quality(), qualities[i]);
    }
    // Indexes past the list and -1 leave the quality as it was.
    F_Window->cbxPrintQualityChange(4);
    F_Window->cbxPrintQualityChange(-1);
    EXPECT_EQ(F_Window->Printer().Quality(), TPrintQuality::High);
}

TEST_F(ReportWindow, PrintingTheDefaultPartWritesEveryPageToPdf)
{
    const QString file = PdfPath("default.pdf");
    F_Window->Printer().SetPdfTarget(file);
    ASSERT_TRUE(F_Window->BuildReport());
    // Returns true once the dialog was accepted and printing has begun. The pages are written
    // while the event loop runs, which is why Printing() is still true right after.
    ASSERT_TRUE(F_Window->actPrintDialogExecute());
    EXPECT_EQ(F_Dialog.SeenPageCount, 3);
    EXPECT_TRUE(F_Window->Printer().Printing());
    // The status window opens while the pages are written and names the part and the target.
    EXPECT_TRUE(F_Window->PrintStatus().isVisible());
    EXPECT_EQ(F_Window->PrintStatus().MemoLines(),
              QStringList({"Report for part name: Untitled part", "is printing to PDF File"}));
    bool completed = false;
    ASSERT_TRUE(WaitForPrint(completed));
    // True comes from the PrintFinished signal and means every page was written.
    EXPECT_TRUE(completed);
    EXPECT_FALSE(F_Window->Printer().Printing());
    EXPECT_TRUE(F_Messages.Log.empty());
    // The status window closes at its next look at the printer.
    F_Window->PrintStatus().Timer_AmPrintingTimer();
    EXPECT_FALSE(F_Window->PrintStatus().isVisible());

    EXPECT_EQ(PdfPages(file), 3);
    // "-layout" keeps the page's line layout, and "-" sends the text to standard output, which Run
    // returns.
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // The same fixed clock and locale give the exact date text the report printed.
    const QString date = FormatReportDate(QDateTime(QDate(2026, 12, 11), QTime(16, 30)), QLocale());
    for (const QString &expected : {QStringLiteral("SETUP DATA"), QStringLiteral("Page 1 of 3"), date,
                                    QStringLiteral("BENDER DATA"), QStringLiteral("Page 2 of 3"),
                                    QStringLiteral("CENTERLINE XYZ DATA"), QStringLiteral("Page 3 of 3"),
                                    QStringLiteral("Pivora Report")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();

    // The first page as a picture: a Letter page at 100 dpi with the title written on it. Set
    // PV_REPORT_PAGE1_PNG to keep a copy to look at.
    const QString picture = PdfPath("page1");
    // Renders page 1 only, at 100 dpi, into one file named picture plus ".png".
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), QStringLiteral("-singlefile"), file, picture});
    const QImage page(picture + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Letter is 8.5 x 11 inches, which at 100 dpi is 850 x 1100 pixels.
    EXPECT_EQ(page.size(), QSize(850, 1100));
    int dark = 0;
    // At 100 dpi, 35 mm is 35 / 25.4 * 100 = 137.8, so x starts at pixel 138, and 50 mm is about
    // 197 pixels down. The box spans 202 x 30 = 6060 pixels, of which more than 500 must be dark
    // (grey below 100).
    for (int y = 200; y < 230; ++y) // "SETUP DATA" at 50 mm from the top, from 35 mm
        for (int x = 138; x < 340; ++x)
            if (qGray(page.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 500);
    const QString keep = qEnvironmentVariable("PV_REPORT_PAGE1_PNG");
    // A copy is made only when the variable is set; an earlier file at that path is removed first,
    // because QFile::copy does not overwrite.
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        EXPECT_TRUE(QFile::copy(picture + QStringLiteral(".png"), keep));
    }
}

TEST_F(ReportWindow, PrintingAPageRangeAndACancelledDialog)
{
    const QString file = PdfPath("range.pdf");
    F_Part = LongPart();
    F_Window->Printer().SetPdfTarget(file);
    ASSERT_TRUE(F_Window->BuildReport());
    const int pages = F_Window->Document().PageCount();
    // The long part must span enough pages for a range inside it.
    ASSERT_GE(pages, 5);

    F_Dialog.Accept = false;
    // Cancel in the dialog starts nothing: no status window and no file.
    EXPECT_FALSE(F_Window->actPrintDialogExecute());
    EXPECT_FALSE(F_Window->PrintStatus().isVisible());
    EXPECT_FALSE(QFile::exists(file));

    F_Dialog.Accept = true;
    // A range from 2 to 4 should give a file of 3 pages.
    F_Dialog.Request = {true, 2, 4};
    ASSERT_TRUE(F_Window->actPrintDialogExecute());
    bool completed = false;
    ASSERT_TRUE(WaitForPrint(completed));
    EXPECT_TRUE(completed);
    EXPECT_EQ(PdfPages(file), 3);
    const QString text = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // The page footer keeps the whole document's count, so page 2 reads "Page 2 of" the full
    // total.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of %1").arg(pages)));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of %1").arg(pages)));
}

// One word of a PDF page as pdftotext places it: its box in points from the page's top-left corner.
struct TPdfWord {
    // Text with the XML entities already turned back into characters.
    QString Text;
    // In points, y growing downward from the top of the page.
    QRectF Box;
};

struct TPdfPage {
    QSizeF Size; // points
    // In the order pdftotext lists them.
    std::vector<TPdfWord> Words;
};

// The words of every page of a PDF file, read from `pdftotext -bbox`.
std::vector<TPdfPage> PdfWords(const QString &html)
{
    // One pattern with two alternatives: a page tag fills groups 1 and 2, and a word tag fills
    // groups 3 to 7. The lazy ".*?" ends a word at its first "</word>".
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" )re"
                       R"re(xMax="([0-9.-]+)" yMax="([0-9.-]+)">(.*?)</word>)re"));
    std::vector<TPdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 has text only when the page alternative matched.
        if (m.capturedLength(1) > 0) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        // A word found before any page tag has no page to go to and is skipped.
        if (pages.empty())
            continue;
        QString text = m.captured(7);
        // "&amp;" is replaced last, so text such as "&amp;lt;" ends as "&lt;" and is not unescaped
        // twice.
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.back().Words.push_back({text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

QString Describe(const TPdfWord &word)
{
    const QRectF &b = word.Box;
    // Prints the text and both corners to one decimal, e.g. "\"Page\" (36.0, 20.5)-(60.2, 30.1)",
    // for failure messages.
    return QStringLiteral("\"%1\" (%2, %3)-(%4, %5)")
        .arg(word.Text)
        .arg(b.left(), 0, 'f', 1)
        .arg(b.top(), 0, 'f', 1)
        .arg(b.right(), 0, 'f', 1)
        .arg(b.bottom(), 0, 'f', 1);
}

const QString kLongPartName = QStringLiteral(
    "Exhaust down-pipe for the left-hand drive long-wheelbase van with the 2.2 litre diesel engine, second revision "
    "for the emissions update kit A");

// Long texts print inside the paper and never over one another: the page header's part name stops
// short of the page number with an ellipsis, and a long setup value or note line is broken onto
// further lines, so the whole text stays on the first page.
TEST_F(ReportWindow, LongFreeTextsStayOnThePaperAndClearOfOtherTexts)
{
    // HeaderElided says whether each page header must show the part name cut short. The name
    // without blanks is 19 characters repeated 8 times, i.e. 152, cut to 140, so no break point
    // exists.
    struct TCase {
        const char *What;
        QPageSize::PageSizeId Paper;
        std::function<void(TReportSnapshot &)> Fill;
        bool HeaderElided;
    } const cases[] = {
        {"short part name", QPageSize::Letter, [](TReportSnapshot &part) { part.PartName = "Bracket 7"; }, false},
        {"141-character part name", QPageSize::Letter, [](TReportSnapshot &part) { part.PartName = kLongPartName; },
         true},
        {"141-character part name on A4", QPageSize::A4,
         [](TReportSnapshot &part) { part.PartName = kLongPartName; }, true},
        {"140 characters without a blank", QPageSize::Letter,
         [](TReportSnapshot &part) { part.PartName = QStringLiteral("DP0042LHDLWB22DSLR2").repeated(8).left(140); },
         true},
        {"long customer, revision, bender, file and note texts", QPageSize::Letter,
         [](TReportSnapshot &part) {
             part.PartName = "Bracket 7";
             // Each of these long fields is later looked for whole on page 1, so none may be cut
             // or pushed to another page.
             part.CustomerName = "Harlow & Sons Fabrication Ltd., Unit 14, Riverside Industrial Estate, purchasing "
                                 "department, attention of the tube shop planning office";
             part.RevisionDate = "30 November 2026, approved by the customer's quality department after the second "
                                 "trial run";
             part.RevisionNote = "Raised the second bend radius after the trial run on the new mandrel; check the "
                                 "clamp die length before the next production batch";
             part.BenderType = "CNC 3-axis electric bender, 60 mm capacity, left-hand bending head with the long "
                               "mandrel rod and the booster option fitted in 2024";
             part.FileName = "/home/planner/Documents/Pivora/customers/harlow/exhaust-systems/long-wheelbase-van/"
                             "2.2-diesel/down-pipe-left-hand-drive-revision-2.qvk";
             part.OtherNotes = QStringList{
                 "first note",
                 "A note line that is long enough to run past the right edge of the paper when it is printed as one "
                 "line, so the report must break it",
                 "last note"};
         },
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from a fresh default part, so the fields one case set do not carry into
        // the next.
        F_Part = DefaultPart();
        c.Fill(F_Part);
        // &c - cases is the case's index, giving "long-0.pdf", "long-1.pdf" and so on.
        const QString file = PdfPath(QStringLiteral("long-%1.pdf").arg(&c - cases));
        F_Window->Printer().SetPdfTarget(file);
        // Set before the build, so the report is laid out on this paper.
        F_Window->Printer().SetPaperSize(c.Paper);
        ASSERT_TRUE(F_Window->BuildReport());
        ASSERT_TRUE(F_Window->actPrintDialogExecute());
        bool completed = false;
        ASSERT_TRUE(WaitForPrint(completed));
        ASSERT_TRUE(completed);

        // The area the report's own PDF output can print on, in points.
        QRectF printable;
        {
            // A throwaway sink on a separate file, opened only to read the printable area for this
            // paper and then aborted.
            const std::unique_ptr<TPrintSink> sink =
                MakePdfSink(PdfPath(QStringLiteral("area.pdf")), QPageSize(c.Paper), 600);
            QString error;
            ASSERT_TRUE(sink->Open(error)) << error.toStdString();
            printable = sink->Device()->pageLayout().paintRect(QPageLayout::Point);
            sink->Abort();
        }
        ASSERT_FALSE(printable.isEmpty());

        const std::vector<TPdfPage> pages =
            PdfWords(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
        // One PDF page for each page of the document.
        ASSERT_EQ(static_cast<int>(pages.size()), F_Window->Document().PageCount());
        constexpr double kTolerance = 0.01; // points
        // The area is widened by 0.01 point on each side, so words on its edge still count as
        // inside.
        const QRectF inside = printable.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        int elided = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const std::vector<TPdfWord> &words = pages[p].Words;
            // The page width must match the chosen paper to within one point.
            EXPECT_NEAR(pages[p].Size.width(), QPageSize(c.Paper).size(QPageSize::Point).width(), 1);
            for (size_t i = 0; i < words.size(); ++i) {
                EXPECT_TRUE(inside.contains(words[i].Box))
                    << "page " << p + 1 << ": " << Describe(words[i]).toStdString() << " outside the printable area";
                // U+2026 is the ellipsis that marks a cut name.
                if (words[i].Text.contains(QChar(0x2026)))
                    ++elided;
                // Each pair is compared once. A pair counts as overlapping only when the shared
                // box exceeds the tolerance both ways, so words that merely touch pass.
                for (size_t j = i + 1; j < words.size(); ++j) {
                    const QRectF both = words[i].Box.intersected(words[j].Box);
                    EXPECT_FALSE(both.width() > kTolerance && both.height() > kTolerance)
                        << "page " << p + 1 << ": " << Describe(words[i]).toStdString() << " overprints "
                        << Describe(words[j]).toStdString();
                }
            }
        }
        // Every page's header shows a long name cut short, marked by an ellipsis.
        EXPECT_EQ(elided, c.HeaderElided ? static_cast<int>(pages.size()) : 0);
        // The setup values and note lines are printed whole on page 1: their words follow one
        // another there (a line break may fall inside a word without blanks; the font's
        // ligatures, such as "fi", read back as one character each).
        QString page1;
        // Words are joined without blanks, so a text split across lines still reads as one run.
        for (const TPdfWord &word : pages.front().Words)
            page1 += word.Text;
        // NFKC turns ligature characters such as "ﬁ" back into separate letters, here "fi".
        page1 = page1.normalized(QString::NormalizationForm_KC);
        for (const QString &whole : QStringList{F_Part.PartName, F_Part.CustomerName, F_Part.RevisionDate,
                                                F_Part.RevisionNote, F_Part.BenderType, F_Part.FileName} +
                                        F_Part.OtherNotes)
            EXPECT_TRUE(page1.contains(QString(whole).remove(u' '))) << whole.toStdString();
    }
}

TEST_F(ReportWindow, CancelPrintStopsBetweenPagesAndKeepsTheEarlierFile)
{
    const QString file = PdfPath("cancel.pdf");
    {
        // A file from an earlier run, which a cancelled print must leave as it was.
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
    }
    F_Part = LongPart();
    F_Window->Printer().SetPdfTarget(file);
    ASSERT_TRUE(F_Window->BuildReport());
    ASSERT_TRUE(F_Window->actPrintDialogExecute());
    // One page goes out, then the user clicks Cancel Print.
    QCoreApplication::processEvents();
    EXPECT_TRUE(F_Window->Printer().Printing());
    F_Window->PrintStatus().BitBtn_Cancel()->click();
    // Cancel hides the status window at once.
    EXPECT_FALSE(F_Window->PrintStatus().isVisible());
    // Starts as true, so a false can only come from the PrintFinished signal.
    bool completed = true;
    ASSERT_TRUE(WaitForPrint(completed));
    EXPECT_FALSE(completed);
    EXPECT_FALSE(F_Window->Printer().Printing());
    EXPECT_TRUE(F_Messages.Log.empty());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The cancelled run did not replace the earlier file.
    EXPECT_EQ(kept.readAll(), QByteArray("earlier report"));
}

TEST_F(ReportWindow, UnwritablePdfFileIsReported)
{
    // The folder does not exist inside the temporary folder, so the file cannot be created.
    F_Window->Printer().SetPdfTarget(PdfPath("missing-folder/r.pdf"));
    ASSERT_TRUE(F_Window->BuildReport());
    // The result is not checked, because the failure may show up before printing starts or during
    // it.
    F_Window->actPrintDialogExecute();
    bool completed = true;
    // Wait only if printing did start; otherwise the signal may never come.
    if (F_Window->Printer().Printing()) {
        ASSERT_TRUE(WaitForPrint(completed));
    }
    // Exactly one warning, and the status window is closed.
    ASSERT_EQ(F_Messages.Log.size(), 1u);
    EXPECT_EQ(F_Messages.Log[0].Kind, "warn");
    EXPECT_TRUE(F_Messages.Log[0].Text.startsWith("The report could not be written to"));
    EXPECT_FALSE(F_Window->PrintStatus().isVisible());
}

TEST_F(ReportWindow, PdfCutShortIsReportedAndKeepsTheEarlierFile)
{
    F_Part = LongPart();
    F_Window->Printer().SetPdfTarget(PdfPath("full.pdf"));
    ASSERT_TRUE(F_Window->BuildReport());
    // Points the PDF target at file, runs the accepted dialog and waits when printing started. It
    // returns whether the run completed; it stays false when printing never began.
    const auto print = [&](const QString &file) {
        F_Window->Printer().SetPdfTarget(file);
        bool completed = false;
        F_Window->actPrintDialogExecute();
        if (F_Window->Printer().Printing()) {
            EXPECT_TRUE(WaitForPrint(completed));
        }
        return completed;
    };
    ASSERT_TRUE(print(PdfPath("full.pdf")));
    // The full file's size is the measure for the limit below.
    const qint64 size = QFileInfo(PdfPath("full.pdf")).size();

    const QString file = PdfPath("short.pdf");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
    }
    {
        // Only the last bytes, still in the write buffer when the writer finishes, do not fit.
        const testsupport::TFileSizeLimit limit(static_cast<rlim_t>(size - 100));
        EXPECT_FALSE(print(file));
    }
    // The failure is reported once as a message that the report could not be written.
    ASSERT_EQ(F_Messages.Log.size(), 1u);
    EXPECT_TRUE(F_Messages.Log[0].Text.startsWith("The report could not be written to"));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The failed run left the earlier file's contents in place.
    EXPECT_EQ(kept.readAll(), QByteArray("earlier report"));
}

} // namespace
} // namespace pivora
