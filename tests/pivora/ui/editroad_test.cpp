// A cell edit in the main window: the cell editor's keys and commit, input refused while the
// part calculates, which cells of the grids are rewritten, the XYZ grid greyed at the tick, the
// calculation's messages in the notification window, and the grid's own buttons.
#include "pivora/calc/xyzcalc.h"
#include "uitesthelpers.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QRegularExpression>

using pivora::kDashText;
using pivora::kInvalidCellColor;
using pivora::kStaleXYZColor;
using pivora::kValidCellColor;
using testsupport::ExpectShows;
using testsupport::kThreeBendRows;
using testsupport::TMainWindowFixture;

namespace {

using EditRoad = TMainWindowFixture;

TEST_F(EditRoad, ADashCellTypedOverShowsItsDashesAgainWhenLeft)
{
    ASSERT_EQ(LRA().Cells(2, 1), kDashText);
    LRA().SetCells(2, 1, "12");
    emit LRA().CellSelected(1, 1);
    EXPECT_EQ(LRA().Cells(2, 1), kDashText);
}

TEST_F(EditRoad, AnUnreadableCellGreysTheXYZGridAtTheTickUntilMended)
{
    TypeRows(kThreeBendRows);
    Type(1, 2, "2x0");
    EXPECT_EQ(LRA().Colors(1, 2), kInvalidCellColor);
    Tick();
    EXPECT_EQ(XYZ().GridColor(), kStaleXYZColor);
    ExpectShows(XYZ(), Window->Part().XYZCells()); // emptied while stale
    Type(1, 2, "250");
    EXPECT_EQ(LRA().Colors(1, 2), kValidCellColor);
    Tick();
    EXPECT_EQ(XYZ().GridColor(), kValidCellColor);
}

TEST_F(EditRoad, EnterInTheCellEditorValidatesOnceAndMovesDown)
{
    TypeRows(kThreeBendRows);
    QLineEdit *editor = OpenCellEditor(1, 2, "300");
    ASSERT_NE(editor, nullptr);
    int validations = 0;
    QObject::connect(&LRA(), &pivora::TCellGridWidget::CellValidate, Window.get(), [&validations] { ++validations; });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 300);
    EXPECT_EQ(LRA().CurrentGridRow(), 3);
    EXPECT_EQ(LRA().CurrentGridCol(), 1);
    EXPECT_TRUE(Window->isEnabled());
}

// Tab from an edited length walks the editor through the first row's rotation dashes: only the
// typed cell is validated, and the dash cell keeps its dashes and its white.
TEST_F(EditRoad, TabbingThroughADashCellValidatesOnlyWhatWasTyped)
{
    TypeRows(kThreeBendRows);
    QLineEdit *editor = OpenCellEditor(1, 1, "120");
    ASSERT_NE(editor, nullptr);
    std::vector<std::pair<int, int>> validated;
    QObject::connect(&LRA(), &pivora::TCellGridWidget::CellValidate, Window.get(),
                     [&validated](int col, int row, const QString &) { validated.emplace_back(col, row); });
    for (int i = 0; i < 2; ++i) {
        auto *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused, &tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    EXPECT_EQ(validated, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(LRA().CurrentGridCol(), 3);
    EXPECT_EQ(LRA().Cells(2, 1), kDashText);
    EXPECT_EQ(LRA().Colors(2, 1), kValidCellColor);
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 120);
}

TEST_F(EditRoad, AnEditorOpenWhileTheWindowDisablesItselfCommitsOnce)
{
    TypeRows(kThreeBendRows);
    ASSERT_NE(OpenCellEditor(4, 2, "70"), nullptr);
    int validations = 0;
    QObject::connect(&LRA(), &pivora::TCellGridWidget::CellValidate, Window.get(), [&validations] { ++validations; });
    Window->Part().Refresh(); // refuses input around the calculation
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_LE(validations, 1);
    EXPECT_TRUE(Window->isEnabled());
    EXPECT_EQ(Window->Part().CountInvalidLRACells(), 0);
}

TEST_F(EditRoad, InputIsRefusedWhileTheCalculationRunsAndTheWindowStaysEnabled)
{
    TypeRows(kThreeBendRows);
    int keysDuring = 0;
    int keysAfter = 0;
    bool calculating = false;
    bool enabledDuring = false;
    struct TKeyCounter final : public QObject {
        std::function<void()> OnKey;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                OnKey();
            return false;
        }
    } counter;
    counter.OnKey = [&] { ++(calculating ? keysDuring : keysAfter); };
    LRA().installEventFilter(&counter);
    // The XYZ grid's cells change while the calculation writes them: a key typed then is refused.
    QObject::connect(XYZ().model(), &QAbstractItemModel::dataChanged, Window.get(), [&] {
        calculating = true;
        enabledDuring = Window->isEnabled();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(&LRA(), &key);
        calculating = false;
    });
    Type(1, 1, "300");
    EXPECT_TRUE(enabledDuring);
    EXPECT_EQ(keysDuring, 0);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&LRA(), &key);
    EXPECT_EQ(keysAfter, 1);
    EXPECT_EQ(XYZ().Cells(1, 2), "350.00");
}

// The grids show the part's texts; an edit rewrites only the XYZ cells whose text changes.
TEST_F(EditRoad, AnEditRewritesOnlyTheXYZCellsWhoseTextChanges)
{
    TypeRows(kThreeBendRows);
    std::vector<int> changedRows;
    QObject::connect(XYZ().model(), &QAbstractItemModel::dataChanged, Window.get(),
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         for (int r = from.row(); r <= to.row(); ++r)
                             changedRows.push_back(r + 1);
                     });
    Type(1, 4, "130"); // the last straight: only the end point moves
    EXPECT_FALSE(changedRows.empty());
    EXPECT_LE(changedRows.size(), 3u);
    for (int r : changedRows)
        EXPECT_EQ(r, 5);
    ExpectShows(LRA(), Window->Part().LRACells());
    ExpectShows(XYZ(), Window->Part().XYZCells());
}

// The messages of a calculation open the notification window: a stopped calculation and one that
// warns yet shows its points; a window closed by the user stays closed while no message comes.
TEST_F(EditRoad, CalculationMessagesOpenTheNotificationWindow)
{
    auto &notify = Control<pivora::TForm_CalcNotify>("Form_CalcNotify");
    TypeRows(kThreeBendRows);
    Control<QDoubleSpinBox>("RealEdit_OD").setValue(-1);
    Type(1, 1, "100");
    EXPECT_TRUE(notify.isVisible());
    EXPECT_EQ(notify.Lines(), QStringList{pivora::kNegativeODWarning});
    EXPECT_TRUE(XYZ().Cells(1, 2).isEmpty());
    EXPECT_EQ(Control<QLabel>("Panel_PointNumber").text(), "Points: 5");

    Control<QDoubleSpinBox>("RealEdit_OD").setValue(25);
    notify.hide();
    Type(1, 1, "100");
    EXPECT_FALSE(notify.isVisible());
    EXPECT_TRUE(notify.Lines().isEmpty());

    Control<pivora::TRadioGroup>("RadioGroup_LengthCalc1").Item(1)->click();
    Control<QDoubleSpinBox>("RealEdit_CutLength").setValue(1000);
    Window->Part().SetBendCount(2);
    Type(3, 1, "90");
    Type(4, 1, "50");
    Type(3, 2, "90");
    Type(4, 2, "50");
    Type(1, 1, "900");
    Type(1, 2, "700");
    Type(1, 3, "100");
    notify.hide(); // the half-typed part may have warned
    Type(1, 2, "950"); // nearer the end than the row before it: the straight between runs backwards
    EXPECT_TRUE(notify.isVisible());
    EXPECT_EQ(notify.Lines(), QStringList{pivora::NegativeStraightWarning(2, false)});
    EXPECT_FALSE(XYZ().Cells(1, 3).isEmpty());
    EXPECT_EQ(Control<QLabel>("Panel_PointNumber").text(), "Points: 4");
}

// Absolute lengths, cut length 1000, two 90 degree bends at radius 50: a value whose rows would
// grow beyond what a part holds is refused in every column, as a text that does not read is
// (no box). The cell shows its value before, the bend data keeps it, and the next edit
// calculates the points the grid shows.
TEST_F(EditRoad, AValueThatWouldGrowTooLargeIsRefusedInEveryColumn)
{
    const struct {
        int Col, Row;
        const char *Text;
    } cases[] = {{4, 1, "1e4931"}, {4, 1, "-1e4931"}, {3, 1, "1.1e4932"}, {2, 2, "1.1e4932"}, {1, 1, "1.1e4932"},
                 {1, 3, "-1.1e4932"}};
    Control<pivora::TRadioGroup>("RadioGroup_LengthCalc1").Item(1)->click();
    Control<QDoubleSpinBox>("RealEdit_CutLength").setValue(1000);
    TypeRows({{"900", "", "90", "50"}, {"621.46", "0", "90", "50"}, {"100", "", "", ""}});
    const pivora::TPartEditor &part = Window->Part();
    ASSERT_TRUE(part.LastCalcSucceeded());
    int length = 150;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " into " + std::to_string(c.Col) + "," + std::to_string(c.Row));
        const auto rows = testsupport::Rows(part.LRAdata());
        const QString before = LRA().Cells(c.Col, c.Row);
        // Typed as the user does: the editor, the text, Enter.
        QLineEdit *editor = OpenCellEditor(c.Col, c.Row, QString::fromLatin1(c.Text));
        ASSERT_NE(editor, nullptr);
        int validated = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&LRA(), &pivora::TCellGridWidget::CellValidate, Window.get(), [&validated] { ++validated; });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        EXPECT_TRUE(testsupport::WaitUntil([&] { return validated == 1; }));
        QObject::disconnect(counting);
        EXPECT_EQ(LRA().Cells(c.Col, c.Row), before);
        EXPECT_TRUE(Messages.Informs.isEmpty());
        EXPECT_EQ(LRA().Colors(c.Col, c.Row), kValidCellColor);
        EXPECT_EQ(testsupport::Rows(part.LRAdata()), rows);

        // The next edit calculates: the XYZ grid shows the points of the rows now held.
        Type(1, 3, QString::number(++length));
        Tick();
        EXPECT_EQ(part.LRAdata().Objects(2)->L(), length);
        platform::TMemoryGrid expected(5, 2);
        ASSERT_TRUE(pivora::CalculateXYZFromLRA(part.LRAdata(), expected, false, 178, {}));
        ASSERT_EQ(XYZ().RowCount(), expected.RowCount());
        for (int r = 1; r < expected.RowCount(); ++r)
            for (int col = 1; col <= 3; ++col)
                EXPECT_EQ(XYZ().Cells(col, r), expected.Cells(col, r)) << col << "," << r;
        EXPECT_EQ(XYZ().GridColor(), kValidCellColor);
        ExpectShowsPart();
    }
}

// A data text's diameter and cut length beyond what their edits hold come in as the edits show
// them, and so save as they are shown.
TEST_F(EditRoad, ADiameterAndCutLengthTooLargeComeInAsTheirEditsShowThem)
{
    QStringList text = Window->Part().CurrentDataText().split(QStringLiteral("\r\n"));
    text.replaceInStrings(QRegularExpression(QStringLiteral("^\\[Material OD\\]=.*")), QStringLiteral("[Material OD]=1e4931"));
    text.replaceInStrings(QRegularExpression(QStringLiteral("^\\[Cut Length\\]=.*")), QStringLiteral("[Cut Length]=-1e4931"));
    Window->Part().LoadDataText(text);
    auto &od = Control<QDoubleSpinBox>("RealEdit_OD");
    auto &cut = Control<QDoubleSpinBox>("RealEdit_CutLength");
    EXPECT_EQ(od.value(), 1e12);
    EXPECT_EQ(cut.value(), -1e12);
    EXPECT_EQ(static_cast<double>(Window->Part().OutsideDiameter()), od.value());
    EXPECT_EQ(static_cast<double>(Window->Part().CutLength()), cut.value());
    const QString saved = Window->Part().CurrentDataText();
    EXPECT_TRUE(saved.contains("[Material OD]=1000000000000.00\r\n"));
    EXPECT_TRUE(saved.contains("[Cut Length]=-1000000000000.00\r\n"));
}

TEST_F(EditRoad, UsePreviousValueFillsTheCurrentCellAndMovesOn)
{
    TypeRows(kThreeBendRows);
    auto &previous = Control<QToolButton>("SpeedButton_PrevValue");
    Type(4, 2, "70");
    LRA().SetCurrentGridCell(4, 2);
    previous.click();
    EXPECT_EQ(LRA().Cells(4, 2), "50");
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->CLR(), 50);
    EXPECT_EQ(LRA().CurrentGridRow(), 3);
    // From the last row of the last column it wraps to row 1 of column 1.
    LRA().SetCurrentGridCell(4, 4);
    previous.click();
    EXPECT_EQ(LRA().CurrentGridRow(), 1);
    EXPECT_EQ(LRA().CurrentGridCol(), 1);
    // Row 1 has nothing above it: nothing happens.
    previous.click();
    EXPECT_EQ(LRA().CurrentGridRow(), 1);
}

// The button takes no focus from an open cell editor: the editor closes with the button's move,
// which takes the current cell one row down, not two.
TEST_F(EditRoad, UsePreviousValueWithAnOpenEditorMovesOneRowDown)
{
    TypeRows(kThreeBendRows);
    ASSERT_NE(OpenCellEditor(1, 2, "300"), nullptr);
    Control<QToolButton>("SpeedButton_PrevValue").click();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(LRA().CurrentGridRow(), 3);
    EXPECT_EQ(LRA().Cells(1, 2), "100");
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 100);
    ExpectShowsPart();
}

TEST_F(EditRoad, LockGridStopsEditing)
{
    Control<QCheckBox>("CheckBox_LockLRA").click();
    EXPECT_EQ(LRA().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(Control<QToolButton>("SpeedButton_ClearLRA").isEnabled());
    EXPECT_FALSE(Control<QToolButton>("SpeedButton_PrevValue").isEnabled());
    Control<QCheckBox>("CheckBox_LockLRA").click();
    EXPECT_NE(LRA().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(Control<QToolButton>("SpeedButton_ClearLRA").isEnabled());
}

} // namespace
