// The XYZ-to-bender calculation engine and the tube shape data that drives it.
#include "lumetra/tube/fenwrightengine.h"
#include "lumetra/tube/tubeshape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumetra {
namespace {

// Results are stored in single precision.
constexpr double kLenTol = 1e-4;
constexpr double kAngTol = 1e-4;

// One input point. r is the bend radius set on that row; it is left at 0 for the two end points.
struct Pt {
    double x, y, z, r = 0;
};

// Loads the points (with the radius of each inner point), calculates and stores the FRB rows.
void Convert(TqzvglTubeShapeData &shape, const std::vector<Pt> &points)
{
    // The row list is sized first so that Objects(i) returns an existing row for every index
    // filled below.
    shape.XYZRows().SetObjectCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        TqzvglXYZDataRow *row = shape.XYZRows().Objects(static_cast<int>(i));
        row->SetX(points[i].x);
        row->SetY(points[i].y);
        row->SetZ(points[i].z);
        row->SetRadius(points[i].r);
    }
    // The order matters: the rows go into the engine, the engine calculates, and only then are its
    // results written out as FRB rows, which are what the tests read back.
    shape.LoadXYZRows();
    shape.Calculate();
    shape.StoreBenderRows();
}

// Drops r and passes the four points as plain coordinates, so only their positions affect the
// rotation.
double Rot4(const Pt &p1, const Pt &p2, const Pt &p3, const Pt &p4)
{
    return RotationBetweenBends({p1.x, p1.y, p1.z}, {p2.x, p2.y, p2.z}, {p3.x, p3.y, p3.z}, {p4.x, p4.y, p4.z});
}

TEST(FenwrightRoutines, DirectionAngle)
{
    // DirectionAngle gives, in degrees from +X, the heading from the first x, y pair to the
    // second: -X gives 180, +X gives 0 and -Y gives -90. Two equal points give 181.
    EXPECT_DOUBLE_EQ(DirectionAngle(0, 0, -5, 0), 180);
    EXPECT_DOUBLE_EQ(DirectionAngle(0, 0, 5, 0), 0);
    EXPECT_DOUBLE_EQ(DirectionAngle(0, 0, 0, -5), -90);
    EXPECT_DOUBLE_EQ(DirectionAngle(0, 0, 0, 0), 181);
    EXPECT_NEAR(DirectionAngle(1, 1, 2, 2), 45, 1e-12);
    // DeflectionAngle of three points: when the second and third coincide the result is -1, and
    // when the third lands back on the first the tube turns right back, giving 180.
    EXPECT_DOUBLE_EQ(DeflectionAngle({0, 0, 0}, {1, 0, 0}, {1, 0, 0}), -1);
    EXPECT_DOUBLE_EQ(DeflectionAngle({0, 0, 0}, {1, 0, 0}, {0, 0, 0}), 180);
}

TEST(FenwrightRoutines, RotationSignConvention)
{
    // p1 -> p2 -> p3 runs along +X and then turns to +Y, so each P4 below sets how the second bend
    // turns compared with that first turn.
    const Pt p1{0, 0, 0}, p2{100, 0, 0}, p3{100, 100, 0};
    EXPECT_NEAR(Rot4(p1, p2, p3, {0, 100, 0}), -90, 1e-9);   // one plane, same way (U)
    EXPECT_NEAR(Rot4(p1, p2, p3, {200, 100, 0}), 90, 1e-9);  // one plane, opposite ways (S)
    EXPECT_NEAR(Rot4(p1, p2, p3, {100, 100, 100}), 0, 1e-9); // quarter turn
    // Turning down to -Z is a half turn whose sign is not fixed, so only its size is checked.
    EXPECT_NEAR(std::fabs(Rot4(p1, p2, p3, {100, 100, -100})), 180, 1e-9);
    EXPECT_NEAR(Rot4(p1, p2, p3, {100, 200, 100}), 0, 1e-9); // only the direction of P4 counts
    // P1 on the axis: the direction of a zero vector.
    EXPECT_NEAR(Rot4(p1, p2, {200, 0, 0}, {200, 100, 0}), -91, 1e-9);
}

TEST(FenwrightEngine, OneBend)
{
    TqzvglTubeShapeData shape;
    Convert(shape, {{0, 0, 0}, {100, 0, 0, 20}, {100, 100, 0}});
    const TFenwrightEngine &e = shape.Engine();
    // Worked numbers: two legs of 100 and a 90 degree bend of radius 20 give the tangent T = 20 *
    // tan(45) = 20. Each feed F is then 100 - 20 = 80, the arc is 20 * pi / 2 = 10 pi, and the
    // developed length is 80 + 80 + 10 pi.
    EXPECT_NEAR(e.L(1), 100, kLenTol);
    EXPECT_NEAR(e.L(2), 100, kLenTol);
    EXPECT_NEAR(e.A(1), 90, kAngTol);
    EXPECT_NEAR(e.T(1), 20, kLenTol);
    EXPECT_NEAR(e.F(1), 80, kLenTol);
    EXPECT_NEAR(e.F(2), 80, kLenTol);
    EXPECT_NEAR(e.Arc(1), 10 * kPi, kLenTol);
    EXPECT_NEAR(e.DevelopedLength(), 160 + 10 * kPi, kLenTol);
    EXPECT_NEAR(shape.FirstStraight(), 80, kLenTol);
    EXPECT_NEAR(shape.LastStraight(), 80, kLenTol);
    // One bend gives one FRB row, and that first row carries no feed or rotation; the feed before
    // it is reported by FirstStraight instead.
    ASSERT_EQ(shape.FRBRows().ObjectCount(), 1);
    const TqzvglFRBDataRow *row = shape.FRBRows().Objects(0);
    EXPECT_NEAR(row->BendAngle(), 90, kAngTol);
    EXPECT_EQ(row->Radius(), 20);
    EXPECT_EQ(row->Feed(), 0);
    EXPECT_EQ(row->Rotation(), 0);
}

TEST(FenwrightEngine, SeveralBendsInAndOutOfPlane)
{
    // A 45 degree bend, then a U in the same plane, then a quarter turn out of it, then an S.
    const double t45 = 10 * std::tan(22.5 * kPi / 180);
    TqzvglTubeShapeData shape;
    Convert(shape, {{0, 0, 0},
                    {100, 0, 0, 10},
                    {200, 100, 0, 20},
                    {200, 300, 0, 30},
                    {100, 300, 0, 10},
                    {100, 300, 150, 10},
                    {0, 300, 150}});
    // The expected values for each bend: its angle, the straight feed before it, its rotation from
    // the bend before, and its radius.
    struct Bend {
        double angle, feedBefore, rotation;
        double radius;
    };
    // Each feed subtracts the tangents on both sides. Bend 2 follows a leg of 100 sqrt 2 between
    // tangents of 10 tan 22.5 and 20 tan 22.5, giving about 141.42 - 4.14 - 8.28 = 129.0. Bend 5
    // follows the 150 rise between two radius-10 quarter bends, giving 150 - 10 - 10 = 130.
    const Bend bends[] = {
        {45, 100 - t45, 0, 10},
        {45, 100 * std::sqrt(2.0) - t45 - 20 * std::tan(22.5 * kPi / 180), -90, 20},
        {90, 200 - 20 * std::tan(22.5 * kPi / 180) - 30, -90, 30},
        {90, 100 - 30 - 10, 0, 10},
        {90, 150 - 10 - 10, 90, 10},
    };
    ASSERT_EQ(shape.FRBRows().ObjectCount(), 5);
    EXPECT_NEAR(shape.FirstStraight(), bends[0].feedBefore, kLenTol);
    // Bends 2 and 3 keep turning the same way in the plane of bend 1, so they get -90 as in the U
    // case. Bend 4 leaves that plane by a quarter turn and gets 0. Bend 5 gets 90, as in the S
    // case.
    for (int r = 0; r < 5; ++r) {
        const TqzvglFRBDataRow *row = shape.FRBRows().Objects(r);
        EXPECT_NEAR(row->BendAngle(), bends[r].angle, kAngTol) << r;
        EXPECT_EQ(row->Radius(), bends[r].radius) << r;
        // Row 0 has no feed or rotation to check, because its feed is FirstStraight, which is
        // tested above.
        if (r > 0) {
            EXPECT_NEAR(row->Feed(), bends[r].feedBefore, kLenTol) << r;
            EXPECT_NEAR(row->Rotation(), bends[r].rotation, kAngTol) << r;
        }
    }
    EXPECT_NEAR(shape.LastStraight(), 100 - 10, kLenTol);
    // The developed length is rebuilt from the rows: both end straights, each later row's feed,
    // and each arc as its angle in radians times its radius. The looser 1e-3 allows for
    // single-precision rounding that adds up over the sum.
    double developed = shape.LastStraight() + shape.FirstStraight();
    for (int r = 0; r < 5; ++r)
        developed += (r > 0 ? shape.FRBRows().Objects(r)->Feed() : 0) + bends[r].angle * kPi / 180 * bends[r].radius;
    EXPECT_NEAR(shape.Engine().DevelopedLength(), developed, 1e-3);
}

TEST(FenwrightEngine, FullReversal)
{
    TqzvglTubeShapeData shape;
    // A leg of 50 runs straight back. The engine reports A = 180 and T = -1, and the feeds
    // subtract that -1, so F(1) = 100 + 1 and F(2) = 50 + 1. The arc is still 10 pi, half a turn
    // at radius 10.
    Convert(shape, {{0, 0, 0}, {100, 0, 0, 10}, {50, 0, 0}});
    const TFenwrightEngine &e = shape.Engine();
    EXPECT_EQ(e.A(1), 180);
    EXPECT_EQ(e.T(1), -1);
    EXPECT_NEAR(e.F(1), 101, kLenTol);
    EXPECT_NEAR(e.F(2), 51, kLenTol);
    EXPECT_NEAR(e.Arc(1), 10 * kPi, kLenTol);
    EXPECT_NEAR(shape.FRBRows().Objects(0)->BendAngle(), 180, kAngTol);
}

TEST(FenwrightEngine, RepeatedPointGivesTheDegenerateValues)
{
    TqzvglTubeShapeData shape;
    // The -1 angle from the repeated point goes through the usual formulas: T = 10 tan(-0.5
    // degrees), Arc(2) = 10 times -1 degree in radians, and F(2) = 0 - 2t on a leg of zero length.
    // The last two checks only require finite values.
    Convert(shape, {{0, 0, 0}, {100, 0, 0, 10}, {100, 0, 0, 10}, {100, 100, 0}});
    const TFenwrightEngine &e = shape.Engine();
    const double t = 10 * std::tan(-0.5 * kDegToRad);
    EXPECT_EQ(e.L(2), 0);
    EXPECT_EQ(e.A(1), -1);
    EXPECT_EQ(e.A(2), -1);
    EXPECT_NEAR(e.T(1), t, 1e-6);
    EXPECT_NEAR(e.Arc(2), -kDegToRad * 10, 1e-6);
    EXPECT_NEAR(e.F(2), -2 * t, 1e-6);
    EXPECT_TRUE(std::isfinite(e.Rot(1)));
    EXPECT_TRUE(std::isfinite(e.DevelopedLength()));
}

TEST(FenwrightEngine, StraightTubeAndZeroBend)
{
    TqzvglTubeShapeData shape;
    // A 3-4-5 pair gives one straight of 50 and no bends, so the whole length goes to LastStraight
    // and FirstStraight stays 0.
    Convert(shape, {{0, 0, 0}, {30, 40, 0}});
    EXPECT_EQ(shape.FRBRows().ObjectCount(), 0);
    EXPECT_EQ(shape.FirstStraight(), 0);
    EXPECT_NEAR(shape.LastStraight(), 50, kLenTol);
    EXPECT_NEAR(shape.Engine().DevelopedLength(), 50, kLenTol);

    // Calling Convert again replaces the rows. The first bend here is collinear, so its angle,
    // tangent and arc are all 0.
    Convert(shape, {{0, 0, 0}, {100, 0, 0, 10}, {200, 0, 0, 10}, {200, 100, 0}});
    EXPECT_EQ(shape.Engine().A(1), 0);
    EXPECT_EQ(shape.Engine().T(1), 0);
    EXPECT_EQ(shape.Engine().Arc(1), 0);
    EXPECT_NEAR(shape.Engine().Rot(1), -91, kAngTol);
}

TEST(FenwrightEngine, IndexesAreClampedOrIgnored)
{
    // A new engine has no points. SetX ignores out-of-range indexes such as 150 and 0, while an
    // index just past the count, such as 7, grows the count. SetPointCount clamps to the range 0
    // .. 102.
    TFenwrightEngine e;
    EXPECT_EQ(e.PointCount(), 0);
    e.SetPointCount(3);
    e.SetX(150, 1.0);
    e.SetX(0, 1.0);
    EXPECT_EQ(e.PointCount(), 3);
    e.SetX(7, 1.0);
    EXPECT_EQ(e.PointCount(), 7);
    e.SetPointCount(500);
    EXPECT_EQ(e.PointCount(), 102);
    e.SetPointCount(-2);
    EXPECT_EQ(e.PointCount(), 0);

    e.SetX(1, 0.1);
    EXPECT_EQ(e.X(1), static_cast<double>(0.1f)); // stored as single
    // 1e300 is beyond float range, so it is stored as infinity, and CalculateBends carries that
    // into the leg length L(1).
    e.SetX(2, 1e300);
    EXPECT_TRUE(std::isinf(e.X(2)));
    e.CalculateBends();
    EXPECT_TRUE(std::isinf(e.L(1)));

    // Points spaced along a zigzag so every array fills up to its end.
    TFenwrightEngine full;
    // Points 1 .. 102 with y alternating between 0 and 10, each with radius 1, so every inner
    // point is a real bend.
    for (int k = 1; k <= 102; ++k) {
        full.SetX(k, 10.0 * k);
        full.SetY(k, (k % 2) * 10.0);
        full.SetR(k, 1);
    }
    full.CalculateBends();
    // Reads past either end of a result array return the nearest valid entry: A at 1, F at 1, R at
    // 102 and Rot at 99. Rot(99) is nonzero on this zigzag, so the comparison is meaningful.
    EXPECT_EQ(full.A(0), full.A(1));
    EXPECT_EQ(full.Rot(500), full.Rot(99));
    EXPECT_NE(full.Rot(99), 0);
    EXPECT_EQ(full.F(-3), full.F(1));
    EXPECT_EQ(full.R(1000), full.R(102));
    // ClearResults zeroes the calculated values but keeps the coordinates, so X(50) is still 10 *
    // 50. ClearPoints then zeroes the coordinates but leaves the point count at 102.
    full.ClearResults();
    EXPECT_EQ(full.A(50), 0);
    EXPECT_EQ(full.X(50), 500);
    full.ClearPoints();
    EXPECT_EQ(full.X(50), 0);
    EXPECT_EQ(full.PointCount(), 102);
}

TEST(TubeShape, MoreThan102PointsStayInsideTheArrays)
{
    // The 120 zigzag points exceed the engine's limit of 102, which it keeps. The FRB rows still
    // number 120 - 2 = 118, one for each inner XYZ row.
    std::vector<Pt> points;
    for (int k = 0; k < 120; ++k)
        points.push_back({10.0 * k, (k % 2) * 10.0, 0, 1});
    TqzvglTubeShapeData shape;
    Convert(shape, points);
    EXPECT_EQ(shape.Engine().PointCount(), 102);
    EXPECT_EQ(shape.FRBRows().ObjectCount(), 118);
}

TEST(TubeShape, DiameterClearAndCopy)
{
    TqzvglTubeShapeData shape;
    // Negative and NaN diameters are both stored as 0.
    shape.SetDiameter(-5);
    EXPECT_EQ(shape.Diameter(), 0);
    shape.SetDiameter(std::nan(""));
    EXPECT_EQ(shape.Diameter(), 0);
    shape.SetDiameter(25.4);
    Convert(shape, {{0, 0, 0}, {100, 0, 0, 20}, {100, 100, 0}});

    TqzvglTubeShapeData copy;
    // AssignFrom carries over the diameter, the straights, and both the XYZ and FRB rows.
    copy.AssignFrom(shape);
    EXPECT_EQ(copy.Diameter(), 25.4);
    EXPECT_EQ(copy.FirstStraight(), shape.FirstStraight());
    EXPECT_EQ(copy.XYZRows().ObjectCount(), 3);
    EXPECT_EQ(copy.FRBRows().Objects(0)->Radius(), 20);
    EXPECT_EQ(copy.Engine().PointCount(), 0); // the engine is not copied

    // Reloading keeps FRB rows that are already there.
    shape.FRBRows().Objects(0)->SetFeed(55);
    shape.LoadXYZRows();
    EXPECT_EQ(shape.FRBRows().Objects(0)->Feed(), 55);

    // Clear resets the diameter, the straights and the rows, and also empties the engine's points
    // and feeds.
    shape.Clear();
    EXPECT_EQ(shape.Diameter(), 0);
    EXPECT_EQ(shape.FirstStraight(), 0);
    EXPECT_EQ(shape.XYZRows().ObjectCount(), 0);
    EXPECT_EQ(shape.Engine().X(2), 0);
    EXPECT_EQ(shape.Engine().F(1), 0);
}

} // namespace
} // namespace lumetra
