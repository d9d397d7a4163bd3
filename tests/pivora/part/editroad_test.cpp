// The road of a cell edit in the part: validation colours, storing, recalculation of the XYZ
// texts, the maintenance tick's stale state, titles, dashes, the number forms of the cells and the
// messages of the calculation.
#include "parttesthelpers.h"

#include "pivora/calc/xyzcalc.h"
#include "pivora/part/lrarows.h"

using pivora::kDashText;
using pivora::kInvalidCellColor;
using pivora::kValidCellColor;
using testsupport::kThreeBendRows;
using testsupport::TPartFixture;

namespace {

using EditRoad = TPartFixture;

TEST_F(EditRoad, TypedRowsGiveTheCalculatedPoints)
{
    TypeRows(kThreeBendRows);
    ASSERT_EQ(Part.LRAdata().ObjectCount(), 4);
    EXPECT_EQ(Part.LRAdata().Objects(1)->R(), 45);
    EXPECT_EQ(Part.LRAdata().Objects(2)->CLR(), 40);

    // The texts are what the calculation driver writes for the same internal rows.
    platform::TMemoryGrid expected(5, 2);
    ASSERT_TRUE(pivora::CalculateXYZFromLRA(Part.LRAdata(), expected, false, 178, {}));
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

    EXPECT_EQ(Part.PointCount(), 5);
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
    // A new part's texts are filled by the first refresh, as a view does when it first shows.
    Part.Refresh();
    ASSERT_EQ(LRA().RowCount(), 3);
    EXPECT_EQ(LRA().Cells(0, 1), "  1");
    EXPECT_EQ(LRA().Cells(0, 2), "  LL");
    EXPECT_EQ(LRA().Cells(2, 1), kDashText);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(LRA().Cells(c, 2), kDashText);
    EXPECT_EQ(LRA().Cells(1, 0), "Length");
    EXPECT_EQ(LRA().Cells(4, 0), "Radius");
    EXPECT_EQ(Part.LRAdata().Bends(), 1);
}

TEST_F(EditRoad, UnreadableCellMakesTheXYZTextsStaleUntilMended)
{
    TypeRows(kThreeBendRows);
    const QString before = XYZ().Cells(1, 3);
    const long double length = Part.LRAdata().Objects(1)->L();

    Type(1, 2, "2x0");
    EXPECT_EQ(LRA().Colors(1, 2), kInvalidCellColor);
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), length);
    EXPECT_EQ(XYZ().Cells(1, 3), before);
    EXPECT_GT(Part.CountInvalidLRACells(), 0);

    Tick();
    EXPECT_TRUE(Part.XYZStale());
    for (int r = 1; r < XYZ().RowCount(); ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(XYZ().Cells(c, r).isEmpty());

    Type(1, 2, "250");
    EXPECT_EQ(LRA().Colors(1, 2), kValidCellColor);
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 250);
    EXPECT_EQ(XYZ().Cells(2, 3), "350.00");
    Tick();
    EXPECT_FALSE(Part.XYZStale());
}

TEST_F(EditRoad, NegativeLengthCountsAsInvalidThoughColouredWhite)
{
    TypeRows(kThreeBendRows);
    const QString before = XYZ().Cells(2, 3);
    Type(1, 2, "-5");
    EXPECT_EQ(LRA().Colors(1, 2), kValidCellColor);
    EXPECT_EQ(Part.CountInvalidLRACells(), 1);
    EXPECT_EQ(XYZ().Cells(2, 3), before);
}

TEST_F(EditRoad, FractionIsStoredAsItsValueAndKeepsItsText)
{
    Type(1, 1, "12-1/2");
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 12.5L);
    EXPECT_EQ(LRA().Cells(1, 1), "12-1/2");
    EXPECT_EQ(LRA().Colors(1, 1), kValidCellColor);
}

TEST_F(EditRoad, RotationWithDegreeMarkersIsRedThenRewrittenInDegrees)
{
    TypeRows(kThreeBendRows);
    Type(2, 2, "90d30'");
    EXPECT_EQ(LRA().Colors(2, 2), kInvalidCellColor);
    Type(1, 1, "100");
    EXPECT_EQ(LRA().Cells(2, 2), "90.50");
    EXPECT_EQ(LRA().Colors(2, 2), kValidCellColor);
    EXPECT_EQ(Part.LRAdata().Objects(1)->R(), 90.5L);
}

TEST_F(EditRoad, GermanLocaleShowsCommaAndReadsEitherSeparator)
{
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TypeRows(kThreeBendRows);
    EXPECT_EQ(LRA().Cells(3, 1), "90,00");
    EXPECT_EQ(XYZ().Cells(1, 2), "150,00");
    Type(1, 1, "100,5");
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 100.5L);
    Type(1, 1, "100.25");
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 100.25L);
    EXPECT_EQ(XYZ().Cells(1, 2), "150,25");
    EXPECT_EQ(Part.CountInvalidLRACells(), 0);
}

// A dash cell is never checked, so never marked: not when a paste leaves it empty, not when
// letters are typed into it, and no mark stays once the dashes are back.
TEST_F(EditRoad, DashCellsAreNeverMarked)
{
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    const auto expectNoMark = [this](const char *when) {
        SCOPED_TRACE(when);
        const int rc = LRA().RowCount();
        for (int r = 1; r < rc; ++r) {
            for (int c = 1; c <= 4; ++c) {
                if (pivora::IsLRADashCell(c, r, rc)) {
                    EXPECT_NE(LRA().Colors(c, r), kInvalidCellColor) << "dash cell " << c << "," << r;
                }
            }
        }
        EXPECT_EQ(Part.CountInvalidLRACells(), 0);
    };
    TypeRows(kThreeBendRows);
    // An empty first rotation in the pasted row.
    EXPECT_TRUE(Part.PasteLRA("90,5\t\t90\t76,2", 1, 1));
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 90.5L);
    EXPECT_EQ(Part.LRAdata().Objects(0)->CLR(), 76.2L);
    expectNoMark("after the paste");
    Part.RestoreLRADashes();
    EXPECT_EQ(LRA().Cells(2, 1), kDashText);
    expectNoMark("with the dashes back");
    Type(1, 2, "120");
    Tick();
    expectNoMark("after a valid edit");
    EXPECT_FALSE(Part.XYZStale());

    // Letters typed or pasted over the dashes of the first and last rows.
    Type(2, 1, "abc");
    Type(3, 4, "x");
    EXPECT_TRUE(Part.PasteLRA("1\tq\tw", 2, 4));
    expectNoMark("with letters in the dash cells");
    Part.RestoreLRADashes();
    Type(1, 2, "130");
    Tick();
    expectNoMark("after the dashes came back and a valid edit");
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 130);

    // A marked cell of a row that becomes the last one.
    Type(3, 3, "abc");
    EXPECT_EQ(LRA().Colors(3, 3), kInvalidCellColor);
    Part.DeleteRows(4, 4, 4);
    ASSERT_EQ(LRA().RowCount(), 4);
    expectNoMark("after the rows below it went");
}

// A commit for a cell that is no value cell of the part (a title, or a row that went away while
// an editor's commit was on its way) writes nothing, calculates nothing and tells no view.
TEST_F(EditRoad, ACommitOutsideTheValueCellsChangesNothing)
{
    TypeRows(kThreeBendRows);
    Part.SetBendCount(1); // rows 3 and 4 go
    const QString text = Part.CurrentDataText();
    const QString titles = LRA().Cells(0, 1) + LRA().Cells(1, 0);
    RecordChanges();
    const struct {
        int col, row;
    } cells[] = {{1, 3}, {4, 4}, {1, 7}, {0, 1}, {1, 0}, {5, 1}, {-1, 1}, {1, -1}};
    for (const auto &[col, row] : cells)
        for (const QString typed : {"55", "x"})
            Part.EditLRACell(col, row, typed);
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(Part.CurrentDataText(), text);
    EXPECT_EQ(LRA().RowCount(), 3);
    EXPECT_EQ(LRA().Cells(0, 1) + LRA().Cells(1, 0), titles);
    EXPECT_EQ(Part.LRAdata().SingleObject()->L(), 0);
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 2);
}

// A view whose cell editor commits while the road still runs (an editor losing its focus to the
// refresh) hands over its text a second time: the text stands in the cell, the road runs once.
TEST_F(EditRoad, ACommitWhileTheRoadRunsKeepsItsTextAndIsNotValidatedAgain)
{
    TypeRows(kThreeBendRows);
    int edits = 0;
    QObject::connect(&Part, &pivora::TPartEditor::Changed, [this, &edits] {
        if (edits++ == 0)
            Type(4, 2, "70");
    });
    Type(1, 2, "300");
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 300);
    EXPECT_EQ(LRA().Cells(4, 2), "70");
    EXPECT_EQ(Part.LRAdata().Objects(1)->CLR(), 50);
    EXPECT_EQ(Part.CountInvalidLRACells(), 0);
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

TEST_F(EditRoad, NegativeDiameterStopsTheCalculationWithItsWarning)
{
    TypeRows(kThreeBendRows);
    Part.SetOutsideDiameter(-1);
    Type(1, 1, "100");
    EXPECT_FALSE(Part.LastCalcSucceeded());
    EXPECT_EQ(Part.CalcMessages(), QStringList{pivora::kNegativeODWarning});
    EXPECT_TRUE(XYZ().Cells(1, 2).isEmpty());
    EXPECT_EQ(Part.PointCount(), 5);
}

TEST_F(EditRoad, AbsoluteLengthsOutOfOrderWarnAndStillGiveThePoints)
{
    pivora::TCalcSetupData absolute;
    absolute.SetCalcSetup1(pivora::TCalcType1::ctAbsolute);
    Part.SetCalcSetupData(absolute);
    Part.EditCutLength(1000);
    Part.SetBendCount(2);
    Type(3, 1, "90");
    Type(4, 1, "50");
    Type(3, 2, "90");
    Type(4, 2, "50");
    Type(1, 1, "900");
    Type(1, 2, "700");
    Type(1, 3, "100");
    Type(1, 2, "700");
    EXPECT_TRUE(Part.LastCalcSucceeded());
    EXPECT_TRUE(Part.CalcMessages().isEmpty());
    Type(1, 2, "950"); // nearer the end than the row before it: the straight between runs backwards
    EXPECT_LT(Part.LRAdata().Objects(1)->L(), 0);
    EXPECT_FALSE(Part.LastCalcSucceeded());
    EXPECT_EQ(Part.CalcMessages(), QStringList{pivora::NegativeStraightWarning(2, false)});
    EXPECT_FALSE(XYZ().Cells(1, 3).isEmpty());
    EXPECT_EQ(Part.PointCount(), 4);
}

TEST_F(EditRoad, UsePreviousValueCopiesTheCellAbove)
{
    TypeRows(kThreeBendRows);
    Type(4, 2, "70");
    EXPECT_TRUE(Part.UsePreviousValue(4, 2));
    EXPECT_EQ(LRA().Cells(4, 2), "50");
    EXPECT_EQ(Part.LRAdata().Objects(1)->CLR(), 50);
    // Row 1 has nothing above it (nor has the first rotation): nothing happens.
    const QString first = LRA().Cells(1, 1);
    EXPECT_FALSE(Part.UsePreviousValue(1, 1));
    EXPECT_FALSE(Part.UsePreviousValue(2, 2));
    EXPECT_EQ(LRA().Cells(1, 1), first);
}

} // namespace
