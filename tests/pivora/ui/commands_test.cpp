// The main window's commands: what the row buttons, toolbar, menus and popup commands hand to the
// part (the current row, the selection, the clipboard), the dialogs and messages they open, the
// calculation setup's groups, the general edits, panels, shortcuts, printing, the settings of the
// window, the splash.
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/gridprint.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "uitesthelpers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string_view>

using testsupport::kThreeBendRows;
using testsupport::TMainWindowFixture;
using testsupport::TModalWatch;
using namespace std::chrono_literals;

namespace {

using Commands = TMainWindowFixture;

// Counts how often one file is opened (Linux inotify; the closes are watched too, since the kernel
// folds an event into an unread one just like it).
class TOpenCounter {
public:
    // Opens an inotify instance that is non-blocking and close-on-exec. If that fails, F_Fd stays
    // negative, no watch is added, and Valid() reports false. Non-blocking mode lets the read loop
    // in Opens() stop once no events are pending instead of waiting for the next one.
    explicit TOpenCounter(const QString &file) : F_Fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Watches only when the instance exists. A failed inotify_add_watch returns -1, which
        // F_Watch keeps, so Valid() is false for a missing or unreadable file as well.
        if (F_Fd >= 0)
            F_Watch = inotify_add_watch(F_Fd, QFile::encodeName(file).constData(), IN_OPEN | IN_CLOSE);
    }
    // Closing the inotify descriptor also drops its watch, so no separate removal step is needed.
    ~TOpenCounter()
    {
        if (F_Fd >= 0)
            ::close(F_Fd);
    }
    // Copying is deleted so that two objects never close the same descriptor.
    TOpenCounter(const TOpenCounter &) = delete;
    TOpenCounter &operator=(const TOpenCounter &) = delete;

    // Both descriptors must be valid. Tests assert this before counting, so a counter that watches
    // nothing cannot report a misleading zero.
    bool Valid() const { return F_Fd >= 0 && F_Watch >= 0; }
    // Drains every pending event and adds the opens to a running total, so each call returns the
    // opens since construction, not since the last call. In ReadsTheProgramFileOncePerShowing the
    // first call gives 1 and the call after a second show gives 2. If F_Fd is negative, the first
    // read fails and the stored total comes back unchanged.
    int Opens()
    {
        // One read can return several event records. Each record is the fixed inotify_event header
        // followed by event.len bytes of name.
        std::array<char, 4096> buffer{};
        ssize_t n = 0;
        // The loop ends when read returns -1 (nothing pending on the non-blocking descriptor) or
        // 0. Events that arrive later are picked up by the next call.
        while ((n = ::read(F_Fd, buffer.data(), buffer.size())) > 0) {
            // Walks the records as long as a whole header still fits in the bytes that were read.
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                inotify_event event{};
                // Copies the header out of the char buffer rather than casting a pointer to it, so
                // the struct is never read from a possibly unaligned address.
                std::memcpy(&event, buffer.data() + at, sizeof event);
                // Only opens are counted; close events are consumed and skipped.
                if (event.mask & IN_OPEN)
                    ++F_Opens;
                // Moves to the next record by skipping the header plus its trailing name bytes.
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return F_Opens;
    }

private:
    // The inotify instance, or -1 when it could not be created.
    int F_Fd = -1;
    // The watch on the single file, or -1 when no watch was added.
    int F_Watch = -1;
    // Running total of IN_OPEN events across all calls to Opens().
    int F_Opens = 0;
};

// Insert takes the current row, Delete the selected rows; the bend-count button shows the count.
TEST_F(Commands, RowCommandsTakeTheCurrentRowAndTheSelectedRows)
{
    // Before any rows are typed the button already reads one bend. In this test the count stays
    // one less than the object count: 5 objects give 4 bends, and 3 objects give 2.
    auto &bendCount = Control<QPushButton>("sBitBtn_SetBendCount");
    EXPECT_EQ(bendCount.text(), "Bend Count: 1");
    TypeRows(kThreeBendRows);
    // Grid row 2 holds object 1 because row 0 is the title row. The insert therefore puts an empty
    // object, with length 0, at index 1, and the object of length 200 moves to index 2.
    LRA().SetCurrentGridCell(1, 2);
    Control<QAction>("Action_InsertLRARow").trigger();
    ASSERT_EQ(Window->Part().LRAdata().ObjectCount(), 5);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 0);
    EXPECT_EQ(Window->Part().LRAdata().Objects(2)->L(), 200);
    EXPECT_EQ(bendCount.text(), "Bend Count: 4");

    // A selection of two rows deletes both.
    LRA().setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);
    // The selection range is in table coordinates, which sit one row and one column below the
    // grid's own (table item (0, 0) is grid cell (1, 1)). Rows 1..2 are therefore objects 1 and 2,
    // the inserted one and the 200, which leaves the 150 at index 1.
    Control<QAction>("Action_DeleteLRARow").trigger();
    ASSERT_EQ(Window->Part().LRAdata().ObjectCount(), 3);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 150);
    // RowCount includes the title row: 3 objects plus 1 gives 4.
    EXPECT_EQ(LRA().RowCount(), 4);
    EXPECT_EQ(bendCount.text(), "Bend Count: 2");
    EXPECT_EQ(Control<QLabel>("Panel_PointNumber").text(), "Points: 4");
}

TEST_F(Commands, BendCountDialogSetsOrCancels)
{
    // The dialog must open on the part's current count, which is 1 here; the accepted 3 is then
    // applied. Acted() is checked so that a dialog that never opened fails the test.
    const TModalWatch setThree([](QDialog *d) {
        auto *form = qobject_cast<pivora::TForm_SetBendCount *>(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->sDecimalSpinEdit_BendCount->value(), 1);
        form->sDecimalSpinEdit_BendCount->setValue(3);
        form->accept();
    });
    Control<QPushButton>("sBitBtn_SetBendCount").click();
    EXPECT_TRUE(setThree.Acted());
    EXPECT_EQ(Window->Part().LRAdata().Bends(), 3);
    // A rejected dialog leaves the count at 3 even though its spin box was set to 7.
    const TModalWatch cancelSeven([](QDialog *d) {
        static_cast<pivora::TForm_SetBendCount *>(d)->sDecimalSpinEdit_BendCount->setValue(7);
        d->reject();
    });
    Control<QPushButton>("sBitBtn_SetBendCount").click();
    EXPECT_TRUE(cancelSeven.Acted());
    EXPECT_EQ(Window->Part().LRAdata().Bends(), 3);
}

TEST_F(Commands, ClearAsksFirst)
{
    TypeRows(kThreeBendRows);
    // The fixture's message recorder answers the question, so the answer must be set before the
    // click. With No, all four objects stay.
    Messages.Answer = platform::TAnswer::No;
    Control<QToolButton>("SpeedButton_ClearLRA").click();
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 4);
    Messages.Answer = platform::TAnswer::Yes;
    Control<QToolButton>("SpeedButton_ClearLRA").click();
    // A cleared part holds two objects, which is the one-bend state the window starts in.
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 2);
    EXPECT_EQ(Messages.Questions.last(), "This will clear the LRA grid data.  Are you sure this is OK?");
}

// Each group of the calculation setup sets its part of the part's setup; the label shows the
// part's setup text and the bend-type group shows only for absolute lengths.
TEST_F(Commands, CalcSetupGroupsSetThePartsSetup)
{
    struct Case {
        int length, bend, direction, rotation;
    };
    // Each case sets all four groups, so no case depends on the one before it. The bend group is
    // compared only when length is 1, the case in which its panel shows.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 0}, {0, 1, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << c.bend << c.direction << c.rotation);
        Control<pivora::TRadioGroup>("RadioGroup_LengthCalc1").Item(c.length)->click();
        Control<pivora::TRadioGroup>("RadioGroup_LengthCalc3").Item(c.bend)->click();
        Control<pivora::TRadioGroup>("RadioGroup_RotationDirection").Item(c.direction)->click();
        Control<pivora::TRadioGroup>("RadioGroup_RotationCalc").Item(c.rotation)->click();
        const pivora::TCalcSetupData &setup = Window->Part().CalcSetupData();
        EXPECT_EQ(static_cast<int>(setup.CalcSetup1()), c.length);
        if (c.length == 1) {
            EXPECT_EQ(static_cast<int>(setup.CalcSetup3()), c.bend);
        }
        EXPECT_EQ(static_cast<int>(setup.CalcSetup5()), c.direction);
        EXPECT_EQ(static_cast<int>(setup.CalcSetup4()), c.rotation);
        EXPECT_EQ(Control<QLabel>("Label_CalcSetup").text(), Window->Part().CalcSetupText());
        EXPECT_EQ(Control<QWidget>("sPanel_BendType").isVisible(), c.length == 1);
    }
}

TEST_F(Commands, TypingTheCutLengthUnderAbsoluteLengthsKeepsTheTypedText)
{
    TypeRows(kThreeBendRows);
    // Item 1 of the length group is the absolute-lengths setting, under which the cut length feeds
    // the LRA grid.
    Control<pivora::TRadioGroup>("RadioGroup_LengthCalc1").Item(1)->click();
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    auto &cutLength = Control<QDoubleSpinBox>("RealEdit_CutLength");
    auto *edit = cutLength.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    cutLength.setFocus();
    // Selecting all first makes the typed digits replace the edit's text instead of adding to it.
    edit->selectAll();
    for (const char *key : {"1", "0", "0", "0"}) {
        // Each digit goes as a key press to whichever widget has the focus, with the key code
        // taken from a one-character key sequence, as a real keystroke would arrive.
        QKeyEvent press(QEvent::KeyPress, QKeySequence(QString::fromLatin1(key))[0].key(), Qt::NoModifier,
                        QString::fromLatin1(key));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_DOUBLE_EQ(cutLength.value(), 1000);
    EXPECT_EQ(LRA().Cells(1, 1), "900.00");
}

// The properties window shows the part's properties and hands its edits to the part; the
// diameter and cut length edits take the new decimals.
TEST_F(Commands, PropertiesWindowSetsThePartsProperties)
{
    // Only the first row has an angle, 45.6, which the angle-decimals change makes visible.
    TypeRows({{"100", "", "45.6", "50"}, {"200", "", "", ""}});
    const TModalWatch watch([](QDialog *d) {
        auto *p = qobject_cast<pivora::TForm_Properties *>(d);
        ASSERT_NE(p, nullptr);
        // The dialog opens on the part's current two angle decimals. Setting 0 turns the shown
        // 45.6 into "46" in grid cell (3, 1).
        EXPECT_EQ(p->AngleDecimals(), 2);
        p->SpinEdit_Angle->setValue(0);
        p->SpinEdit_DistanceMM->setValue(3);
        p->SetColumnName(0, "Feed");
        d->accept();
    });
    Control<QAction>("Action_Properties").trigger();
    EXPECT_TRUE(watch.Acted());
    const pivora::TPartProperties properties = Window->Part().Properties();
    EXPECT_EQ(properties.AngleDecimals, 0);
    EXPECT_EQ(properties.MMDecimals, 3);
    EXPECT_EQ(properties.ColumnNames[0], "Feed");
    EXPECT_EQ(LRA().Cells(3, 1), "46");
    // Column name 0 appears in grid column 1 of title row 0, the same one-column offset as for the
    // cells.
    EXPECT_EQ(LRA().Cells(1, 0), "Feed");
    // With three millimetre decimals the XYZ cells, the diameter and the cut length all show three
    // places.
    EXPECT_EQ(XYZ().Cells(1, 1), "0.000");
    EXPECT_EQ(Control<QDoubleSpinBox>("RealEdit_OD").decimals(), 3);
    EXPECT_EQ(Control<QDoubleSpinBox>("RealEdit_CutLength").decimals(), 3);
}

// The masks follow from the part's properties (PartCommands.MasksFollowDecimalsAndUnit).
TEST(Properties, SplitAngleEditHoldsItsRange)
{
    pivora::TForm_Properties p;
    // The split angle edit holds 1..179 degrees; its reset gives 178.
    p.RealEdit_SplitAtAngle->setValue(160);
    // The reset replaces the 160 that was set just before with 178.
    p.ResetSplitToDefault();
    EXPECT_EQ(p.GetAngleToSplit(), 178);
    // Values outside 1..179 are clamped to the nearer end: 500 gives 179 and 0 gives 1.
    p.RealEdit_SplitAtAngle->setValue(500);
    EXPECT_EQ(p.GetAngleToSplit(), 179);
    p.RealEdit_SplitAtAngle->setValue(0);
    EXPECT_EQ(p.GetAngleToSplit(), 1);
}

TEST(ConvertDistances, StartsOnInchesWithFactorOne)
{
    pivora::TForm_ConvertDistances d;
    // A fresh dialog starts on the inch conversion with factor 1. Checking the "other" button
    // switches the result to conversion by factor.
    EXPECT_EQ(d.Conversion(), pivora::TDistanceConversion::ToInches);
    EXPECT_EQ(d.Factor(), 1);
    d.RadioButton_ConvertOther->setChecked(true);
    EXPECT_EQ(d.Conversion(), pivora::TDistanceConversion::ByFactor);
}

// The copy commands put the grids, or the LRA grid's selected cells, on the clipboard as text or
// HTML; Paste hands the clipboard's text to the part at the current cell, Paste Selection into
// the selected cells only.
TEST_F(Commands, ClipboardCommandsCopyTheGridsAndPasteAtTheCurrentCellOrIntoTheSelection)
{
    TypeRows(kThreeBendRows);
    PopupCommand("Action_CopyEntireLRA");
    const QString text = QGuiApplication::clipboard()->text();
    // The copy is tab-separated with CRLF line ends. The header starts with a tab because the
    // first column has no title.
    EXPECT_TRUE(text.startsWith("\tLength\tRotation\tBend\tRadius\r\n"));
    EXPECT_TRUE(text.contains("  2\t200\t45.00\t90.00\t50\r\n"));

    Control<QAction>("Action_CopyXYZHtml").trigger();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasHtml());
    EXPECT_TRUE(mime->html().contains("<th>Point</th>"));
    EXPECT_TRUE(mime->html().contains("<td>150.00</td>"));

    // The selected value cells, pasted back at the current cell of a cleared part of four rows.
    LRA().SetCurrentGridCell(1, 2);
    // Table rows 1..2 and columns 0..1 are grid rows 2..3 and columns 1..2, which gives exactly
    // the two pairs in the next check.
    LRA().setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    PopupCommand("Action_CopySelectedLRA");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "200\t45.00\r\n150\t-30.00\r\n");
    Window->Part().ClearLRAdata();
    // A bend count of 3 gives the cleared part four objects, enough for the two pasted rows. The
    // paste starts at grid row 2, object 1, so object 0 keeps length 0.
    Window->Part().SetBendCount(3);
    LRA().clearSelection();
    LRA().SetCurrentGridCell(1, 2);
    PopupCommand("Action_PasteToLRA");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 0);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 200);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->R(), 45);
    EXPECT_EQ(Window->Part().LRAdata().Objects(2)->L(), 150);
    // Everything fitted, so no information message was shown.
    EXPECT_TRUE(Messages.Informs.isEmpty());

    QGuiApplication::clipboard()->setText("7\t8\r\n9\t10\r\n");
    LRA().clearSelection();
    // Only table cell (0, 0), grid cell (1, 1), is selected. Only the 7 is pasted: object 1 keeps
    // its 200 and the rotation cell beside the 7 keeps the dash text.
    LRA().setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    PopupCommand("Action_PasteSelectionToLRA");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 7);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 200);
    EXPECT_EQ(LRA().Cells(2, 1), pivora::kDashText);
}

// A paste that does not fit: the grids show the pasted values, calculated, by the time the message
// about the rest opens (the program's own message box, modal over the window).
TEST_F(Commands, PasteThatDidNotFitShowsThePastedValuesBeforeItsMessage)
{
    // The fixture's window is dropped and a window built with nullptr in its place of the message
    // recorder, so the paste's message opens as a real modal box that the watch can catch.
    Window.reset();
    pivora::TForm_Main window(nullptr, false);
    window.SetSettingsFileName(SettingsFile());
    window.show();
    QApplication::processEvents();
    auto &lra = testsupport::Control<pivora::TCellGridWidget>(window, "AdvStringGrid_LRAdata");
    const auto &xyz = testsupport::Control<pivora::TCellGridWidget>(window, "AdvStringGrid_XYZdata");
    // One bend of 90 degrees at radius 50; three lengths pasted into its two rows.
    window.Part().EditLRACell(3, 1, "90");
    // Setting the first row's bend and radius gives two objects. Three pasted lengths from row 1
    // therefore leave the 333 without a row.
    window.Part().EditLRACell(4, 1, "50");
    lra.SetCurrentGridCell(1, 1);
    QGuiApplication::clipboard()->setText("111\r\n222\r\n333\r\n");

    QStringList shown;
    QString message;
    // Cell values are captured inside the watch, while the message box is open, so the check sees
    // what was on screen before the box was closed.
    const TModalWatch watch([&](QDialog *box) {
        shown = {lra.Cells(1, 1), lra.Cells(1, 2), xyz.Cells(1, 2), xyz.Cells(2, 3)};
        testsupport::ExpectShows(lra, window.Part().LRACells());
        testsupport::ExpectShows(xyz, window.Part().XYZCells());
        message = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        box->accept();
    });
    // The popup's aboutToShow is emitted first, as when the menu opens, so the paste command is in
    // the state it would have on a real right-click.
    emit testsupport::Control<QMenu>(window, "PopupMenu_GridLRA").aboutToShow();
    testsupport::Control<QAction>(window, "Action_PasteToLRA").trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_TRUE(message.startsWith("Only the cells that exist in the LRA grid were pasted.")) << message.toStdString();
    EXPECT_EQ(shown, QStringList({"111", "222", "161.00", "272.00"}));
}

// The toolbar's seven buttons, by their design names from the left, each with its hint and command.
TEST_F(Commands, ToolbarButtonsCarryTheirNamesAndStartTheirCommands)
{
    testsupport::TRecordingStarter starter;
    // The recording starter stands in for launching other programs. Exactly one of the seven
    // commands is expected to start one.
    Window->SetProgramStarter(&starter);
    const struct {
        const char *Button;
        const char *Hint;
        const char *Action;
    } buttons[] = {
        {"Btn_Open", "File Open...", "Action_Open"},
        {"Btn_Save", "File Save As...", "Action_SaveAs"},
        {"Btn_Report", "Preview & Print Report", "Action_PreviewReport"},
        {"sSpeedButton_Lumetra", "Show Lumetra", "Action_ShowLumetra"},
        {"sSpeedButton_Help", "Show Help", "Action_ShowHelp"},
        {"sSpeedButton_Info", "Show Splash", "Action_ShowSplash"},
        {"Btn_Exit", "Exit Calculator", "Action_ExitCalculator"},
    };
    // Each button's x must be greater than the previous one's, which checks the left-to-right
    // order of the table.
    int left = -1;
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.Button);
        auto &button = Control<QToolButton>(b.Button);
        EXPECT_EQ(button.toolTip(), b.Hint);
        EXPECT_EQ(button.parentWidget(), &Control<QWidget>("PanelToolBar"));
        EXPECT_GT(button.x(), left);
        left = button.x();
        int triggered = 0;
        // The lambda holds a reference to this iteration's counter. It is disconnected at the end
        // of the iteration so that a later trigger never writes to a counter that no longer
        // exists.
        const QMetaObject::Connection counting =
            QObject::connect(&Control<QAction>(b.Action), &QAction::triggered, [&triggered] { ++triggered; });
        // "Show Splash" opens the version window.
        std::optional<TModalWatch> version;
        // Only "Show Splash" opens a modal window; giving the other buttons a watch would wait on
        // a dialog that never comes.
        if (std::string_view(b.Button) == "sSpeedButton_Info")
            version.emplace([](QDialog *d) { d->reject(); });
        // "Exit Calculator" is last in the table, so the window closes only after every other
        // button has been clicked.
        button.click();
        EXPECT_EQ(triggered, 1);
        QObject::disconnect(counting);
    }
    EXPECT_EQ(starter.Starts.size(), 1u);
    EXPECT_FALSE(Window->isVisible()); // "Exit Calculator" closed the window
}

TEST_F(Commands, PrintsEachGridToPdf)
{
    TypeRows(kThreeBendRows);
    for (pivora::TCellGridWidget *grid : {&LRA(), &XYZ()}) {
        // Each grid prints to its own file, named after the grid's object name, in the fixture's
        // temporary directory.
        const QString file = TempPath(grid->objectName() + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        pivora::PrintCellGrid(*grid, grid->font(), printer);
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // The file must start with the PDF signature and be larger than 1000 bytes.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        EXPECT_GT(pdf.size(), 1000);
    }
}

TEST_F(Commands, MenuStatesFollowTheCurrentRow)
{
    // With no typed rows and no popup shown yet, Delete is disabled.
    EXPECT_FALSE(Control<QAction>("Action_DeleteLRARow").isEnabled());
    TypeRows(kThreeBendRows);
    LRA().SetCurrentGridCell(1, 2);
    // The row commands' enabled states are set when the popup is about to show, so the signal is
    // emitted before they are checked.
    emit Control<QMenu>("PopupMenu_GridLRA").aboutToShow();
    EXPECT_TRUE(Control<QAction>("Action_InsertLRARow").isEnabled());
    EXPECT_TRUE(Control<QAction>("Action_DeleteLRARow").isEnabled());
    EXPECT_FALSE(Control<QAction>("Action_UndoLastChange").isEnabled());
    EXPECT_EQ(Control<QAction>("Action_SaveAs").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Control<QAction>("Action_ConvertUnits").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_FALSE(Control<QAction>("Action_TransferToFenwright").isEnabled());
}

// The diameter and cut length edits show the part's values with the unit's decimals; the unit
// buttons switch the part's unit.
TEST_F(Commands, UnitButtonsSwitchThePartAndTheEditsShowItsValues)
{
    pivora::TPartProperties properties = Window->Part().Properties();
    // Millimetres show four decimals and inches two, so the same stored value shows differently in
    // each unit.
    properties.MMDecimals = 4;
    properties.InchDecimals = 2;
    Window->Part().SetProperties(properties);
    auto &od = Control<QDoubleSpinBox>("RealEdit_OD");
    auto &cutLength = Control<QDoubleSpinBox>("RealEdit_CutLength");
    od.setValue(33.3333);
    cutLength.setValue(1000.1234);
    EXPECT_DOUBLE_EQ(static_cast<double>(Window->Part().OutsideDiameter()), 33.3333);
    EXPECT_DOUBLE_EQ(static_cast<double>(Window->Part().CutLength()), 1000.1234);

    // The unit button does not convert the values; "33.33" is the stored 33.3333 shown with the
    // two inch decimals.
    Control<QRadioButton>("RadioButton_Inch").click();
    EXPECT_TRUE(Window->Part().InchUnits());
    EXPECT_EQ(od.text(), "33.33");
    EXPECT_EQ(cutLength.text(), "1000.12");
    Control<QRadioButton>("RadioButton_Millimeter").click();
    EXPECT_FALSE(Window->Part().InchUnits());
    EXPECT_EQ(od.text(), "33.3333");
    EXPECT_EQ(cutLength.text(), "1000.1234");

    // A conversion of the part shows in the edits and the unit buttons.
    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    // A conversion switches the unit buttons as well. The expected 1.31 equals 33.3333 / 25.4
    // rounded to the two inch decimals.
    EXPECT_TRUE(Control<QRadioButton>("RadioButton_Inch").isChecked());
    EXPECT_EQ(od.text(), "1.31");
}

TEST_F(Commands, CalcLastLengthAsksInTheQuestionWindow)
{
    TypeRows({{"100", "", "90", "50"}, {"200", "45", "90", "50"}, {"300", "", "", ""}});
    Control<QDoubleSpinBox>("RealEdit_CutLength").setValue(1000);
    // Only the second row has a rotation, so the calculation has two bends to account for when it
    // fits the last length into the cut length.
    const TModalWatch watch([](QDialog *d) {
        auto *q = qobject_cast<pivora::TForm_Question *>(d);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(q->Message().startsWith("Calculate Last Length\n"));
        EXPECT_TRUE(q->ShowCancel());
        // BitBtn1 is the button that makes exec() return 1 (see
        // QuestionWindow.OkShowsCancelAgainForTheNextUse). Clicking it lets the calculation
        // replace object 2's length.
        q->BitBtn1->click();
    });
    Control<QAction>("Action_CalcLastLength").trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(2)->L()), 542.9204, 1e-4);
}

// Ctrl+U and Ctrl+A reach their commands from every kind of field, and the field keeps its text.
TEST_F(Commands, MenuShortcutsWinOverTheKeysOfTheFocusedField)
{
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    int saveAs = 0;
    // The hook replaces the save dialog with a counter, so Ctrl+A can be checked without a dialog
    // opening.
    Window->Hooks().SaveFileAs = [&saveAs] { ++saveAs; };
    // Sends a Ctrl+key press to the focused widget, as a keyboard would. With no focused widget
    // there is nothing to send to, so the test fails instead.
    auto press = [](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
        if (QWidget *focus = QApplication::focusWidget())
            QApplication::sendEvent(focus, &event);
        else
            ADD_FAILURE() << "no widget has the focus";
    };
    // Each field knows how to take the focus and receive text, and how to read its text back, so
    // one loop checks all four.
    struct TField {
        const char *name;
        std::function<void()> focusAndType;
        std::function<QString()> text;
    };
    const std::vector<TField> fields = {
        {"line edit",
         [this] {
             Control<QLineEdit>("Edit_PartName").setFocus();
             Control<QLineEdit>("Edit_PartName").setText("Frame");
         },
         [this] { return Control<QLineEdit>("Edit_PartName").text(); }},
        {"spin box",
         [this] {
             Control<QDoubleSpinBox>("RealEdit_OD").setFocus();
             Control<QDoubleSpinBox>("RealEdit_OD").setValue(12);
         },
         [this] { return Control<QDoubleSpinBox>("RealEdit_OD").text(); }},
        {"notes",
         [this] {
             Control<pivora::TNotesBox>("Memo_OtherNotes").setFocus();
             Control<pivora::TNotesBox>("Memo_OtherNotes").setPlainText("Frame");
         },
         [this] { return Control<pivora::TNotesBox>("Memo_OtherNotes").toPlainText(); }},
        {"cell editor",
         [this] {
             LRA().setFocus();
             LRA().SetCurrentGridCell(1, 1);
             // The table item is located by table coordinates, one row and one column below grid
             // cell (1, 1).
             LRA().editItem(LRA().item(0, 0)); // the grid's cell (1, 1)
             if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                 editor->setText("125");
         },
         // Opening a dialog commits an open cell editor: the typed text then stands in the cell.
         [this] {
             // While the editor still has the focus its text is read. Once a dialog has committed
             // it, the grid cell is read.
             auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
             return editor ? editor->text() : LRA().Cells(1, 1);
         }},
    };
    for (const TField &field : fields) {
        SCOPED_TRACE(field.name);
        field.focusAndType();
        QApplication::processEvents();
        // The text is taken after events run, so an editor that opened late is included.
        const QString typed = field.text();
        const int before = saveAs;
        press(Qt::Key_A);
        EXPECT_EQ(saveAs, before + 1);
        // Ctrl+A must neither select-and-replace nor change the field's text; only the save
        // command runs.
        EXPECT_EQ(field.text(), typed);
        {
            // The watch lives only for the Ctrl+U press and ends before the next field, rejecting
            // the distance converter that Ctrl+U opens. A 10 s limit with a name keeps a missing
            // dialog from hanging the test.
            testsupport::TModalWatch watch(
                [](QDialog *d) {
                    EXPECT_NE(qobject_cast<pivora::TForm_ConvertDistances *>(d), nullptr);
                    d->reject();
                },
                10s, QStringLiteral("distance converter"));
            press(Qt::Key_U);
        }
        // With no window manager the closed dialog hands the activation back only when asked.
        QApplication::setActiveWindow(Window.get());
        // The text must be unchanged after the converter closed; for the cell editor that is the
        // committed "125".
        EXPECT_EQ(field.text(), typed);
    }

    // The edit commands, now first in line, still work on the field: here the spin box's text.
    Control<QDoubleSpinBox>("RealEdit_OD").setFocus();
    Control<QDoubleSpinBox>("RealEdit_OD").selectAll();
    // Clearing the clipboard first ensures that text left over from earlier copies cannot satisfy
    // the check.
    QGuiApplication::clipboard()->clear();
    press(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Control<QDoubleSpinBox>("RealEdit_OD").text());
}

TEST_F(Commands, EnterInTheGeneralEditsMovesOn)
{
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    Control<QLineEdit>("Edit_PartName").setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&Control<QLineEdit>("Edit_PartName"), &enter);
    EXPECT_EQ(QApplication::focusWidget(), &Control<QLineEdit>("Edit_CustomerName"));
}

TEST_F(Commands, PanelsCollapseAndComeBackAtTheirWidth)
{
    // The general panel's width is saved before collapsing so that the restore can be compared
    // exactly. Events are processed after each click so that the layout applies the new width.
    const int general = Control<QFrame>("sPanel_General").width();
    Control<QToolButton>("sBitBtn_GeneralPanelSize").click();
    QApplication::processEvents();
    EXPECT_LT(Control<QFrame>("sPanel_General").width(), 40);
    Control<QToolButton>("sBitBtn_GeneralPanelSize").click();
    QApplication::processEvents();
    EXPECT_EQ(Control<QFrame>("sPanel_General").width(), general);

    // Collapsing the XYZ panel hides its grid; expanding brings back both the width and the grid.
    const int xyz = Control<QFrame>("sPanel_XYZ").width();
    Control<QToolButton>("sBitBtn_XYZPanelSize").click();
    QApplication::processEvents();
    EXPECT_FALSE(XYZ().isVisible());
    Control<QToolButton>("sBitBtn_XYZPanelSize").click();
    QApplication::processEvents();
    EXPECT_EQ(Control<QFrame>("sPanel_XYZ").width(), xyz);
    EXPECT_TRUE(XYZ().isVisible());
}

// The window's own settings come back at the next start: the grid font, the collapsed XYZ panel;
// the part's values come back into the edits; the caption is untitled.
TEST_F(Commands, SettingsSurviveARestart)
{
    TypeRows(kThreeBendRows);
    Control<QLineEdit>("Edit_PartName").setText("Frame tube");
    QFont font = LRA().font();
    font.setPointSize(12);
    LRA().SetGridFont(font);
    Control<QToolButton>("sBitBtn_XYZPanelSize").click();
    // Closing the window saves the font and the panel state to the fixture's settings file.
    Window->close();

    // The second window reads the same settings file, and the part name comes back both in the
    // part and in its edit.
    pivora::TForm_Main again(&Messages, false);
    again.SetSettingsFileName(SettingsFile());
    again.show();
    QApplication::processEvents();
    const auto &lra = testsupport::Control<pivora::TCellGridWidget>(again, "AdvStringGrid_LRAdata");
    const auto &xyz = testsupport::Control<pivora::TCellGridWidget>(again, "AdvStringGrid_XYZdata");
    EXPECT_EQ(again.Part().GeneralText(pivora::TGeneralText::PartName), "Frame tube");
    EXPECT_EQ(testsupport::Control<QLineEdit>(again, "Edit_PartName").text(), "Frame tube");
    EXPECT_EQ(lra.font().pointSize(), 12);
    // Zero marks the XYZ panel as collapsed, which matches the hidden grid.
    EXPECT_EQ(again.SettingsState().ExpandedPanelXYZ, 0);
    EXPECT_FALSE(xyz.isVisible());
    EXPECT_EQ(xyz.RowCount(), 6);
    EXPECT_EQ(again.windowTitle(), "Pivora - [Untitled]");
}

TEST_F(Commands, DroppingFilesOpensOnlyTheFirst)
{
    QStringList opened;
    Window->Hooks().OpenDataFile = [&opened](const QString &file) { opened << file; };
    // Only the first of three dropped files is opened, without a question about the others.
    Window->WMDropFiles({"/tmp/a.QVK", "/tmp/b.QVK", "/tmp/c.QVK"});
    EXPECT_EQ(opened, QStringList{"/tmp/a.QVK"});
    EXPECT_TRUE(Messages.Questions.isEmpty());
}

TEST_F(Commands, ClipboardListShowsTheDataText)
{
    TypeRows(kThreeBendRows);
    // The list is expected to show the part's save data, joined with newlines.
    const QString data = Window->Part().BuildSaveData().join(u'\n');
    const TModalWatch watch([&data](QDialog *d) {
        auto *list = qobject_cast<pivora::TForm_ClipboardList *>(d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Memo->toPlainText(), data);
        list->Memo->setPlainText("edited");
        // Copy All copies the memo as edited, not the part's data; the part keeps its four
        // objects.
        list->CopyAllClick();
    });
    Control<QAction>("Action_ShowClipboardList").trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "edited");
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 4);
}

TEST(Splash, ClosesByItselfAtStartAndStaysAsVersionWindow)
{
    // Each showing calls the version source once, as the reads counter shows. An empty
    // TVersionTexts yields the three "Missing" texts in the label.
    pivora::TSplashV splash;
    int reads = 0;
    splash.SetVersionSource([&reads] {
        ++reads;
        return pivora::TVersionTexts{};
    });
    // At start the splash is modeless, hides its close button and runs the pause timer with a 4000
    // interval.
    splash.ShowAtStart();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.isModal());
    EXPECT_TRUE(splash.Timer_PauseOnScreen->isActive());
    EXPECT_EQ(splash.Timer_PauseOnScreen->interval(), 4000);
    EXPECT_FALSE(splash.sButton_Close->isVisible());
    EXPECT_EQ(splash.sLabel_Version->text(), "Version: Missing version, Missing comment, Missing legal copyright");
    EXPECT_EQ(reads, 1);
    // The timer's slot is called directly instead of waiting; it hides the splash and marks its
    // screen time complete.
    splash.Timer_PauseOnScreenTimer();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.OnScreenTimeComplete());

    splash.SetVersionSource([&reads] {
        ++reads;
        return pivora::TVersionTexts{true, "1.2.3.4", "Bend data", "(c) Veltrane"};
    });
    // As a version window the splash is modal: the timer is stopped, the close button shows, and
    // clicking Close ends the showing with Accepted.
    const TModalWatch watch(
        [&splash](QDialog *d) {
            EXPECT_EQ(d, &splash);
            EXPECT_FALSE(splash.Timer_PauseOnScreen->isActive());
            EXPECT_TRUE(splash.sButton_Close->isVisible());
            EXPECT_EQ(splash.sLabel_Version->text(), "Version: 1.2.3.4, Bend data, (c) Veltrane");
            splash.sButton_Close->click();
        },
        10s, QStringLiteral("version window"));
    EXPECT_EQ(splash.ShowAsVersionWindow(), QDialog::Accepted);
    EXPECT_TRUE(watch.Acted());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.isModal());
    // After the modal showing the splash is modeless again, and a second read proves the texts are
    // not kept from the first showing.
    EXPECT_EQ(reads, 2); // one read of the version block per showing
}

TEST(Splash, ACloseWhileTheVersionWindowIsBeingShownEndsTheShowing)
{
    // Before the application's loop runs, Qt handles pending events while it shows a splash-screen
    // window: the Close click below arrives there, before any dialog loop listens.
    pivora::TSplashV splash;
    // The zero-delay timer is queued before the showing starts, so the click arrives while
    // ShowAsVersionWindow is still setting up.
    splash.SetVersionSource([] { return pivora::TVersionTexts{}; });
    bool clicked = false;
    QTimer::singleShot(0, &splash, [&] {
        clicked = true;
        splash.sButton_Close->click();
    });
    // Fails the test with this name if the showing has not ended within 10 s, instead of hanging.
    const testsupport::TLoopDeadline deadline(10s, QStringLiteral("the version window"));
    EXPECT_EQ(splash.ShowAsVersionWindow(), QDialog::Accepted);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.isModal());
}

TEST(Splash, LabelShowsTheVersionBlockOfTheProgramFile)
{
    const QString missing = "Version: Missing version, Missing comment, Missing legal copyright";
    const struct {
        const char *What;
        QString File;
        QString Label;
    } cases[] = {
        {"version 1.2.3.4", PV_VERSION_PROBE, "Version: 1.2.3.4, Probe build, Copyright \"Probe\" 2024"},
        {"no block", QCoreApplication::applicationFilePath(), missing},
        {"no file", "/nonexistent/pivora", missing},
    };
    // The test program itself has no version block, and a missing file yields the same "Missing"
    // label as an empty block. The label is filled when the window shows.
    for (const auto &c : cases) {
        pivora::TSplashV splash;
        splash.SetVersionSource([&c] { return pivora::ReadVersionTexts(c.File); });
        splash.show();
        EXPECT_EQ(splash.sLabel_Version->text(), c.Label) << c.What;
    }
    // Without a source of its own it reads the running program, here one without a block.
    pivora::TSplashV own;
    // Without SetVersionSource the splash reads the running test program, which has no block.
    own.show();
    EXPECT_EQ(own.sLabel_Version->text(), missing);
}

TEST(Splash, ReadsTheProgramFileOncePerShowing)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("pivora");
    // The probe is copied into a fresh temporary directory so that the counter sees only opens of
    // this copy.
    ASSERT_TRUE(QFile::copy(PV_VERSION_PROBE, program));
    TOpenCounter counter(program);
    ASSERT_TRUE(counter.Valid());
    pivora::TSplashV splash;
    splash.SetVersionSource([&program] { return pivora::ReadVersionTexts(program); });
    splash.show();
    // One show opens the file once.
    EXPECT_EQ(counter.Opens(), 1);
    // The getters are called between the two counts, and the count rises only with the second
    // show, so they return stored texts without opening the file.
    EXPECT_EQ(splash.GetVersionText(), "1.2.3.4");
    EXPECT_EQ(splash.GetCopyrightText(), "Copyright \"Probe\" 2024");
    splash.hide();
    splash.show();
    EXPECT_EQ(counter.Opens(), 2);
}

TEST(QuestionWindow, OkShowsCancelAgainForTheNextUse)
{
    pivora::TForm_Question q;
    // The window starts with Cancel hidden, which the OK click is expected to undo.
    q.SetShowCancel(false);
    q.SetMessage("Go on?");
    const TModalWatch clickOk([](QDialog *d) { static_cast<pivora::TForm_Question *>(d)->BitBtn1->click(); });
    // OK makes exec() return 1 and also turns ShowCancel back on, so the next use shows Cancel
    // again.
    EXPECT_EQ(q.exec(), 1);
    EXPECT_TRUE(clickOk.Acted());
    EXPECT_TRUE(q.ShowCancel());
    const TModalWatch clickCancel([](QDialog *d) { static_cast<pivora::TForm_Question *>(d)->BitBtn2->click(); });
    // Cancel is BitBtn2 and makes exec() return 2.
    EXPECT_EQ(q.exec(), 2);
    EXPECT_TRUE(clickCancel.Acted());
}

} // namespace
