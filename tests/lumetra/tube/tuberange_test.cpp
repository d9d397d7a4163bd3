// Tangent points of a bend from the XYZ rows, and the window of rows a partial view draws.
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tuberange.h"

#include "tubetestrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumetra {
namespace {

using testing::ExpectNear;
using testing::SetRows;

TEST(BendTangentPoints, CornersAndDegenerateBends)
{
    TqzvglTubeShapeData shape;
    // 90 degrees, radius 10: tangent length 10.
    SetRows(shape, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 10);
    TqzvglVertexObject t1(7, 7, 7), t2(7, 7, 7);
    EXPECT_FALSE(BendTangentPoints(shape, 0, t1, t2));
    EXPECT_FALSE(BendTangentPoints(shape, 2, t1, t2));
    EXPECT_EQ(t1, TqzvglVertexObject(7, 7, 7));
    ASSERT_TRUE(BendTangentPoints(shape, 1, t1, t2));
    ExpectNear(t1, {90, 0, 0});
    ExpectNear(t2, {100, 10, 0});

    // Out of plane, 60 degrees in the X-Z plane: tangent length 10 tan 30.
    SetRows(shape, {{0, 0, 0}, {100, 0, 0}, {150, 0, 50 * std::sqrt(3.0)}}, 10);
    ASSERT_TRUE(BendTangentPoints(shape, 1, t1, t2));
    const double t = 10 * std::tan(30 * kDegToRad);
    ExpectNear(t1, {100 - t, 0, 0});
    ExpectNear(t2, {100 + t / 2, 0, t * std::sqrt(3.0) / 2});

    // A repeated point and a bend right back have no tangent length: both at the corner.
    const std::vector<std::vector<TqzvglVertexObject>> degenerate{
        {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}},
        {{0, 0, 0}, {100, 0, 0}, {50, 0, 0}},
    };
    for (const auto &points : degenerate) {
        SetRows(shape, points, 10);
        ASSERT_TRUE(BendTangentPoints(shape, 1, t1, t2));
        EXPECT_EQ(t1, TqzvglVertexObject(100, 0, 0));
        EXPECT_EQ(t2, TqzvglVertexObject(100, 0, 0));
    }
}

TEST(TubeRowRange, ViewsClampTheActiveRow)
{
    TqzvglTubeData tube;
    tube.ShapeData().XYZRows().SetObjectCount(10);
    const struct {
        bool pointView, bendView;
        int active, expectFirst, expectLast, expectActive;
    } cases[] = {
        {false, false, 1, 0, 9, 1},
        {true, false, 9, 7, 9, 8},  // active point clamped to 8
        {true, false, 0, 0, 2, 1},  // and up to 1
        {false, true, 9, 6, 9, 7},  // active bend row clamped to 7, last = 7 + 1 + 1
        {false, true, 3, 2, 5, 3},
    };
    for (const auto &c : cases) {
        tube.SetTruePointView(c.pointView);
        tube.SetTrueBendView(c.bendView);
        tube.SetActivePoint(c.active);
        tube.SetActiveBendRow(c.active);
        int first = -5, last = -5;
        TubeRowRange(tube, first, last);
        EXPECT_EQ(first, c.expectFirst);
        EXPECT_EQ(last, c.expectLast);
        EXPECT_EQ(c.bendView ? tube.ActiveBendRow() : tube.ActivePoint(), c.expectActive);
    }
}

TEST(IsFlatBend, RowsAtOneZ)
{
    TqzvglTubeData tube;
    const struct {
        double z0, z1, z2;
        bool flat;
    } cases[] = {
        {5, 5, 5, true},
        {5, 5.0009, 5.0005, true},
        {5, 5.0005, 5.0011, false}, // the outer rows differ by more than 0.001
        {5, 5, 5.002, false},
    };
    for (const auto &c : cases) {
        SetRows(tube.ShapeData(), {{0, 0, c.z0}, {100, 0, c.z1}, {100, 100, c.z2}}, 10);
        EXPECT_EQ(IsFlatBend(tube, 1), c.flat) << c.z0 << " " << c.z1 << " " << c.z2;
        EXPECT_FALSE(IsFlatBend(tube, 0));
        EXPECT_FALSE(IsFlatBend(tube, 2));
    }
}

// The first and the last row have one neighbour; the missing one reads as the default row, at
// Z 0, so they are flat only when they and their neighbour lie at Z 0 (within 0.001).
TEST(IsFlatBend, EndRowsCountAMissingNeighbourAtZeroZ)
{
    TqzvglTubeData tube;
    const struct {
        std::vector<TqzvglVertexObject> rows;
        bool first, last;
    } cases[] = {
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, true, true},
        {{{0, 0, 0.0005}, {100, 0, 0.0009}, {100, 100, 0.0009}}, true, true},
        {{{0, 0, 5}, {100, 0, 5}, {100, 100, 5}}, false, false}, // level, but not at Z 0
        {{{0, 0, 0}, {100, 0, 0.002}, {100, 100, 0}}, false, false},
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0.002}}, true, false},
        {{{0, 0, 0}, {120, 40, 0}}, true, true}, // two rows
    };
    for (const auto &c : cases) {
        SetRows(tube.ShapeData(), c.rows, 10);
        const int last = static_cast<int>(c.rows.size()) - 1;
        EXPECT_EQ(IsFlatBend(tube, 0), c.first) << c.rows[1].Z();
        EXPECT_EQ(IsFlatBend(tube, last), c.last) << c.rows[1].Z();
    }
}

} // namespace
} // namespace lumetra
