// The centreline build: point and record counts per render mode and step, tangent points and
// arc centres of bends in and out of plane, degenerate corners, and the extension points.
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/centreline.h"
#include "lumetra/tube/tubedata.h"

#include "tubetestrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumetra {
namespace {

using testing::ExpectNear;
using testing::SetRows;

// A 90-degree bend gets 90 / step + 1 arc points, rounded half to even and never fewer than 3.
// Modes 0 to 2 read the shaded step, whose default is 20; the other modes read the outline step,
// whose default is 7. A step of zero or less takes the default.
TEST(Centreline, CountsPerModeAndStep)
{
    const std::vector<TqzvglVertexObject> twoRows{{0, 0, 0}, {100, 0, 0}};
    const std::vector<TqzvglVertexObject> ninety{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
    // Offsetting the third row by 100 * tan(1 degree) makes the turn exactly 1 degree, so 1 / 5 +
    // 1 rounds to 1 and the minimum of 3 applies.
    const double oneDegree = 100 * std::tan(1 * kDegToRad);
    const std::vector<TqzvglVertexObject> slight{{0, 0, 0}, {100, 0, 0}, {200, oneDegree, 0}};
    const std::vector<TqzvglVertexObject> straight{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
    const struct {
        const std::vector<TqzvglVertexObject> *rows;
        int mode, step, vertices, bends, segments, arcPoints;
    } cases[] = {
        {&twoRows, 3, 7, 2, 0, 1, 0},
        {&ninety, 1, 5, 28, 1, 2, 19},  // 90 / 5 + 1 = 19 points: 19 + 5 + 4
        {&ninety, 3, 7, 23, 1, 2, 14},  // 90 / 7 + 1 = 13.86 -> 14: 14 + 5 + 4
        {&ninety, 3, 0, 23, 1, 2, 14},  // no step: the outline default 7
        {&ninety, 0, -4, 15, 1, 2, 6},  // no step: the shaded default 20, 90 / 20 + 1 = 5.5 -> 6 (half to even)
        {&slight, 1, 5, 12, 1, 2, 3},   // 1 / 5 + 1 rounds to 1, at least 3: 3 + 5 + 4
        {&straight, 4, 7, 12, 1, 2, 3}, // collinear: angle 0
    };
    for (const auto &c : cases) {
        TqzvglTubeData tube;
        TqzvglVectorEngine engine;
        SetRows(tube.ShapeData(), *c.rows, 10);
        if (c.mode <= 2) {
            tube.SetRenderShadedSmooth();
            tube.SetShadedArcStep(c.step);
        } else {
            tube.SetRenderWireMesh();
            tube.SetArcStep(c.step);
        }
        BuildCentreline(tube, engine);
        EXPECT_EQ(tube.Vertices().ObjectCount(), c.vertices) << c.mode << " " << c.step;
        EXPECT_EQ(tube.ArcEntities().ObjectCount(), c.bends);
        EXPECT_EQ(tube.VectorPointers().ObjectCount(), c.segments);
        EXPECT_EQ(tube.VertexPointers().ObjectCount(), c.bends == 0 ? 0 : c.arcPoints);
        EXPECT_EQ(tube.IndexMarkers(1).ObjectCount(), c.bends);
        // The engine holds one entity per straight segment, rows - 1 in all.
        EXPECT_EQ(engine.EntityHandles().ObjectCount(), c.segments);
        EXPECT_EQ(tube.VectorPointers().Objects(0)->Kind(), 200);
        EXPECT_EQ(tube.VectorPointers().Objects(0)->Handle(), 0);
    }
}

TEST(Centreline, BendsInAndOutOfPlane)
{
    TqzvglTubeData tube;
    TqzvglVectorEngine engine;
    SetRows(tube.ShapeData(), {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 100}}, 10);
    tube.SetRenderShadedSmooth();
    tube.SetShadedArcStep(5);
    BuildCentreline(tube, engine);
    // Each bend takes 19 arc points plus 5, giving 24, and each of the three segments adds 2 more.
    EXPECT_EQ(tube.Vertices().ObjectCount(), 2 * 24 + 3 * 2);

    // With radius 10, each tangent point lies 10 before or after its corner and the centre sits 10
    // into the turn. The axis point lies one unit from the centre along the bend's normal: +Z for
    // the flat bend and +X for the rising one.
    const struct {
        int bend;
        TqzvglVertexObject t1, t2, centre, axis;
    } bends[] = {
        {1, {90, 0, 0}, {100, 10, 0}, {90, 10, 0}, {90, 10, 1}},
        {2, {100, 90, 0}, {100, 100, 10}, {100, 90, 10}, {101, 90, 10}},
    };
    for (const auto &b : bends) {
        const TqzvglArcEntity *arc = tube.ArcEntities().Objects(b.bend - 1);
        EXPECT_EQ(arc->BendNumber(), b.bend);
        EXPECT_NEAR(arc->BendAngle(), 90, 1e-9);
        const TqzvglVertexObject &centre = *tube.Vertices().Objects(arc->Centre());
        ExpectNear(centre, b.centre);
        ExpectNear(*tube.Vertices().Objects(arc->AxisPoint()), b.axis);
        ExpectNear(*tube.Vertices().Objects(tube.VertexPointers().FindVertex(20, b.bend, 0, 0)), b.t1);
        ExpectNear(*tube.Vertices().Objects(tube.VertexPointers().FindVertex(50, b.bend, 0, 0)), b.t2);
        // Points 1 to 17 are the inner ones of the 19, and each lies at the radius from the
        // centre. The marker's first and last indices are 18 apart, covering all 19 points.
        for (int k = 1; k <= 17; ++k) {
            const int v = tube.VertexPointers().FindVertex(40, b.bend, 42, k);
            ASSERT_GE(v, 0);
            EXPECT_NEAR(tube.Vertices().Objects(v)->DistanceTo(centre), 10, 1e-9);
        }
        int first = -1, last = -1;
        tube.IndexMarkers(1).FindMarker(b.bend, first, last);
        EXPECT_EQ(last - first, 18);
    }

    tube.SetStartExtension(5);
    tube.SetEndExtension(5);
    TqzvglVertexObject start, end;
    ASSERT_TRUE(StartExtensionPoint(tube, start));
    ASSERT_TRUE(EndExtensionPoint(tube, end));
    // Each extension runs 5 along its outer straight: back from (0, 0, 0) along -X and on from
    // (100, 100, 100) along +Z.
    ExpectNear(start, {-5, 0, 0});
    ExpectNear(end, {100, 100, 105});
}

TEST(Centreline, DegenerateCornersStayFinite)
{
    const std::vector<std::vector<TqzvglVertexObject>> shapes{
        {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 50, 0}}, // repeated point
        {{0, 0, 0}, {100, 0, 0}, {50, 0, 0}},                // bent right back
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},                // radius larger than the straights allow
    };
    for (const auto &rows : shapes) {
        // A radius of 0 and a radius of 30 that cannot fit must both still give one arc per inner
        // row and only finite vertices.
        for (double radius : {0.0, 30.0}) {
            TqzvglTubeData tube;
            TqzvglVectorEngine engine;
            SetRows(tube.ShapeData(), rows, radius);
            BuildCentreline(tube, engine);
            EXPECT_EQ(tube.ArcEntities().ObjectCount(), static_cast<int>(rows.size()) - 2);
            for (int i = 0; i < tube.Vertices().ObjectCount(); ++i)
                EXPECT_TRUE(tube.Vertices().Objects(i)->IsFinite());
        }
    }
}

TEST(Centreline, NoRowsNoExtension)
{
    TqzvglTubeData tube;
    TqzvglVectorEngine engine;
    BuildCentreline(tube, engine);
    EXPECT_EQ(tube.Vertices().ObjectCount(), 0);
    TqzvglVertexObject v(1, 2, 3);
    EXPECT_FALSE(StartExtensionPoint(tube, v));
    EXPECT_FALSE(EndExtensionPoint(tube, v));
    // With no rows the extension calls report failure and leave the output vertex untouched.
    EXPECT_EQ(v, TqzvglVertexObject(1, 2, 3));
}

} // namespace
} // namespace lumetra
