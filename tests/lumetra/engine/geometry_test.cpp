// Vectors, angles and rotations of the shared geometry routines.
#include "lumetra/engine/arcframe.h"
#include "lumetra/engine/geometry.h"
#include "lumetra/engine/intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumetra {
namespace {

constexpr double kTol = 1e-12;

TEST(NormalizeAngle, BringsAnglesIntoOpenTurn)
{
    // Results stay inside one turn and keep the input's sign: 370 gives 10 and -370 gives -10. For
    // 1e6 + 30, 2777 whole turns (999720) come off, leaving 310.
    struct Case {
        double in, out;
    } const cases[] = {{720, 0},     {-360, 0},   {359.999999999, 0}, {-359.999999999, -359.999999999},
                       {370, 10},    {-370, -10}, {0, 0},             {359.5, 359.5},
                       {1e6 + 30, 1e6 + 30 - 2777 * 360.0}};
    for (const Case &c : cases)
        EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-9) << c.in;
    // -720 comes out as +0, not -0.
    EXPECT_FALSE(std::signbit(NormalizeAngle(-720)));
}

TEST(NormalizeAngle, EndsForHugeAndNonFiniteInput)
{
    // Even 1e300 still comes back inside one turn. Infinities and NaN come back as NaN.
    const double r = NormalizeAngle(1e300);
    EXPECT_GT(r, -360);
    EXPECT_LT(r, 360);
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(NormalizeAngle(-std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Angles, CornerAndDirectionWithSentinels)
{
    // Angle2D gives, in degrees, the direction from the first point to the second: 180 straight
    // left, -90 straight down, 45 on the diagonal. Coincident points give -361.
    EXPECT_DOUBLE_EQ(Angle2D(0, 0, -1, 0), 180);
    EXPECT_DOUBLE_EQ(Angle2D(0, 0, 0, -1), -90);
    EXPECT_DOUBLE_EQ(Angle2D(0, 0, 1, 1), 45);
    EXPECT_DOUBLE_EQ(Angle2D(0, 0, 0, 0), -361);
    // AngleBetween measures the turn from A→B to B→C. (1,1,1) then (1,1,1) gives 0; (5,0,0) then
    // (-5,0,0) gives 180; (5,0,0) then (0,5,0) gives 90. A first segment of zero length gives
    // -361.
    EXPECT_DOUBLE_EQ(AngleBetween(0, 0, 0, 1, 1, 1, 2, 2, 2), 0);
    EXPECT_DOUBLE_EQ(AngleBetween(0, 0, 0, 5, 0, 0, 0, 0, 0), 180);
    EXPECT_NEAR(AngleBetween(0, 0, 0, 5, 0, 0, 5, 5, 0), 90, kTol);
    EXPECT_DOUBLE_EQ(AngleBetween(1, 2, 3, 1, 2, 3, 4, 5, 6), -361);
}

TEST(Angles, CoresGiveNoAnswerWhereCallersUseTheirOwnValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        TqzvglVertexObject p1, p2, p3;
    } const degenerate[] = {
        {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}, // first segment of no length
        {{1, 2, 3}, {4, 5, 6}, {4, 5, 6}}, // second segment of no length
        {{0, 0, 0}, {inf, 0, 0}, {0, 1, 0}}, // no finite cosine
    };
    for (const Case &c : degenerate) {
        // CornerAngle returns no value exactly where AngleBetween returns kDegenerateAngle. The
        // earlier case with a zero first segment shows that constant to be -361.
        EXPECT_FALSE(CornerAngle(c.p1, c.p2, c.p3).has_value());
        EXPECT_EQ(AngleBetween(c.p1.X(), c.p1.Y(), c.p1.Z(), c.p2.X(), c.p2.Y(), c.p2.Z(), c.p3.X(), c.p3.Y(),
                               c.p3.Z()),
                  kDegenerateAngle);
    }
    // Two equal points have no plane direction. From (0,0) to (0,2) the direction is straight up:
    // 90.
    EXPECT_FALSE(PlaneDirection(3, 4, 3, 4).has_value());
    ASSERT_TRUE(PlaneDirection(0, 0, 0, 2).has_value());
    EXPECT_DOUBLE_EQ(*PlaneDirection(0, 0, 0, 2), 90);
    // A→B is (1,0,0) and B→C is (1,1,0), a turn of 45.
    EXPECT_NEAR(*CornerAngle({0, 0, 0}, {1, 0, 0}, {2, 1, 0}), 45, 1e-12);
}

TEST(Angles, TangentAndArcLengths)
{
    // The tangent length at radius 10 and 90 degrees is 10. At 180 degrees the -1 sentinel comes
    // back.
    EXPECT_NEAR(TangentLength(10, 90), 10, kTol);
    EXPECT_DOUBLE_EQ(TangentLength(10, 180), -1);
    // A quarter circle of radius 10 is 2π·10 / 4 = 5π long, and ArcAngle turns that length back
    // into 90.
    EXPECT_NEAR(ArcLengthFromAngle(90, 10), 5 * kPi, kTol);
    EXPECT_NEAR(ArcAngle(10, ArcLengthFromAngle(90, 10)), 90, kTol);
}

TEST(Angles, PerpendicularAndQuarterTurn)
{
    // A segment counts as perpendicular only when it lies along Z, in either direction.
    // (0,0,0)-(1,0,10) leans atan(1/10), about 5.7°, and fails.
    EXPECT_TRUE(IsPerpendicular(1, 2, 0, 1, 2, 10));
    EXPECT_TRUE(IsPerpendicular(1, 2, 10, 1, 2, 0));
    EXPECT_FALSE(IsPerpendicular(0, 0, 0, 10, 5, 0));
    EXPECT_FALSE(IsPerpendicular(0, 0, 0, 1, 0, 10)); // about 5.7 degrees off Z
    const TqzvglVertexObject p1{0, 0, 0}, near{1, 0, 0}, far{5, 0, 0};
    // Measured from p1, the result is -90 when the second point is the farther one, and 90 when it
    // is nearer or equally far.
    EXPECT_EQ(QuarterTurnSign(p1, far, near), -90);
    EXPECT_EQ(QuarterTurnSign(p1, near, far), 90);
    EXPECT_EQ(QuarterTurnSign(p1, near, near), 90);
}

TEST(Vectors, CrossNormalAndNormalize)
{
    TqzvglVertexObject a, b, c;
    a.SetXYZ(1, 0, 0);
    b.SetXYZ(0, 1, 0);
    CrossProduct(a, b, c);
    EXPECT_EQ(c.X(), 0);
    EXPECT_EQ(c.Y(), 0);
    EXPECT_EQ(c.Z(), 1);

    TqzvglVertexObject p1, p2, p3, n;
    p1.SetXYZ(0, 0, 0);
    p2.SetXYZ(4, 0, 0);
    p3.SetXYZ(4, 3, 0);
    PlaneNormal(n, p1, p2, p3); // (p1 - p2) x (p2 - p3) = (-4,0,0) x (0,-3,0)
    EXPECT_NEAR(n.Z(), 1, kTol);

    TqzvglVertexObject zero;
    // A zero vector is left at zero rather than being divided by its zero length.
    VectorNormalize(zero);
    EXPECT_EQ(zero.X(), 0);
    TqzvglVertexObject v;
    v.SetXYZ(3, 0, 4);
    VectorNormalize(v);
    EXPECT_NEAR(v.X(), 0.6, kTol);
    EXPECT_NEAR(v.Z(), 0.8, kTol);
    VectorAdd(v, a);
    EXPECT_NEAR(v.X(), 1.6, kTol);
    // Division by zero follows IEEE rules: 1.6 / 0 gives infinity and 0 / 0 gives NaN.
    VectorDivide(v, 0);
    EXPECT_TRUE(std::isinf(v.X()));
    EXPECT_TRUE(std::isnan(v.Y()));
}

TEST(Points, PolarDistanceAndNullVertices)
{
    TqzvglPoint2D p;
    // Going 2 at 90 degrees from (1,1) reaches (1,3).
    PolarPoint(p, 1, 1, 2, 90);
    EXPECT_NEAR(p.X, 1, kTol);
    EXPECT_NEAR(p.Y, 3, kTol);
    TqzvglVertexObject v;
    v.SetZ(7);
    // PolarVertex also sets Z to 0, overwriting the 7.
    PolarVertex(v, 0, 0, 1, 180);
    EXPECT_NEAR(v.X(), -1, kTol);
    EXPECT_EQ(v.Z(), 0);
    // The offset (2,3,6) has length √49 = 7.
    EXPECT_DOUBLE_EQ(DistanceXYZ(0, 0, 0, 2, 3, 6), 7);
    // A null vertex gives a distance of 0. A null input to VertexAtDistance leaves the output as
    // it was.
    EXPECT_EQ(VertexDistance(&v, nullptr), 0);
    TqzvglVertexObject out;
    out.SetXYZ(9, 9, 9);
    VertexAtDistance(nullptr, &v, &out, 1);
    EXPECT_EQ(out.X(), 9);
}

TEST(Points, AlongSegmentsAndMidpoints)
{
    const TqzvglVertexObject o{0, 0, 0}, x10{10, 0, 0};
    // Distances past the end, or below zero, extrapolate along the line.
    EXPECT_EQ(PointAtDistance(o, x10, 15), TqzvglVertexObject(15, 0, 0));
    EXPECT_EQ(PointAtDistance(o, x10, -5), TqzvglVertexObject(-5, 0, 0));
    EXPECT_EQ(PointAtDistance(o, o, 3), o); // no direction: stays at the start

    const TqzvglVertexObject c{0, 10, 0}, d{0, 20, 0};
    struct Case {
        int mode;
        TqzvglVertexObject expect;
    } const cases[] = {{0, {2, 0, 0}},  {1, {12, 0, 0}}, {2, {0, 12, 0}},
                       {3, {0, 22, 0}}, {4, {20 / std::sqrt(325.0), 15 - 30 / std::sqrt(325.0), 0}},
                       {9, {0, 15, 0}}};
    // All modes use segments o→x10 and c→d with a distance of 2. Mode 0 goes 2 from o toward x10
    // and mode 1 goes 2 past x10. Mode 2 goes 2 from c toward d and mode 3 goes 2 past d. Mode 4
    // goes 2 from (0,15), the middle of c and d, toward x10 along (10,-15) of length √325. Mode 9
    // gives that middle itself.
    for (const Case &k : cases) {
        const TqzvglVertexObject p = PointOnSegment(k.mode, o, x10, c, d, 2);
        EXPECT_NEAR(p.X(), k.expect.X(), 1e-9) << k.mode;
        EXPECT_NEAR(p.Y(), k.expect.Y(), 1e-9) << k.mode;
    }

    double mx = 0, my = 0, mz = 0;
    MidpointXYZ(mx, my, mz, 2, 4, 6, 4, 8, 10);
    EXPECT_NEAR(mx, 3, kTol);
    EXPECT_NEAR(my, 6, kTol);
    EXPECT_NEAR(mz, 8, kTol);
    MidpointXYZ(mx, my, mz, 5, -3, 7, 5, -3, 7); // equal points give that point
    EXPECT_EQ(mx, 5);
    EXPECT_EQ(my, -3);
    EXPECT_EQ(mz, 7);

    TqzvglVertexObject v1, v2, v3;
    v1.SetXYZ(0, 0, 5);
    v2.SetXYZ(10, 0, 9);
    // VertexAtDistance2D sets the Z of both inputs to 0 and places v3 4 along from v1 toward v2.
    VertexAtDistance2D(&v1, &v2, &v3, 4);
    EXPECT_EQ(v1.Z(), 0);
    EXPECT_EQ(v2.Z(), 0);
    EXPECT_NEAR(v3.X(), 4, kTol);
}

TEST(Rotations, ElementaryTurnsOfVertices)
{
    // (0,90,0) turns X-Y clockwise, taking (1,0,0) to (0,-1,0). (90,0,0) turns X-Z, taking (1,0,0)
    // to (0,0,1). (0,0,90) turns Z-Y, taking (0,1,0) to (0,0,-1). With (90,90,0), the X-Z turn
    // first lifts (1,0,0) to (0,0,1), which the X-Y turn then leaves alone.
    struct Case {
        double a1, a2, a3;
        TqzvglVertexObject in, out;
    } const cases[] = {
        {0, 90, 0, {1, 0, 0}, {0, -1, 0}},
        {90, 0, 0, {1, 0, 0}, {0, 0, 1}},
        {0, 0, 90, {0, 1, 0}, {0, 0, -1}},
        {450, 0, 0, {1, 0, 0}, {0, 0, 1}}, // normalised first
        {90, 90, 0, {1, 0, 0}, {0, 0, 1}}, // X-Z first, then X-Y
    };
    for (const Case &c : cases) {
        TqzvglVertexObject v = c.in;
        VertexRotate(v, c.a1, c.a2, c.a3, 0, 0, 0);
        EXPECT_NEAR(v.X(), c.out.X(), kTol);
        EXPECT_NEAR(v.Y(), c.out.Y(), kTol);
        EXPECT_NEAR(v.Z(), c.out.Z(), kTol);
    }
    TqzvglVertexObject v;
    v.SetXYZ(1.5, 2.5, 3.5);
    VertexRotate(v, 0, 360, -720, 9, 9, 9); // all angles normalise to 0: untouched
    EXPECT_EQ(v.X(), 1.5);
    EXPECT_EQ(v.Z(), 3.5);
    // A half turn about (1.5,0,0) takes the X-Y offset (0,2.5) to (0,-2.5).
    VertexRotate(v, 0, 180, 0, 1.5, 0, 0); // about a pivot
    EXPECT_NEAR(v.X(), 1.5, kTol);
    EXPECT_NEAR(v.Y(), -2.5, kTol);
}

// The arc frame keeps its three plane turns worked out once; each point must still come out bit for
// bit as three separate turns about the pivot give it, in planes of every slant (flat ones included).
TEST(Rotations, ArcFramePointsMatchStepwiseTurns)
{
    struct Case {
        TqzvglVertexObject pivot, start, end;
    } const cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}},          {{5, -3, 2}, {5, -3, 12}, {5, 7, 2}},
        {{1.5, 2.5, -4}, {9.1, -3.3, 6.2}, {-2, 8, 1.7}}, {{100, 200, 300}, {140, 230, 290}, {90, 260, 330}},
    };
    for (const Case &c : cases) {
        TqzvglArcParams arc;
        arc.Pivot = arc.Centre = c.pivot;
        arc.StartPoint = c.start;
        arc.EndPoint = c.end;
        arc.Radius = 7.25;
        // The frame is built from the arc once. Each sample is then compared with the stepwise
        // path: a polar point at the pivot's Z, followed by the three plane angles undone in
        // reverse (Z-Y by -o3, X-Z by -o2, X-Y by -o1).
        const TqzvglArcFrame frame(arc);
        double o1 = 0, o2 = 0, o3 = 0;
        ArcPlaneAngles(arc.Centre, arc.StartPoint, arc.EndPoint, o1, o2, o3);
        // This samples 49 angles: 0, 7.5, and so on up to 360.
        for (double angle = 0; angle <= 360; angle += 7.5) {
            TqzvglVertexObject v;
            PolarVertex(v, c.pivot.X(), c.pivot.Y(), arc.Radius, angle);
            v.SetZ(c.pivot.Z());
            VertexRotate(v, 0, 0, -o3, c.pivot.X(), c.pivot.Y(), c.pivot.Z());
            VertexRotate(v, -o2, 0, 0, c.pivot.X(), c.pivot.Y(), c.pivot.Z());
            VertexRotate(v, 0, -o1, 0, c.pivot.X(), c.pivot.Y(), c.pivot.Z());
            const TqzvglVertexObject p = frame.PointAt(angle);
            // Equality is exact, not within a tolerance, so the frame's result must match the
            // three separate turns bit for bit.
            EXPECT_EQ(p.X(), v.X()) << angle;
            EXPECT_EQ(p.Y(), v.Y()) << angle;
            EXPECT_EQ(p.Z(), v.Z()) << angle;
        }
    }
}

TEST(Rotations, TermsApplyStepsInReverseOrder)
{
    // Terms by (a, b, c) applied in order perform Z-Y by c, then X-Y by b, then X-Z by a.
    const auto terms = RotationTerms(30, 40, 50);
    double x = 1, y = 2, z = 3;
    for (const auto &t : terms)
        RotateByTerms(t, x, y, z);
    double ex = 1, ey = 2, ez = 3;
    RotateXYZ(ex, ey, ez, 0, 0, 50, 0, 0, 0);
    RotateXYZ(ex, ey, ez, 0, 40, 0, 0, 0, 0);
    RotateXYZ(ex, ey, ez, 30, 0, 0, 0, 0, 0);
    EXPECT_NEAR(x, ex, kTol);
    EXPECT_NEAR(y, ey, kTol);
    EXPECT_NEAR(z, ez, kTol);
    // The turns keep the length of (1,2,3), which is √14.
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), std::sqrt(14.0), kTol);
}

TEST(Rotations, PlaneTurnAndOffsets)
{
    double x = 2, y = 1;
    RotateXY(x, y, 90, 1, 1); // clockwise with Y up
    // Relative to (1,1), the point (2,1) is (1,0). Turning it clockwise by 90 gives (0,-1), so the
    // point becomes (1,0).
    EXPECT_NEAR(x, 1, kTol);
    EXPECT_NEAR(y, 0, kTol);
    RotateXY(x, y, 360, 1, 1);
    EXPECT_NEAR(x, 1, kTol);

    double ox = 1, oy = 2, oz = 3;
    OffsetXYZ(ox, oy, oz, 1, 1, 1);
    EXPECT_EQ(oz, 4);
    TqzvglVertexObject v;
    v.SetXYZ(1, 2, 3);
    VertexScale(v, 2, 3, 4);
    VertexTranslate(v, 1, 1, 1);
    // (1,2,3) scaled by (2,3,4) is (2,6,12), and moving it by 1 gives (3,7,13).
    EXPECT_EQ(v.X(), 3);
    EXPECT_EQ(v.Y(), 7);
    EXPECT_EQ(v.Z(), 13);
    // Y and Z already equal the pivot's 7 and 13, so the Z-Y half turn leaves the vertex where it
    // is.
    XYZRowRotate(v, 0, 0, 180, 0, 7, 13);
    EXPECT_NEAR(v.Y(), 7, kTol);
    EXPECT_NEAR(v.Z(), 13, kTol);
    EXPECT_NEAR(v.X(), 3, kTol);
}

} // namespace
} // namespace lumetra
