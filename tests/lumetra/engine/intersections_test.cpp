// Line/circle and segment intersections, the rectangle culling tests and the arc plane angles.
#include "lumetra/engine/intersections.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumetra {
namespace {

// Shared bound for results that should be exact apart from rounding.
constexpr double kTol = 1e-9;

TEST(LineCircleIntersect, CrossingsInTravelOrder)
{
    struct Case {
        // a and b are the line's two points; p1 and p2 are the crossings expected in travel order
        // from a to b.
        TqzvglPoint2D a, b, p1, p2;
    } const cases[] = {
        {{-10, 0}, {10, 0}, {-5, 0}, {5, 0}},
        {{10, 0}, {-10, 0}, {5, 0}, {-5, 0}},
        {{0, -10}, {0, 10}, {0, -5}, {0, 5}}, // vertical: turned and turned back
    };
    for (const Case &c : cases) {
        TqzvglPoint2D p1, p2;
        double angle = 0;
        // The circle has centre at the origin and radius 5. With two crossings the angle comes
        // back as 360 in every case here.
        ASSERT_TRUE(LineCircleIntersect({0, 0}, c.a, c.b, 5, p1, p2, angle));
        EXPECT_NEAR(p1.X, c.p1.X, kTol);
        EXPECT_NEAR(p1.Y, c.p1.Y, kTol);
        EXPECT_NEAR(p2.X, c.p2.X, kTol);
        EXPECT_NEAR(p2.Y, c.p2.Y, kTol);
        EXPECT_NEAR(angle, 360, kTol);
    }
}

TEST(LineCircleIntersect, TouchingAndMissing)
{
    TqzvglPoint2D p1, p2;
    double angle = 0;
    // The line y = 5 touches the radius-5 circle at (0, 5). It returns one point, p2 holds the
    // kNoIntersection sentinel, and the angle is -1.
    ASSERT_TRUE(LineCircleIntersect({0, 0}, {-10, 5}, {10, 5}, 5, p1, p2, angle));
    EXPECT_NEAR(p1.X, 0, kTol);
    EXPECT_NEAR(p1.Y, 5, kTol);
    EXPECT_EQ(p2.X, kNoIntersection);
    EXPECT_EQ(p2.Y, kNoIntersection);
    EXPECT_EQ(angle, -1);

    // At y = 6 the line misses: the result is false, p1 is set to the sentinel and the angle is
    // again -1.
    EXPECT_FALSE(LineCircleIntersect({0, 0}, {-10, 6}, {10, 6}, 5, p1, p2, angle));
    EXPECT_EQ(p1.X, kNoIntersection);
    EXPECT_EQ(angle, -1);
}

TEST(SegmentsIntersect, StrictlyInsideBoth)
{
    double x = 0, y = 0;
    // The two diagonals of the 10 by 10 square cross at its centre, (5, 5).
    ASSERT_TRUE(SegmentsIntersect(x, y, 0, 0, 10, 10, 0, 10, 10, 0));
    EXPECT_NEAR(x, 5, kTol);
    EXPECT_NEAR(y, 5, kTol);
    EXPECT_FALSE(SegmentsIntersect(x, y, 0, 0, 10, 0, 10, 0, 10, 10)); // touching at an end
    EXPECT_FALSE(SegmentsIntersect(x, y, 0, 0, 10, 0, 0, 1, 10, 1));  // parallel
    EXPECT_FALSE(SegmentsIntersect(x, y, 0, 0, 1, 1, 5, 0, 5, 10));   // lines meet, segments do not
}

TEST(CullingTests, WindowAndCrossingModes)
{
    // The checks below treat this as the square 0..10 in both x and y.
    const TqzvglRect r{0, 10, 10, 0};
    bool outside = false;
    // A point on the border at x = 10 counts as inside, and a z of 99 does not move it outside.
    PointOutsideRect(outside, r, 10, 0, 99);
    EXPECT_FALSE(outside); // the border is inside
    PointOutsideRect(outside, r, 10.001, 5, 0);
    EXPECT_TRUE(outside);

    // With the first flag false, any part outside makes the whole segment outside. With it true,
    // any part inside keeps it in. The segment from (5, 5) to (20, 5) gets opposite answers in the
    // two modes.
    SegmentOutsideRect(false, outside, r, 5, 5, 0, 20, 5, 0);
    EXPECT_TRUE(outside);
    SegmentOutsideRect(true, outside, r, 5, 5, 0, 20, 5, 0);
    EXPECT_FALSE(outside);
    SegmentOutsideRect(true, outside, r, -5, 5, 0, 20, 5, 0); // passes through
    EXPECT_FALSE(outside);
    // At y = 20 the segment lies wholly above the square, so it is outside in either mode.
    SegmentOutsideRect(true, outside, r, -5, 20, 0, 20, 20, 0);
    EXPECT_TRUE(outside);
    SegmentOutsideRect(false, outside, r, 1, 1, 0, 9, 9, 0);
    EXPECT_FALSE(outside);

    // A triangle around the whole rectangle has no edge crossing it.
    const TqzvglVertexObject t1{-100, -100, 0}, t2{100, -100, 0}, t3{0, 100, 0};
    TriangleOutsideRect(true, outside, r, t1, t2, t3);
    EXPECT_TRUE(outside);
    const TqzvglVertexObject in1{1, 1, 0}, in2{9, 1, 0}, in3{5, 9, 0}, far{50, 50, 0};
    TriangleOutsideRect(false, outside, r, in1, in2, in3);
    EXPECT_FALSE(outside);
    // One vertex at (50, 50) is enough to put the triangle outside when the flag is false, but not
    // when it is true.
    TriangleOutsideRect(false, outside, r, in1, in2, far);
    EXPECT_TRUE(outside);
    TriangleOutsideRect(true, outside, r, in1, in2, far);
    EXPECT_FALSE(outside);

    const TqzvglVertexObject q4{1, 9, 0};
    // Quads follow the same rule as triangles: all four corners inside counts as inside, and the
    // far corner flips the result only when the flag is false.
    QuadOutsideRect(false, outside, r, in1, in2, in3, q4);
    EXPECT_FALSE(outside);
    QuadOutsideRect(false, outside, r, in1, in2, far, q4);
    EXPECT_TRUE(outside);
    QuadOutsideRect(true, outside, r, in1, in2, far, q4);
    EXPECT_FALSE(outside);
}

TEST(ArcPlacement, ExtrusionAndObjectCoordinates)
{
    double bx = 1, by = 1, bz = 1, dx = 1, dy = 1, dz = 3;
    // The base x is reset to 0 and the direction ends along world Z.
    ExtrusionDirection(bx, by, bz, dx, dy, dz);
    EXPECT_EQ(bx, 0);
    EXPECT_NEAR(dx, 0, kTol);
    EXPECT_NEAR(dz, 1, kTol);

    // The direction itself becomes the object's Z axis, also straight along world Z.
    const TqzvglVertexObject dirs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 5}, {1, 2, 3}, {-1, 0.5, -2}};
    for (const TqzvglVertexObject &d : dirs) {
        // The unit vector along d, seen in the frame whose Z axis is d, must read (0, 0, 1),
        // including when d already lies on Z or is scaled by 5.
        const TqzvglVertexObject u = d.Normalised();
        double x = u.X(), y = u.Y(), z = u.Z();
        WorldToObjectCoords(x, y, z, 0, 0, 0, d.X(), d.Y(), d.Z());
        EXPECT_NEAR(x, 0, kTol);
        EXPECT_NEAR(y, 0, kTol);
        EXPECT_NEAR(z, 1, kTol);
    }
    double x = 1, y = 0, z = 0;
    // With the normal on +Z, world X maps to object (0, -1, 0).
    WorldToObjectCoords(x, y, z, 0, 0, 0, 0, 0, 1); // exact quarter turn, no stray degree
    EXPECT_NEAR(x, 0, kTol);
    EXPECT_NEAR(y, -1, kTol);
    EXPECT_NEAR(z, 0, kTol);
}

TEST(ArcPlacement, PlaneAngles)
{
    struct Case {
        // Centre, start and end of the arc, and the three angles expected for it.
        TqzvglVertexObject c, s, e;
        double a1, a2, a3;
    } const cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0, 270},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0, 0},
        {{1, 1, 1}, {1, 2, 1}, {0, 1, 1}, 90, 0, 270},
        // Start straight above the centre: the first step has no direction and counts as 0.
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, -90, 180},
    };
    for (const Case &c : cases) {
        double a1 = 0, a2 = 0, a3 = 0;
        ArcPlaneAngles(c.c, c.s, c.e, a1, a2, a3);
        EXPECT_NEAR(a1, c.a1, 1e-9);
        EXPECT_NEAR(a2, c.a2, 1e-9);
        // The third angle gets a looser bound than the first two.
        EXPECT_NEAR(a3, c.a3, 1e-6);
    }
}

} // namespace
} // namespace lumetra
