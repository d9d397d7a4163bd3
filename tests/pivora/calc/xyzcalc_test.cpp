/*
 * Tests CalculateXYZFromLRA. It splits bends at or above the split angle, calculates one point per
 * corner and writes X, Y, Z and the corner radius as text into a cell grid. Warnings go to a memo,
 * and the work is bracketed by a busy indicator. The CalcTest fixture wires these through
 * TCalcSeams: the outside diameter reads the fixture's od, so a test can change it before Run, and
 * lengths print at four decimals under the C locale. Tests fill rows with SetRows, call Run and
 * read cells as text or, through Cell, as numbers. SplitLargeBends, ClampSplitAngle,
 * FillXYZGridCells and the capacity and overflow limits are also checked directly.
 */
#include "pivora/calc/xyzcalc.h"
#include "platform/numberreaders.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <random>

using namespace pivora;

namespace {

struct Row {
    long double l, r, a, clr;
};

class CalcTest : public ::testing::Test {
protected:
    // depth rises on BeginBusy and falls on EndBusy, and begun counts the begins. A run that stops
    // early must still end with one begin and a depth of 0.
    class CountingBusy final : public platform::IBusyIndicator {
    public:
        void BeginBusy() override { ++depth, ++begun; }
        void EndBusy() override { --depth; }
        int depth = 0;
        int begun = 0;
    };

    CalcTest()
    {
        // Captures this and reads od at each call, so a value set after construction still reaches
        // the calculation.
        seams.OutsideDiameter = [this] { return od; };
        seams.LengthFormat = [] { return QStringLiteral("0.0000"); };
        seams.Memo = &memo;
        seams.Busy = &busy;
    }

    void SetRows(std::initializer_list<Row> rows)
    {
        data.Clear();
        for (const Row &r : rows) {
            TLRA *row = data.Objects(data.Add());
            row->SetL(r.l);
            row->SetR(r.r);
            row->SetA(r.a);
            row->SetCLR(r.clr);
        }
    }

    // By default there is no Z negation and the split angle is 178.
    bool Run(bool negate = false, long double split = 178) { return CalculateXYZFromLRA(data, grid, negate, split, seams); }

    // Records a failure and returns 0 when a cell's text does not read as a number.
    double Cell(int col, int row) const
    {
        long double v = 0;
        EXPECT_TRUE(platform::TryReadFloat(grid.Cells(col, row), v)) << grid.Cells(col, row).toStdString();
        return static_cast<double>(v);
    }

    // Declared first so that the C locale is set before the other members are built and restored
    // only after they are gone.
    testsupport::TScopedDefaultLocale c{testsupport::CLocale()};
    TLRAList data;
    platform::TMemoryGrid grid{5, 2};
    TLinesMemo memo;
    CountingBusy busy;
    TCalcSeams seams;
    long double od = 25;
};

// The grid holds a title row plus three points. The corner lies at 100 + 10 = 110, since a 90
// degree bend of radius 10 sets back 10, and the last point is at y 10 + 50 = 60. The radius goes
// only into the corner row.
TEST_F(CalcTest, TwoRowsGiveThreePointsWithTheRadiusOnTheCorner)
{
    SetRows({{100, 0, 90, 10}, {50, 0, 0, 0}});
    grid.SetCells(4, 1, QStringLiteral("keep"));
    ASSERT_TRUE(Run());
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 1), "0.0000");
    EXPECT_EQ(grid.Cells(1, 2), "110.0000");
    EXPECT_EQ(grid.Cells(2, 2), "0.0000");
    EXPECT_EQ(grid.Cells(4, 2), "10.0000");
    EXPECT_EQ(grid.Cells(1, 3), "110.0000");
    EXPECT_EQ(grid.Cells(2, 3), "60.0000");
    EXPECT_EQ(grid.Cells(4, 1), "keep"); // the first and last rows' radius cells are not touched
    EXPECT_EQ(grid.Cells(4, 3), "");
    EXPECT_TRUE(memo.Lines().isEmpty());
}

// A single straight gives a title row and two points, with no radius written.
TEST_F(CalcTest, OneRowIsAStraight)
{
    SetRows({{250, 0, 0, 0}});
    ASSERT_TRUE(Run());
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 2), "250.0000");
    EXPECT_EQ(grid.Cells(4, 2), "");
}

// An empty list still writes the origin, giving two rows.
TEST_F(CalcTest, EmptyListGivesTheOrigin)
{
    ASSERT_TRUE(Run());
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 1), "0.0000");
}

// Changing the first row's rotation and the last row's rotation, bend and radius leaves every cell
// as it was, so the calculation reads none of them. Three 90 degree corners with a rotation of 90
// end at (100, 100, 100).
TEST_F(CalcTest, UnusedCellsHaveNoEffect)
{
    SetRows({{100, 0, 90, 0}, {100, 90, 90, 0}, {100, 0, 0, 0}});
    ASSERT_TRUE(Run());
    const platform::TMemoryGrid before = grid;
    SetRows({{100, 77, 90, 0}, {100, 90, 90, 0}, {100, 55, 33, 44}});
    ASSERT_TRUE(Run());
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(grid.Cells(c, r), before.Cells(c, r)) << c << "," << r;
    EXPECT_EQ(grid.Cells(1, 4), "100.0000");
    EXPECT_EQ(grid.Cells(2, 4), "100.0000");
    EXPECT_EQ(grid.Cells(3, 4), "100.0000");
}

// A bend exactly at the split angle is split and adds a point (5 rows); at 177.99 it is not split
// (4 rows).
TEST_F(CalcTest, BendAtTheSplitAngleIsSplitOneBelowIsNot)
{
    SetRows({{100, 0, 178, 0}, {100, 0, 0, 0}});
    ASSERT_TRUE(Run());
    EXPECT_EQ(grid.RowCount(), 5);
    SetRows({{100, 0, 177.99L, 0}, {100, 0, 0, 0}});
    ASSERT_TRUE(Run());
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST_F(CalcTest, HalfTurnSplitsIntoTwoQuarterTurnsJoinedByTheShortStraight)
{
    SetRows({{100, 0, 180, 20}, {100, 0, 0, 0}});
    ASSERT_TRUE(Run());
    ASSERT_EQ(grid.RowCount(), 5); // 2 rows + 1 split: 2 bends, 4 points
    // Two 90 degree corners of radius 20, 0.0001 apart after their setbacks of 20.
    EXPECT_EQ(grid.Cells(4, 2), "20.0000");
    EXPECT_EQ(grid.Cells(4, 3), "20.0000");
    const long double sb = 20 * std::tan(45 * (3.141592654L / 180));
    EXPECT_NEAR(Cell(1, 2), static_cast<double>(100 + sb), 1e-4);
    EXPECT_NEAR(Cell(1, 3), static_cast<double>(100 + sb), 1e-4);
    EXPECT_NEAR(Cell(2, 3), static_cast<double>(sb + 0.0001L + sb), 1e-4);
    // The tube comes back parallel to the first straight, 40.0001 above it.
    EXPECT_NEAR(Cell(1, 4), 0.0, 1e-4);
    EXPECT_NEAR(Cell(2, 4), static_cast<double>(2 * sb + 0.0001L), 1e-4);
}

TEST_F(CalcTest, SplitLargeBendsHalvesUntilBelowTheSplitAngle)
{
    int bends = 1;
    std::vector<long double> L{10, 20}, CLR{5}, A{359}, R{};
    // 359 halves to 179.5, which is still at least 178, and halves again to 89.75, giving four
    // pieces. Three straights of 0.0001 go between them, each piece copies the radius, and the new
    // rotations are 0. The bend count is updated in place.
    ASSERT_TRUE(SplitLargeBends(bends, L, CLR, A, R, 178));
    EXPECT_EQ(bends, 4);
    EXPECT_EQ(A, (std::vector<long double>{89.75L, 89.75L, 89.75L, 89.75L}));
    EXPECT_EQ(L, (std::vector<long double>{10, 0.0001L, 0.0001L, 0.0001L, 20}));
    EXPECT_EQ(CLR, (std::vector<long double>{5, 5, 5, 5}));
    EXPECT_EQ(R, (std::vector<long double>{0, 0, 0}));

    // Rotations stay with the bends they belong to; negative angles are never split.
    bends = 2;
    L = {1, 2, 3};
    CLR = {7, 8};
    A = {-200, 180};
    R = {45};
    // The -200 bend stays whole. The 180 bend becomes two 90s, with a 0.0001 straight inserted
    // after its own straight, a rotation of 0 appended after the 45, and its radius of 8 copied.
    ASSERT_TRUE(SplitLargeBends(bends, L, CLR, A, R, 178));
    EXPECT_EQ(A, (std::vector<long double>{-200, 90, 90}));
    EXPECT_EQ(L, (std::vector<long double>{1, 2, 0.0001L, 3}));
    EXPECT_EQ(R, (std::vector<long double>{45, 0}));
    EXPECT_EQ(CLR, (std::vector<long double>{7, 8, 8}));
}

TEST_F(CalcTest, ClockwiseNegationMirrorsZ)
{
    SetRows({{100, 0, 90, 10}, {100, 35, 60, 10}, {100, -120, 45, 5}, {80, 0, 0, 0}});
    ASSERT_TRUE(Run(false));
    const platform::TMemoryGrid ccw = grid;
    ASSERT_TRUE(Run(true));
    ASSERT_EQ(grid.RowCount(), ccw.RowCount());
    // Requiring some nonzero Z keeps the check from passing on an all-flat part where -0 equals 0.
    bool anyZ = false;
    for (int r = 1; r < grid.RowCount(); ++r) {
        EXPECT_EQ(grid.Cells(1, r), ccw.Cells(1, r));
        EXPECT_EQ(grid.Cells(2, r), ccw.Cells(2, r));
        long double zc = 0, zw = 0;
        ASSERT_TRUE(platform::TryReadFloat(ccw.Cells(3, r), zc));
        ASSERT_TRUE(platform::TryReadFloat(grid.Cells(3, r), zw));
        EXPECT_EQ(zw, -zc) << r;
        anyZ = anyZ || zc != 0;
    }
    EXPECT_TRUE(anyZ);
}

TEST_F(CalcTest, NegativeOutsideDiameterWarnsAndEmptiesTheGrid)
{
    // With a negative diameter the run fails with one warning and still sizes the grid to its
    // split count (2 rows + 1 split = 4 points + title = 5), blanking columns 1 to 3, "old"
    // included.
    od = -1;
    SetRows({{100, 0, 180, 0}, {100, 0, 0, 0}});
    grid.SetRowCount(9);
    grid.SetCells(1, 1, QStringLiteral("old"));
    EXPECT_FALSE(Run());
    EXPECT_EQ(memo.Lines(), QStringList{QStringLiteral("Warning: OD value is negative - change to positive")});
    ASSERT_EQ(grid.RowCount(), 5); // split bends counted
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(grid.Cells(c, r), "");
    EXPECT_EQ(busy.depth, 0);
    EXPECT_EQ(busy.begun, 1);

    // A diameter of 0 is accepted, and the memo starts empty again.
    od = 0;
    EXPECT_TRUE(Run());
    EXPECT_TRUE(memo.Lines().isEmpty()); // the memo holds the last run only
}

TEST_F(CalcTest, NegativeStraightsAreNamedAndThePointsStillCalculated)
{
    // The middle straight runs backwards: the warning names its row, the points are still written.
    SetRows({{100, 0, 90, 10}, {-50, 90, 90, 10}, {100, 0, 0, 0}});
    EXPECT_FALSE(Run());
    // Rows are numbered from 1; the second argument marks the last row, whose warning names it
    // "row LL".
    EXPECT_EQ(memo.Lines(), QStringList{NegativeStraightWarning(2, false)});
    EXPECT_EQ(memo.Lines().front(),
              "Warning: the straight length of row 2 is negative - check the order of the lengths");
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_DOUBLE_EQ(Cell(1, 2), 110);
    EXPECT_DOUBLE_EQ(Cell(2, 3), -30); // 10 + (-50) + 10 along Y
    EXPECT_DOUBLE_EQ(Cell(4, 3), 10);

    // Each negative straight gets its line; the last row is named as the grid names it.
    SetRows({{-1, 0, 90, 10}, {50, 0, 90, 10}, {-2, 0, 0, 0}});
    EXPECT_FALSE(Run());
    EXPECT_EQ(memo.Lines(), QStringList({NegativeStraightWarning(1, false), NegativeStraightWarning(3, true)}));
    EXPECT_TRUE(memo.Lines().back().contains("row LL"));
    EXPECT_FALSE(grid.Cells(1, 4).isEmpty());

    // Zero-length straights raise no warning.
    SetRows({{0, 0, 90, 10}, {0, 0, 0, 0}});
    EXPECT_TRUE(Run()); // zero lengths calculate like any others
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST_F(CalcTest, DataBeyondCapacityIsRefusedNeverOverrun)
{
    // Fills rows with straights of 10 at one bend angle; rotations and radii keep the row
    // defaults.
    const auto fill = [&](int rows, long double angle) {
        data.Clear();
        data.SetObjectCount(rows);
        for (int i = 0; i < rows; ++i) {
            data.Objects(i)->SetL(10);
            data.Objects(i)->SetA(angle);
        }
    };

    // 101 rows make 100 bends and fit: a title plus 102 points gives 103 rows.
    fill(101, 90);
    EXPECT_TRUE(Run());
    EXPECT_EQ(grid.RowCount(), 103);

    // 102 rows are refused, yet the grid is still sized (102 + 2 = 104) and left blank.
    fill(102, 90);
    EXPECT_FALSE(Run());
    EXPECT_EQ(memo.Lines(), QStringList{kTooManyRowsWarning});
    EXPECT_EQ(grid.RowCount(), 104);
    EXPECT_EQ(grid.Cells(1, 1), "");

    fill(51, 179); // 50 bends, each split once: exactly 100
    EXPECT_TRUE(Run());
    EXPECT_EQ(grid.RowCount(), 103);

    fill(52, 179); // 51 bends would become 102
    EXPECT_FALSE(Run());
    EXPECT_EQ(memo.Lines(), QStringList{kTooManySplitBendsWarning});
    // This refusal sizes the grid before splitting: 52 rows + 2 = 54.
    EXPECT_EQ(grid.RowCount(), 54);

    // A split angle of 1 turns one 90 degree bend into 128 pieces: refused, not looped forever.
    SetRows({{10, 0, 90, 0}, {10, 0, 0, 0}});
    EXPECT_FALSE(Run(false, 1));
    // An infinite angle cannot halve forever either.
    SetRows({{10, 0, std::numeric_limits<long double>::infinity(), 0}, {10, 0, 0, 0}});
    EXPECT_FALSE(Run());
    EXPECT_EQ(busy.depth, 0);
}

TEST_F(CalcTest, SplitAngleIsKeptBetween1And179)
{
    // Below 1 gives 1, above 179 gives 179, and NaN falls back to 178.
    EXPECT_EQ(ClampSplitAngle(0), 1);
    EXPECT_EQ(ClampSplitAngle(-5), 1);
    EXPECT_EQ(ClampSplitAngle(500), 179);
    EXPECT_EQ(ClampSplitAngle(std::numeric_limits<long double>::quiet_NaN()), 178);
    EXPECT_EQ(ClampSplitAngle(90), 90);

    // A split angle of 200 would let a 180 degree bend reach the setback sentinel: clamped, it splits.
    SetRows({{100, 0, 180, 10}, {100, 0, 0, 0}});
    // 200 clamps to 179, so the 180 degree bend still splits into two, giving 5 rows.
    ASSERT_TRUE(Run(false, 200));
    EXPECT_EQ(grid.RowCount(), 5);
}

TEST_F(CalcTest, FillXYZGridCellsLeavesTitlesAndEndRadiusCells)
{
    // In a grid of 4 rows, rows 1 to 3 are points; only the inner point, row 2, gets a radius.
    // Column 0 and the title row are not written.
    platform::TMemoryGrid g(5, 4);
    FillXYZGridCells(g, QStringLiteral("-"));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.Cells(c, 0), "");
    EXPECT_EQ(g.Cells(0, 1), "");
    EXPECT_EQ(g.Cells(1, 1), "-");
    EXPECT_EQ(g.Cells(3, 3), "-");
    EXPECT_EQ(g.Cells(4, 1), "");
    EXPECT_EQ(g.Cells(4, 2), "-");
    EXPECT_EQ(g.Cells(4, 3), "");
}

TEST_F(CalcTest, EachDataCellIsWrittenOnceWithItsPoint)
{
    // A grid that counts the writes of every cell.
    class TCountingGrid final : public platform::ICellGrid {
    public:
        int RowCount() const override { return F_Grid.RowCount(); }
        void SetRowCount(int rows) override { F_Grid.SetRowCount(rows); }
        int ColCount() const override { return F_Grid.ColCount(); }
        QString Cells(int col, int row) const override { return F_Grid.Cells(col, row); }
        void SetCells(int col, int row, const QString &text) override
        {
            ++Writes[{col, row}];
            F_Grid.SetCells(col, row, text);
        }
        QColor Colors(int col, int row) const override { return F_Grid.Colors(col, row); }
        void SetColors(int col, int row, const QColor &color) override { F_Grid.SetColors(col, row, color); }
        std::map<std::pair<int, int>, int> Writes;

    private:
        platform::TMemoryGrid F_Grid{5, 2};
    } counting;
    SetRows({{100, 0, 90, 10}, {100, 35, 60, 10}, {80, 0, 0, 0}});
    ASSERT_TRUE(CalculateXYZFromLRA(data, counting, false, 178, seams));
    ASSERT_EQ(counting.RowCount(), 5);
    for (const auto &[cell, writes] : counting.Writes)
        EXPECT_EQ(writes, 1) << cell.first << "," << cell.second;
    // Four points with three coordinates each, plus radii for the two inner corners, make 14
    // cells. Each is written once, so no cell is blanked first and no title or end-radius cell is
    // touched.
    EXPECT_EQ(counting.Writes.size(), 4u * 3u + 2u);
    EXPECT_EQ(counting.Cells(4, 3), "10.0000");
}

TEST_F(CalcTest, GridNumbersUseTheLocaleSeparator)
{
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    SetRows({{100.5L, 0, 90, 0}, {50, 0, 0, 0}});
    ASSERT_TRUE(Run());
    EXPECT_EQ(grid.Cells(1, 2), "100,5000");
}

// Rows held at every split are held by the calculation at any split angle, turned either way;
// rows whose calculation overflows at some split angle or direction are not. Near the limit of
// the number type, straights each way and wide bends of large radii, drawn from a fixed seed.
TEST_F(CalcTest, RowsHeldAtEverySplitCalculateAtEverySplitAngle)
{
    // Seed 5 draws the same rows on every run. Sizes near the top of long double's range, a
    // quarter of the straights negative and radii cut by 1e3 half the time push the calculation to
    // its overflow edge.
    std::mt19937 draw(5);
    const long double sizes[] = {1e4932L, 9e4931L, 7e4931L, 5e4931L, 1e4931L, 3e4930L, 1e4900L, 100, 0};
    const long double angles[] = {0, 45, 90, 170, 178, 178.5L, 178.9L, 179, 200, 357, 435, 720};
    const long double splits[] = {1, 10, 45, 90, 135, 170, 178, 178.75L, 179};
    const auto pick = [&](auto &values) { return values[draw() % std::size(values)]; };
    int held = 0, refusedOnlyHere = 0;
    for (int i = 0; i < 3000; ++i) {
        data.Clear();
        const int rows = 2 + static_cast<int>(draw() % 4);
        for (int k = 0; k < rows; ++k) {
            TLRA *row = data.Objects(data.Add());
            row->SetL(pick(sizes) * (draw() % 4 == 0 ? -1 : 1));
            row->SetR(static_cast<long double>(draw() % 360));
            row->SetA(pick(angles));
            row->SetCLR(pick(sizes) / (draw() % 2 ? 1 : 1e3L));
        }
        bool overflows = false;
        for (const long double split : splits)
            for (const bool negate : {false, true})
                overflows = overflows || CalculateXYZPoints(data, negate, split, TCalcSeams()).TooLarge;
        const bool heldEverywhere = PointsHeldAtEverySplit(data);
        // Rows that PointsHeldAtEverySplit accepts must never overflow under any split angle or
        // direction tried.
        ASSERT_FALSE(heldEverywhere && overflows) << "rows drawn " << i;
        held += heldEverywhere;
        refusedOnlyHere += !heldEverywhere && !overflows;
    }
    // Both kinds come up; rows refused although no split angle tried overflows are the bound's
    // margin (straights that cancel each other), a minority.
    EXPECT_GT(held, 300);
    EXPECT_LT(refusedOnlyHere, held);
}

} // namespace
