/*
 * Tests the tube geometry: SetbackLengths gives each bend a setback from its radius and angle,
 * IntersectionLengths adds the setbacks on both sides of each straight, and GenerateBendPoints
 * walks those lengths with the bend angles and rotations to place the corner points, starting at
 * the origin along X. Points runs the three in that order, because each one feeds the next. The
 * remaining tests check single helpers (angles between segments, polar direction, rotation and
 * polar offset) together with their sentinel results.
 */
#include "pivora/calc/geometry.h"

#include <gtest/gtest.h>
#include <vector>

using namespace pivora;

namespace {

struct P {
    long double x, y, z;
};

// Points of a tube whose rows have straights L and bends A (radius CLR) with rotations R
// (R[j] between bend j and bend j + 1).
std::vector<P> Points(const std::vector<long double> &L, const std::vector<long double> &A,
                      const std::vector<long double> &CLR, const std::vector<long double> &R)
{
    // There is one setback per bend and one intersection length per straight; X, Y and Z get one
    // point more than there are straights, since the origin comes first. The bend count is count -
    // 1.
    const int count = static_cast<int>(L.size());
    std::vector<long double> SB(A.size()), IL(L.size()), X(L.size() + 1), Y(L.size() + 1), Z(L.size() + 1);
    SetbackLengths(count - 1, CLR, A, SB);
    IntersectionLengths(count, L, SB, IL);
    GenerateBendPoints(count, IL, R, A, X, Y, Z);
    std::vector<P> out;
    for (size_t i = 0; i < X.size(); ++i)
        out.push_back({X[i], Y[i], Z[i]});
    return out;
}

void ExpectPoints(const std::vector<P> &got, const std::vector<P> &want, double tol = 1e-6)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(got[i].x), static_cast<double>(want[i].x), tol) << "point " << i;
        EXPECT_NEAR(static_cast<double>(got[i].y), static_cast<double>(want[i].y), tol) << "point " << i;
        EXPECT_NEAR(static_cast<double>(got[i].z), static_cast<double>(want[i].z), tol) << "point " << i;
    }
}

// The first bend turns the X straight towards Y. The rotation then turns the second bend's plane
// about the middle straight: 0 completes a U back to x 0, 180 an S to x 200, and ±90 lifts the
// last point to z ±100.
TEST(GenerateBendPoints, ThreeStraightsTwoBendsForEachRotation)
{
    const struct {
        long double rotation;
        P last;
    } cases[] = {
        {0, {0, 100, 0}},
        {90, {100, 100, 100}},
        {180, {200, 100, 0}},
        {-90, {100, 100, -100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<double>(c.rotation));
        ExpectPoints(Points({100, 100, 100}, {90, 90}, {0, 0}, {c.rotation}),
                     {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, c.last});
    }
}

// A single row has no bends, so A, CLR and R stay empty.
TEST(GenerateBendPoints, OneRowIsAStraightAlongX)
{
    ExpectPoints(Points({250}, {}, {}, {}), {{0, 0, 0}, {250, 0, 0}});
}

TEST(GenerateBendPoints, SetbacksMoveTheCornersOut)
{
    // CLR 10 on a 90 degree bend: setback 10 * tan(45) with the short factor.
    const auto pts = Points({100, 100}, {90}, {10}, {});
    // The expected points are built from the returned setback, so the check holds whatever its
    // exact value; each corner moves out by one setback on each leg it joins.
    const long double sb = SetbackLength(10, 90);
    EXPECT_NEAR(static_cast<double>(sb), 10.0000000021, 1e-10);
    ExpectPoints(pts, {{0, 0, 0}, {100 + sb, 0, 0}, {100 + sb, 100 + sb, 0}});
}

TEST(GenerateBendPoints, NearlyStraightBendGivesTheSameShapeAsAStraightOne)
{
    // A bend of 0 degrees leaves three collinear points: the next bend's plane is carried over
    // from the straight-on bend, so neither rounding residue nor a vanishing bend turns it.
    const auto exact = Points({100, 100, 100, 100}, {90, 0, 90}, {0, 0, 0}, {30, 45});
    // The tolerance widens as the middle bend grows from 1e-12 to 0.01 degrees, since a real bend,
    // however small, moves the later points.
    ExpectPoints(Points({100, 100, 100, 100}, {90, 1e-12L, 90}, {0, 0, 0}, {30, 45}), exact);
    ExpectPoints(Points({100, 100, 100, 100}, {90, 1e-7L, 90}, {0, 0, 0}, {30, 45}), exact, 1e-5);
    ExpectPoints(Points({100, 100, 100, 100}, {90, 0.001L, 90}, {0, 0, 0}, {30, 45}), exact, 1e-2);
    ExpectPoints(Points({100, 100, 100, 100}, {90, 0.01L, 90}, {0, 0, 0}, {30, 45}), exact, 1e-1);
    // Rotations 30 then 45 about the same axis add up: the last bend lies at 75 degrees from the
    // first bend's plane, as if the straight-on bend were not there.
    const auto merged = Points({100, 200, 100}, {90, 90}, {0, 0}, {75});
    // Point 2, the straight-on corner, is left out, because the merged part has no corner there.
    ExpectPoints({exact[0], exact[1], exact[3], exact[4]}, merged);
    // The straight-on bend really is straight: points 1, 2 and 3 on one line of length 200.
    EXPECT_NEAR(static_cast<double>(Distance3D(exact[1].x, exact[1].y, exact[1].z, exact[3].x, exact[3].y,
                                               exact[3].z)),
                200.0, 1e-9);
}

// IL[i] = L[i] + SB[i-1] + SB[i]: 10 + 1 = 11, 20 + 1 + 2 = 23 and 30 + 2 = 32. With a count of 1
// the straight has no bend on either side, so IL[0] stays 10 even though SB holds values.
TEST(IntersectionLengths, SumsSetbacksOnBothSides)
{
    const std::vector<long double> L{10, 20, 30}, SB{1, 2};
    std::vector<long double> IL(3);
    IntersectionLengths(3, L, SB, IL);
    EXPECT_EQ(IL, (std::vector<long double>{11, 23, 32}));
    IntersectionLengths(1, L, SB, IL);
    EXPECT_EQ(IL[0], 10);
}

// A 180 degree bend returns the sentinel -1, 179 degrees gives a large but finite setback, and a
// radius of zero gives zero.
TEST(SetbackLength, SentinelAndLargeAngles)
{
    EXPECT_EQ(SetbackLength(10, 180), -1);
    EXPECT_NEAR(static_cast<double>(SetbackLength(10, 179)), 1145.886528, 1e-6);
    EXPECT_EQ(SetbackLength(0, 90), 0);
}

// The arc is the radius times the angle in radians: 50 × π/2 = 78.5398…, matched to 1e-12, and 1 ×
// π to 1e-15.
TEST(ArcLength, UsesTheExactFactor)
{
    EXPECT_NEAR(static_cast<double>(ArcLength(90, 50)), 78.53981633974483, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcLength(180, 1)), 3.141592653589793, 1e-15);
}

// The arguments are three points, and the result is the turn at the middle one: 0 when the path
// goes on straight, 180 when it comes back to the start, and -1 when the first two points
// coincide.
TEST(AngleBetweenSegments, StraightReversalAndDegenerate)
{
    EXPECT_EQ(AngleBetweenSegments(0, 0, 0, 1, 0, 0, 2, 0, 0), 0);
    EXPECT_NEAR(static_cast<double>(AngleBetweenSegments(0, 0, 0, 1, 1, 1, 2, 2, 2)), 0.0, 1e-6);
    EXPECT_EQ(AngleBetweenSegments(0, 0, 0, 1, 0, 0, 0, 0, 0), 180);
    EXPECT_EQ(AngleBetweenSegments(1, 1, 1, 1, 1, 1, 2, 3, 4), -1);
    EXPECT_NEAR(static_cast<double>(AngleBetweenSegments(0, 0, 0, 1, 0, 0, 1, 1, 0)), 90.0, 1e-8);
    EXPECT_NEAR(static_cast<double>(AngleBetweenSegments(0, 0, 0, 1, 0, 0, 2, 1, 0)), 45.0, 1e-8);
}

// Gives the angle of the second point seen from the first, in degrees, negative below the X axis;
// coincident points give 181.
TEST(DirectionAngle2D, PolarAngleOrSentinel)
{
    EXPECT_EQ(DirectionAngle2D(0, 0, -1, 0), 180);
    EXPECT_NEAR(static_cast<double>(DirectionAngle2D(0, 0, 0, -1)), -90.0, 1e-8);
    EXPECT_EQ(DirectionAngle2D(0, 0, 0, 0), 181);
    EXPECT_NEAR(static_cast<double>(DirectionAngle2D(1, 1, 2, 2)), 45.0, 1e-8);
    EXPECT_NEAR(static_cast<double>(DirectionAngle2D(0, 0, 1, 0)), 0.0, 1e-8);
}

// Here e is the turn at the origin when coming from (dx, dy) and heading to (25, 0), so 180 - e is
// the angle from X, with its sign taken from dy. For dx = dy = 0 the first two points coincide, e
// = -1, and the defined value is 181, the sentinel. EXPECT_EQ demands the same bits, including
// -0.0 (dy >= 0 holds for it) and magnitudes up to 7e4000.
TEST(DirectionAngle2D, IsItsDefinitionThroughAngleBetweenSegmentsToTheLastBit)
{
    const long double values[] = {0, -0.0L, 1, -1, 25, 1e-300L, -3e-9L, 0.1L, 123.456L, -987.654321L, 1e300L, 7e4000L};
    for (long double dx : values) {
        for (long double dy : values) {
            const long double e = AngleBetweenSegments(dx, dy, 0, 0, 0, 0, 25, 0, 0);
            const long double defined = dy >= 0 ? 180 - e : -(180 - e);
            EXPECT_EQ(DirectionAngle2D(0, 0, dx, dy), defined) << static_cast<double>(dx) << " " << static_cast<double>(dy);
        }
    }
}

// Exact equality shows that a turn of 90 degrees lands exactly on 0 and 1, with no rounding
// residue.
TEST(RotateCoordinates, OneStepAtATime)
{
    long double x = 1, y = 0, z = 0;
    RotateCoordinates(0, 1, 1, 1, 0, 0, x, y, z); // X-Z by 90: x -> z
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 1);
    RotateCoordinates(1, 1, 0, 0, 0, 1, x, y, z); // Z-Y by 90: z -> y
    EXPECT_EQ(z, 0);
    EXPECT_EQ(y, 1);
}

// Starting from (10, 20) at radius 5 and angle 90, the point is (10, 25); the earlier values of x
// and y are overwritten.
TEST(PolarOffset, FromACentre)
{
    long double x = 0, y = 0;
    PolarOffset(x, y, 10, 20, 5, 90);
    EXPECT_NEAR(static_cast<double>(x), 10.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(y), 25.0, 1e-15);
}

} // namespace
