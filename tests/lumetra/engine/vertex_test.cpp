// The viewer's point and vector value type.
#include "lumetra/engine/vertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumetra {
namespace {

using V = TqzvglVertexObject;

// The static_asserts turn each operation into a compile-time check, so these operators must stay
// constexpr. For the dot product the sum is 1 * -4 + 2 * 0.5 + 3 * 2 = 3.
TEST(Vertex, ArithmeticIsPlainDoubleArithmetic)
{
    constexpr V a{1, 2, 3};
    constexpr V b{-4, 0.5, 2};
    static_assert(a + b == V(-3, 2.5, 5));
    static_assert(a - b == V(5, 1.5, 1));
    static_assert(-a == V(-1, -2, -3));
    static_assert(a * 2 == V(2, 4, 6) && 2 * a == a * 2);
    static_assert(a / 2 == V(0.5, 1, 1.5));
    static_assert(a.ScaledBy(2, 3, 4) == V(2, 6, 12));
    static_assert(a.WithZ(0) == V(1, 2, 0));
    static_assert(a.Dot(b) == -4 + 1 + 6);
    static_assert(V().IsZero() && !a.IsZero());

    // c goes from a to a + b, then back to b after subtracting a; times 4 and then over 2 it ends
    // as 2b. The compound operators must therefore agree with the binary ones.
    V c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= 4;
    c /= 2;
    EXPECT_EQ(c, b * 2);
    // Division by zero follows IEEE.
    const V inf = a / 0;
    EXPECT_TRUE(std::isinf(inf.X()));
    EXPECT_FALSE(inf.IsFinite());
}

TEST(Vertex, CrossProductIsRightHanded)
{
    const V x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    EXPECT_EQ(x.Cross(y), z);
    EXPECT_EQ(y.Cross(z), x);
    EXPECT_EQ(z.Cross(x), y);
    EXPECT_EQ(y.Cross(x), -z);
    const V a{1, 2, 3}, b{-2, 5, 0.5};
    // The cross product is perpendicular to both inputs, and with these small exact values its dot
    // with a comes out exactly 0, not merely near it.
    EXPECT_EQ(a.Cross(b).Dot(a), 0);
    EXPECT_EQ(a.Cross(a), V());
}

TEST(Vertex, LengthDistanceAndUnitDirection)
{
    // 4 + 9 + 36 = 49, so the length is exactly 7. The distance case has the same difference, (2,
    // 3, 6).
    EXPECT_EQ(V(2, 3, 6).Length(), 7);
    EXPECT_EQ(V(1, 1, 1).DistanceTo(V(3, 4, 7)), 7);
    // The squares are summed in long double: no overflow for large coordinates.
    EXPECT_DOUBLE_EQ(V(3e200, 4e200, 0).Length(), 5e200);

    struct Case {
        V in, out;
    } const cases[] = {
        {{3, 0, 4}, {0.6, 0, 0.8}},
        {{0, -5, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 0, 0}}, // a zero vector stays as it is
    };
    for (const Case &c : cases) {
        const V n = c.in.Normalised();
        EXPECT_NEAR(n.X(), c.out.X(), 1e-15);
        EXPECT_NEAR(n.Y(), c.out.Y(), 1e-15);
        EXPECT_NEAR(n.Z(), c.out.Z(), 1e-15);
    }
    // An infinite length divides nothing into NaN.
    const V huge{std::numeric_limits<double>::infinity(), 1, 0};
    // Only the absence of NaN is checked, not which finite value the component takes.
    EXPECT_FALSE(std::isnan(huge.Normalised().Y()));
}

TEST(Vertex, ListConventionOnAValue)
{
    V v{1, 2, 3};
    V w;
    w.AssignFrom(v);
    EXPECT_EQ(w, v);
    v.Clear();
    EXPECT_EQ(v, V());
    w.SetXYZ(7, 8, 9);
    w.SetY(0);
    EXPECT_EQ(w, V(7, 0, 9));
}

} // namespace
} // namespace lumetra
