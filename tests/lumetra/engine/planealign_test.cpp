/*
 * The tests check three things. PlaneAlignAngles rewrites its origin, b and c points so the origin
 * sits at 0, b lies on +X and c lies in the XY plane. It returns the angles and the origin copy
 * that carry aligned points back to the world. CirclePointsInPlane builds a ring of points across
 * the first leg of a path. BendArcPoints builds a rounded corner where two legs meet.
 */
#include "lumetra/engine/geometry.h"
#include "lumetra/engine/planealign.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

using V = TqzvglVertexObject;

// A 1e-4 bound suits expected values written to four decimals, such as 0.2679.
void ExpectNear(const V &a, const V &b)
{
    EXPECT_NEAR(a.X(), b.X(), 1e-4);
    EXPECT_NEAR(a.Y(), b.Y(), 1e-4);
    EXPECT_NEAR(a.Z(), b.Z(), 1e-4);
}

TEST(PlaneAlign, CanonicalFrame)
{
    V p1(0, 0, 5), o(0, 0, 0), b(0, 10, 0), c(0, 10, 10), copy;
    // The points are changed in place: the leg from o to b becomes the +X axis.
    PlaneAlignAngles(p1, o, b, c, copy);
    ExpectNear(b, V(10, 0, 0));
    ExpectNear(c, V(10, 10, 0));
    ExpectNear(o, V(0, 0, 0));

    // Angles carry the frame back; OCopy keeps the origin.
    V q1(3, 4, 5), o2(1, 2, 3), b2(4, 6, 3), c2(0, 9, 9), copy2;
    const V q1World = q1;
    const TqzvglAlignAngles a = PlaneAlignAngles(q1, o2, b2, c2, copy2);
    ExpectNear(copy2, V(1, 2, 3));
    EXPECT_NEAR(b2.Y(), 0, 1e-9);
    EXPECT_NEAR(b2.Z(), 0, 1e-9);
    EXPECT_GT(b2.X(), 0);
    EXPECT_NEAR(c2.Z(), 0, 1e-9);
    V back = q1;
    // The angles are applied in reverse order, Angle3, then Angle2, then Angle1. Adding the origin
    // copy back then restores the world point.
    VertexRotate(back, 0, 0, a.Angle3, 0, 0, 0);
    VertexRotate(back, 0, a.Angle2, 0, 0, 0, 0);
    VertexRotate(back, a.Angle1, 0, 0, 0, 0, 0);
    ExpectNear(back + copy2, q1World);
}

TEST(PlaneAlign, SectionRing)
{
    // A count of 3 gives 4 points, one per quarter turn, in the plane across the first leg, which
    // runs along X.
    const auto ring = CirclePointsInPlane({V(0, 0, 0), V(10, 0, 0), V(10, 10, 0)}, 2, 3);
    ASSERT_EQ(ring.size(), 4u);
    const V expected[] = {V(0, 0, 1), V(0, 1, 0), V(0, 0, -1), V(0, -1, 0)};
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(ring[i], expected[i]);
    // A negative count gives no points.
    EXPECT_TRUE(CirclePointsInPlane({V(), V(1, 0, 0), V(1, 1, 0)}, 2, -1).empty());
    // Degenerate points give a ring of the right size all the same.
    EXPECT_EQ(CirclePointsInPlane({V(), V(), V()}, 2, 7).size(), 8u);
}

TEST(PlaneAlign, BendArc)
{
    // Corner at (10, 0, 0) with radius 2: the centre is (8, 2, 0) and 3 steps of 30 degrees give 4
    // points. At 30 degrees the point is (8 + 2 sin 30, 2 - 2 cos 30) = (9, 0.2679).
    const TqzvglBendArc flat = BendArcPoints({V(0, 0, 0), V(10, 0, 0), V(10, 10, 0)}, 2, 3);
    ASSERT_EQ(flat.Arc.size(), 4u);
    const V expected[] = {V(8, 0, 0), V(9, 0.2679, 0), V(9.7321, 1, 0), V(10, 2, 0)};
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(flat.Arc[i], expected[i]);
    ExpectNear(flat.Centre, V(8, 2, 0));
    ExpectNear(flat.NormalPoint, V(8, 2, 1));
    ExpectNear(flat.TangentPoint, V(9, 2, 0));
    ExpectNear(flat.ArcStart, V(8, 0, 0));
    ExpectNear(flat.ArcEnd, V(10, 2, 0));

    // When the second leg rises along Z, the arc turns in the XZ plane and ends at (10, 0, 2).
    const TqzvglBendArc up = BendArcPoints({V(0, 0, 0), V(10, 0, 0), V(10, 0, 10)}, 2, 3);
    ExpectNear(up.Arc.back(), V(10, 0, 2));
    ExpectNear(up.NormalPoint, V(8, -1, 2));

    // With a zero-length second leg there is no arc, and ArcEnd stays at the origin.
    const TqzvglBendArc none = BendArcPoints({V(0, 0, 0), V(10, 0, 0), V(10, 0, 0)}, 2, 3);
    EXPECT_TRUE(none.Arc.empty());
    ExpectNear(none.ArcEnd, V(0, 0, 0));
}

} // namespace
} // namespace lumetra
