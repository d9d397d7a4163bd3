// The road of a cell edit in the main window: validation colours, storing, recalculation of the
// XYZ grid, the maintenance tick's greying, titles, dashes and the number forms of the cells.
#include "pivora/calc/xyzcalc.h"
#include "pivora/part/lrarows.h"
#include "support/locale_guard.h"
#include "uitesthelpers.h"

#include <QLineEdit>
#include <QKeyEvent>

using pivora::kDashText;
using pivora::kInvalidCellColor;
using pivora::kStaleXYZColor;
using pivora::kValidCellColor;
using testsupport::TMainWindowFixture;

namespace {

using EditRoad = TMainWindowFixture;

// The three-bend part of the data-file example plus one bend: straights 100, 200, 150, 120.
const std::vector<std::array<QString, 4>> kPart = {{"100", "", "90", "50"},
                                                   {"200", "45", "90", "50"},
                                                   {"150", "-30", "60", "40"},
                                                   {"120", "", "", ""}};

TEST_F(EditRoad, TypedRowsGiveTheCalculatedPoints)
{
    TypeRows(kPart);
    ASSERT_EQ(Window->Part().LRAdata().ObjectCount(), 4);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->R(), 45);
    EXPECT_EQ(Window->Part().LRAdata().Objects(2)->CLR(), 40);

    // The grid holds what the calculation driver writes for the same internal rows.
    platform::TMemoryGrid expected(5, 2);
    ASSERT_TRUE(pivora::CalculateXYZFromLRA(Window->Part().LRAdata(), expected, false, 178, {}));
    ASSERT_EQ(XYZ().RowCount(), expected.RowCount());
    EXPECT_EQ(XYZ().RowCount(), 6); // title and five points
    for (int r = 1; r < expected.RowCount(); ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(XYZ().Cells(c, r), expected.Cells(c, r)) << "cell " << c << "," << r;
    // Straight along +X, the first bend turning towards +Y: setback 50 at each 90 degree bend.
    EXPECT_EQ(XYZ().Cells(1, 2), "150.00");
    EXPECT_EQ(XYZ().Cells(2, 2), "0.00");
    EXPECT_EQ(XYZ().Cells(1, 3), "150.00");
    EXPECT_EQ(XYZ().Cells(2, 3), "300.00");
    EXPECT_EQ(XYZ().Cells(4, 2), "50.00");
    EXPECT_EQ(XYZ().Cells(4, 4), "40.00");

    EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("Panel_PointNumber"))->text(), "Points: 5");
    EXPECT_EQ(XYZ().Cells(0, 1), "  1");
    EXPECT_EQ(XYZ().Cells(0, 5), "  5");
    EXPECT_EQ(XYZ().Cells(4, 1), kDashText);
    EXPECT_EQ(XYZ().Cells(4, 5), kDashText);
    EXPECT_EQ(XYZ().Cells(0, 0), "Point");
    EXPECT_EQ(XYZ().Cells(4, 0), "Radius");
    // Angle cells are rewritten with the angle mask; lengths stay as typed.
    EXPECT_EQ(LRA().Cells(3, 1), "90.00");
    EXPECT_EQ(LRA().Cells(1, 1), "100");
}

TEST_F(EditRoad, TwoRowsShowTitlesAndDashes)
{
    ASSERT_EQ(LRA().RowCount(), 3);
    EXPECT_EQ(LRA().Cells(0, 1), "  1");
    EXPECT_EQ(LRA().Cells(0, 2), "  LL");
    EXPECT_EQ(LRA().Cells(2, 1), kDashText);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(LRA().Cells(c, 2), kDashText);
    EXPECT_EQ(LRA().Cells(1, 0), "Length");
    EXPECT_EQ(LRA().Cells(4, 0), "Radius");
    EXPECT_EQ(Window->findChild<QPushButton *>(QStringLiteral("sBitBtn_SetBendCount"))->text(), "Bend Count: 1");
    // A dash cell typed over shows its dashes again once another cell is selected.
    LRA().SetCells(2, 1, "12");
    emit LRA().CellSelected(1, 1);
    EXPECT_EQ(LRA().Cells(2, 1), kDashText);
}

TEST_F(EditRoad, UnreadableCellGreysTheXYZGridUntilMended)
{
    TypeRows(kPart);
    const QString before = XYZ().Cells(1, 3);
    const long double length = Window->Part().LRAdata().Objects(1)->L();

    Type(1, 2, "2x0");
    EXPECT_EQ(LRA().Colors(1, 2), kInvalidCellColor);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), length);
    EXPECT_EQ(XYZ().Cells(1, 3), before);
    EXPECT_GT(Window->Part().CountInvalidLRACells(), 0);

    Tick();
    EXPECT_EQ(XYZ().GridColor(), kStaleXYZColor);
    for (int r = 1; r < XYZ().RowCount(); ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(XYZ().Cells(c, r).isEmpty());

    Type(1, 2, "250");
    EXPECT_EQ(LRA().Colors(1, 2), kValidCellColor);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 250);
    EXPECT_EQ(XYZ().Cells(2, 3), "350.00");
    Tick();
    EXPECT_EQ(XYZ().GridColor(), kValidCellColor);
}

TEST_F(EditRoad, NegativeLengthCountsAsInvalidThoughColouredWhite)
{
    TypeRows(kPart);
    const QString before = XYZ().Cells(2, 3);
    Type(1, 2, "-5");
    EXPECT_EQ(LRA().Colors(1, 2), kValidCellColor);
    EXPECT_EQ(Window->Part().CountInvalidLRACells(), 1);
    EXPECT_EQ(XYZ().Cells(2, 3), before);
}

TEST_F(EditRoad, FractionIsStoredAsItsValueAndKeepsItsText)
{
    Type(1, 1, "12-1/2");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 12.5L);
    EXPECT_EQ(LRA().Cells(1, 1), "12-1/2");
    EXPECT_EQ(LRA().Colors(1, 1), kValidCellColor);
}

TEST_F(EditRoad, RotationWithDegreeMarkersIsRedThenRewrittenInDegrees)
{
    TypeRows(kPart);
    Type(2, 2, "90d30'");
    EXPECT_EQ(LRA().Colors(2, 2), kInvalidCellColor);
    Type(1, 1, "100");
    EXPECT_EQ(LRA().Cells(2, 2), "90.50");
    EXPECT_EQ(LRA().Colors(2, 2), kValidCellColor);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->R(), 90.5L);
}

TEST_F(EditRoad, GermanLocaleShowsCommaAndReadsEitherSeparator)
{
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TypeRows(kPart);
    EXPECT_EQ(LRA().Cells(3, 1), "90,00");
    EXPECT_EQ(XYZ().Cells(1, 2), "150,00");
    Type(1, 1, "100,5");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 100.5L);
    Type(1, 1, "100.25");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 100.25L);
    EXPECT_EQ(XYZ().Cells(1, 2), "150,25");
    EXPECT_EQ(Window->Part().CountInvalidLRACells(), 0);
}

TEST_F(EditRoad, StoreOutsideTheListLeavesTheDefaultRow)
{
    emit LRA().CellValidate(1, 7, "55");
    EXPECT_EQ(Window->Part().LRAdata().SingleObject()->L(), 0);
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 2);
}

TEST_F(EditRoad, EnterInTheCellEditorValidatesOnceAndMovesDown)
{
    TypeRows(kPart);
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    LRA().setFocus();
    LRA().SetCurrentGridCell(1, 2);
    LRA().editItem(LRA().item(1, 0));
    auto *editor = LRA().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText("300");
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

TEST_F(EditRoad, AnEditorOpenWhileTheWindowDisablesItselfCommitsOnce)
{
    TypeRows(kPart);
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    LRA().setFocus();
    LRA().SetCurrentGridCell(4, 2);
    LRA().editItem(LRA().item(1, 3));
    auto *editor = LRA().findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setText("70");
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
    TypeRows(kPart);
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

TEST_F(EditRoad, AnEditRewritesOnlyTheXYZCellsWhoseTextChanges)
{
    TypeRows(kPart);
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
}

TEST(LRAGridCells, ReadEachCellOnceAndCountAsTheSingleCellReaders)
{
    const QString texts[] = {"100", "-5", "2x0", "12-1/2", "90d30'", "-30", "  ------", "", "1,5", "0.25", "1e3", "-0"};
    for (const QLocale &locale : {testsupport::CLocale(), testsupport::GermanLocale()}) {
        const testsupport::TScopedDefaultLocale scope(locale);
        // Six rows whose cells walk through the texts, so every text lands in every column.
        platform::TMemoryGrid grid(5, 7);
        int k = 0;
        for (int r = 1; r < 7; ++r)
            for (int c = 1; c <= 4; ++c)
                grid.SetCells(c, r, texts[k++ % std::size(texts)]);
        int expected = 0;
        long double v = 0;
        bool error = false;
        for (int r = 1; r <= 6; ++r)
            expected += int(!pivora::TryReadGridNumber(grid.Cells(1, r), v)) + int(v < 0);
        for (int r = 2; r <= 5; ++r) {
            pivora::ReadGridDegMinSec(grid.Cells(2, r), error);
            expected += int(error);
        }
        for (int r = 1; r <= 5; ++r) {
            pivora::ReadGridAngle(grid.Cells(3, r), error);
            expected += int(error);
            expected += int(!pivora::TryReadGridNumber(grid.Cells(4, r), v)) + int(v < 0);
        }
        const pivora::TLRAGridCells cells(grid);
        EXPECT_EQ(cells.InvalidCount(), expected) << locale.name().toStdString();
        EXPECT_GT(expected, 4);
        for (int r = 1; r < 7; ++r) {
            for (int c : {1, 4}) {
                pivora::TryReadGridNumber(grid.Cells(c, r), v);
                EXPECT_EQ(cells.Number(c, r), v) << c << "," << r;
            }
            for (int c : {2, 3}) {
                bool cellError = false;
                const long double a = pivora::ReadGridDegMinSec(grid.Cells(c, r), error);
                EXPECT_EQ(cells.Angle(c, r, cellError), a) << c << "," << r;
                EXPECT_EQ(cellError, error) << c << "," << r;
            }
        }
        EXPECT_EQ(cells.Number(1, 7), 0); // outside the grid
    }
}

TEST_F(EditRoad, NegativeDiameterOpensTheNotification)
{
    TypeRows(kPart);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setValue(-1);
    Type(1, 1, "100");
    EXPECT_TRUE(Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->isVisible());
    EXPECT_EQ(Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->Lines(), QStringList{pivora::kNegativeODWarning});
    EXPECT_TRUE(XYZ().Cells(1, 2).isEmpty());
    EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("Panel_PointNumber"))->text(), "Points: 5");
}

TEST_F(EditRoad, AbsoluteLengthsOutOfOrderWarnAndStillShowThePoints)
{
    Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_LengthCalc1"))->Item(1)->click();
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1000);
    Window->Part().SetBendCount(2);
    Type(3, 1, "90");
    Type(4, 1, "50");
    Type(3, 2, "90");
    Type(4, 2, "50");
    Type(1, 1, "900");
    Type(1, 2, "700");
    Type(1, 3, "100");
    Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->hide(); // the half-typed part may have warned
    Type(1, 2, "700");
    EXPECT_FALSE(Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->isVisible());
    EXPECT_TRUE(Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->Lines().isEmpty());
    Type(1, 2, "950"); // nearer the end than the row before it: the straight between runs backwards
    EXPECT_LT(Window->Part().LRAdata().Objects(1)->L(), 0);
    EXPECT_TRUE(Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->isVisible());
    EXPECT_EQ(Window->findChild<pivora::TForm_CalcNotify *>(QStringLiteral("Form_CalcNotify"))->Lines(), QStringList{pivora::NegativeStraightWarning(2, false)});
    EXPECT_FALSE(XYZ().Cells(1, 3).isEmpty());
    EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("Panel_PointNumber"))->text(), "Points: 4");
}

TEST_F(EditRoad, UsePreviousValueCopiesTheCellAboveAndAdvances)
{
    TypeRows(kPart);
    LRA().SetCurrentGridCell(4, 2);
    Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_PrevValue"))->click();
    EXPECT_EQ(LRA().Cells(4, 2), "50");
    EXPECT_EQ(LRA().CurrentGridRow(), 3);
    // From the last row of the last column it wraps to row 1 of column 1.
    LRA().SetCurrentGridCell(4, 4);
    Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_PrevValue"))->click();
    EXPECT_EQ(LRA().CurrentGridRow(), 1);
    EXPECT_EQ(LRA().CurrentGridCol(), 1);
    // Row 1 has nothing above it: nothing happens.
    Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_PrevValue"))->click();
    EXPECT_EQ(LRA().CurrentGridRow(), 1);
}

TEST_F(EditRoad, LockGridStopsEditing)
{
    Window->findChild<QCheckBox *>(QStringLiteral("CheckBox_LockLRA"))->click();
    EXPECT_EQ(LRA().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_ClearLRA"))->isEnabled());
    EXPECT_FALSE(Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_PrevValue"))->isEnabled());
    Window->findChild<QCheckBox *>(QStringLiteral("CheckBox_LockLRA"))->click();
    EXPECT_NE(LRA().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_ClearLRA"))->isEnabled());
}

} // namespace
