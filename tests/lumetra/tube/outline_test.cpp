// The outline construction: offset points of a pair of centres, the nodes of flat and 3D tubes
// run by run, and the end views of straights seen end-on.
#include "lumetra/engine/geometry.h"
#include "lumetra/tube/outline.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tuberange.h"

#include "tubetestrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumetra {
namespace {

using testing::ExpectNear;
using testing::SetRows;

// The tube diameter; half of it is the 10 offset seen in every expected outline point.
constexpr double kDiameter = 20;
// The bend radius given to every row by SetTube. On 90 degree bends it puts the tangent points 10
// from each corner, for example T1 at (90, 0, 0) for a corner at (100, 0, 0).
constexpr double kRadius = 10;

// Returns the point at the given angle in degrees on a circle about (cx, cy) in the z = 0 plane.
// It is used for expected outline and end-view points.
TqzvglVertexObject Polar(double cx, double cy, double r, double degrees)
{
    return {cx + r * std::cos(degrees * kDegToRad), cy + r * std::sin(degrees * kDegToRad), 0};
}

// Adds one profile whose centre is a new vertex. The diameter is read from the shape when this is
// called, so SetDiameter has to come first, as SetTube does.
void AddProfile(TqzvglTubeData &tube, int kind, int bend, const TqzvglVertexObject &centre)
{
    TqzvglProfilePointer &p = *tube.ProfilePointers().Objects(tube.ProfilePointers().Add());
    p.SetCentre(tube.Vertices().Add(&centre));
    p.SetTag(110);
    p.SetKind(kind);
    p.SetBendNumber(bend);
    p.SetDiameter(tube.ShapeData().Diameter());
}

// Profiles placed by hand: the start, for every bend its two tangent profiles (with the arc
// profile given for it between them), and the end, each of the tube's diameter.
void SetProfiles(TqzvglTubeData &tube, const std::vector<TqzvglVertexObject> &arcPoints = {})
{
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    const int n = rows.ObjectCount();
    auto row = [&rows](int i) {
        return TqzvglVertexObject(rows.Objects(i)->X(), rows.Objects(i)->Y(), rows.Objects(i)->Z());
    };
    // The start profile sits at row 0. Bends run 1 .. n - 2, one for each inner row, and each
    // takes its tangent points from BendTangentPoints.
    AddProfile(tube, 10, 1, row(0));
    for (int b = 1; b <= n - 2; ++b) {
        TqzvglVertexObject t1, t2;
        BendTangentPoints(tube.ShapeData(), b, t1, t2);
        AddProfile(tube, 20, b, t1);
        // Bend b takes arcPoints[b - 1] when the list is long enough; later bends get no arc
        // profile.
        if (static_cast<size_t>(b) <= arcPoints.size())
            AddProfile(tube, 42, b, arcPoints[static_cast<size_t>(b - 1)]);
        AddProfile(tube, 50, b, t2);
    }
    // The end profile takes the last bend's number, but never less than 1, so a two-row tube
    // numbers its end 1.
    AddProfile(tube, 60, std::max(n - 2, 1), row(n - 1));
}

void SetTube(TqzvglTubeData &tube, const std::vector<TqzvglVertexObject> &rows)
{
    SetRows(tube.ShapeData(), rows, kRadius);
    tube.ShapeData().SetDiameter(kDiameter);
}

TEST(Outline, OffsetsOfAPair)
{
    // Each case gives two centres, their diameters, a side angle, a wall thickness and fallback
    // points f1 and f2, then the expected outer and inner points indexed as [side][end].
    const struct {
        TqzvglVertexObject c1, c2;
        double d1, d2, side, wall;
        TqzvglVertexObject f1, f2;
        TqzvglVertexObject outer[2][2], inner[2][2];
    } cases[] = {
        // Along +X, side 1 to the left (+Y); Z of the centres is dropped.
        {{0, 0, 5}, {100, 0, 7}, 20, 20, 90, 0, {}, {},
         {{{0, 10, 0}, {100, 10, 0}}, {{0, -10, 0}, {100, -10, 0}}},
         {{{0, 10, 0}, {100, 10, 0}}, {{0, -10, 0}, {100, -10, 0}}}},
        // Along +Y with -90: side 1 to the right (+X); diameters differ; wall 2.
        {{0, 0, 0}, {0, 50, 0}, 20, 30, -90, 2, {}, {},
         {{{10, 0, 0}, {15, 50, 0}}, {{-10, 0, 0}, {-15, 50, 0}}},
         {{{8, 0, 0}, {13, 50, 0}}, {{-8, 0, 0}, {-13, 50, 0}}}},
        // Centres one above the other: the fallback direction (-X) decides.
        {{5, 5, 0}, {5, 5, 9}, 20, 20, 90, 0, {0, 0, 0}, {-10, 0, 0},
         {{{5, -5, 0}, {5, -5, 0}}, {{5, 15, 0}, {5, 15, 0}}},
         {{{5, -5, 0}, {5, -5, 0}}, {{5, 15, 0}, {5, 15, 0}}}},
        // 45 degrees.
        {{0, 0, 0}, {10, 10, 0}, 4, 4, 90, 1, {}, {},
         {{Polar(0, 0, 2, 135), Polar(10, 10, 2, 135)}, {Polar(0, 0, 2, -45), Polar(10, 10, 2, -45)}},
         {{Polar(0, 0, 1, 135), Polar(10, 10, 1, 135)}, {Polar(0, 0, 1, -45), Polar(10, 10, 1, -45)}}},
    };
    // Inner points lie one wall thickness nearer the centre, for example 10 - 2 = 8 and 15 - 2 =
    // 13 in the second case. In the third case the vertical pair has no X-Y direction, so f1 -> f2
    // supplies -X. Turning that by +90 gives -Y, which puts side 1 at (5, 5 - 10) = (5, -5).
    for (const auto &c : cases) {
        const TqzvglOutlineOffsets o = OutlineOffsets(c.wall, c.c1, c.c2, c.d1, c.d2, c.side, c.f1, c.f2);
        for (size_t s = 0; s < 2; ++s) {
            for (size_t e = 0; e < 2; ++e) {
                SCOPED_TRACE(::testing::Message() << c.c2.X() << "," << c.c2.Y() << " side " << s << " end " << e);
                ExpectNear(o.Outer[s][e], c.outer[s][e]);
                ExpectNear(o.Inner[s][e], c.inner[s][e]);
            }
        }
    }

    // The tube's wall thickness (0 here) puts the inner points on the outer ones.
    TqzvglTubeData tube;
    const TqzvglOutlineOffsets o = OutlineOffsets(tube, {0, 0, 0}, {30, 40, 0}, 20, 20, 90, {}, {});
    for (size_t s = 0; s < 2; ++s)
        for (size_t e = 0; e < 2; ++e)
            EXPECT_EQ(o.Inner[s][e], o.Outer[s][e]);
}

// The expected values of one outline node. side is checked against both side flags, and outer1 and
// outer2 are the two offset points.
struct TNodeRow {
    int kind, bend;
    bool side, runStart, runEnd, edge;
    TqzvglVertexObject outer1, outer2;
};

// The count is asserted first so that the indexed reads of expected stay in range. Inner points
// must equal the outer ones because these tubes have no wall thickness.
void ExpectNodes(TqzvglTubeData &tube, const std::vector<TNodeRow> &expected)
{
    ASSERT_EQ(tube.OutlineNodes().ObjectCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < tube.OutlineNodes().ObjectCount(); ++i) {
        SCOPED_TRACE(i);
        const TqzvglOutlineNode &node = *tube.OutlineNodes().Objects(i);
        const TNodeRow &e = expected[static_cast<size_t>(i)];
        EXPECT_EQ(node.Value(kOutlineKindValue), e.kind);
        EXPECT_EQ(node.Value(kOutlineBendValue), e.bend);
        EXPECT_EQ(node.Flag(kOutlineSide1), e.side);
        EXPECT_EQ(node.Flag(kOutlineSide2), e.side);
        EXPECT_EQ(node.Flag(kOutlineRunStart), e.runStart);
        EXPECT_EQ(node.Flag(kOutlineRunEnd), e.runEnd);
        EXPECT_EQ(node.Flag(kOutlineEdgeNode), e.edge);
        ExpectNear(node.Point(kOutlineOuter1), e.outer1);
        ExpectNear(node.Point(kOutlineOuter2), e.outer2);
        EXPECT_EQ(node.Point(kOutlineInner1), node.Point(kOutlineOuter1));
        EXPECT_EQ(node.Point(kOutlineInner2), node.Point(kOutlineOuter2));
    }
}

TEST(Outline, NodesOfAFlatBendRunByRun)
{
    // One 90 degree bend with a single arc profile half way round (45 degrees from T1).
    TqzvglTubeData tube;
    // Corner (100, 0, 0) with radius 10 gives T1 (90, 0, 0), T2 (100, 10, 0) and arc centre (90,
    // 10, 0). mid lies 45 degrees round that centre from T1, at about (97.07, 2.93, 0).
    SetTube(tube, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    const TqzvglVertexObject mid = Polar(90, 10, 10, -45);
    SetProfiles(tube, {mid});
    // Nodes come in runs of a start node and an end node: kind 22 from row 0 to T1, kind 40 from
    // T1 to the arc point, and kind 24 from T2 to the end. The arc's first node reuses the T1
    // pair, and here only the two straight runs carry the edge flag.
    BuildOutlineNodes(tube);
    BuildEndViews(tube);
    // The chord T1 -> arc point runs at 22.5 degrees; its node is offset square to it.
    ExpectNodes(tube, {
                          {22, 1, true, true, false, true, {0, 10, 0}, {0, -10, 0}},
                          {22, 1, true, false, true, true, {90, 10, 0}, {90, -10, 0}},
                          {40, 1, true, true, false, false, {90, 10, 0}, {90, -10, 0}},
                          {40, 1, true, false, true, false, Polar(mid.X(), mid.Y(), 10, 112.5),
                           Polar(mid.X(), mid.Y(), 10, -67.5)},
                          {24, 1, true, true, false, true, {90, 10, 0}, {110, 10, 0}},
                          {24, 1, true, false, true, true, {90, 100, 0}, {110, 100, 0}},
                      });
    // A flat tube has no straight seen end-on, so BuildEndViews adds no normalized arcs.
    EXPECT_EQ(tube.NormalizedArcs().ObjectCount(), 0);
    EXPECT_TRUE(IsFlatBend(tube, 1));
}

TEST(Outline, NodesOfTwoRowsAndOfA3DTube)
{
    {
        // One straight: kind 24, bend 1, no edge nodes.
        TqzvglTubeData tube;
        // A single straight from (0, 0, 0) to (0, 50, 30) gives one kind 24 run with bend 1 and no
        // edge flags. Z is dropped, and heading +Y puts side 1 at -X.
        SetTube(tube, {{0, 0, 0}, {0, 50, 30}});
        SetProfiles(tube);
        BuildOutlineNodes(tube);
        ExpectNodes(tube, {
                              {24, 1, true, true, false, false, {-10, 0, 0}, {10, 0, 0}},
                              {24, 1, true, false, true, false, {-10, 50, 0}, {10, 50, 0}},
                          });
    }
    // The middle straight climbs from (100, 0, 0) to (100, 100, 50): both bends are 90 degrees,
    // tangent length 10 along (0, 2, 1) / sqrt(5).
    TqzvglTubeData tube;
    SetTube(tube, {{0, 0, 0}, {100, 0, 0}, {100, 100, 50}, {200, 100, 50}});
    SetProfiles(tube);
    // With no arc profiles, each arc is one node carrying both run flags, placed on the T1 pair of
    // its bend. The first and last straights are edge runs; the middle one is not.
    BuildOutlineNodes(tube);
    // T2 of bend 1 is (100, 0, 0) + 10 (0, 2, 1) / sqrt 5, so its Y is 20 / sqrt 5, about 8.94. T1
    // of bend 2 sits the same distance before (100, 100, 50), at Y = 100 - dy.
    const double dy = 20 / std::sqrt(5.0);
    ExpectNodes(tube, {
                          {22, 1, true, true, false, true, {0, 10, 0}, {0, -10, 0}},
                          {22, 1, true, false, true, true, {90, 10, 0}, {90, -10, 0}},
                          {40, 1, true, true, true, false, {90, 10, 0}, {90, -10, 0}},
                          {24, 1, true, true, false, false, {90, dy, 0}, {110, dy, 0}},
                          {24, 1, true, false, true, false, {90, 100 - dy, 0}, {110, 100 - dy, 0}},
                          {40, 2, true, true, true, false, {90, 100 - dy, 0}, {110, 100 - dy, 0}},
                          {24, 2, true, true, false, true, {110, 110, 0}, {110, 90, 0}},
                          {24, 2, true, false, true, true, {200, 110, 0}, {200, 90, 0}},
                      });
}

TEST(Outline, NoProfilesNoNodes)
{
    TqzvglTubeData tube;
    SetTube(tube, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    BuildOutlineNodes(tube);
    EXPECT_EQ(tube.OutlineNodes().ObjectCount(), 0);
    // A single row gives no end view, even when BuildEndViews is called on it directly.
    TqzvglTubeData one;
    SetTube(one, {{0, 0, 0}});
    BuildEndViews(one);
    EXPECT_EQ(one.NormalizedArcs().ObjectCount(), 0);
}

// One expected end view: the row it belongs to, its point count, and the circle its points follow,
// spaced one degree apart from startAngle.
struct TEndView {
    int row, count;
    double radius;
    TqzvglVertexObject centre;
    double startAngle;
};

TEST(Outline, EndViews)
{
    // Each case lists the rows, the views in order, and each profile's Drawn value. A straight
    // counts as end-on only within 0.1 degree of Z: a drift of 0.1 over 100 is about 0.057
    // degrees, while 0.2 over 100 is about 0.115.
    const struct {
        const char *name;
        std::vector<TqzvglVertexObject> rows;
        std::vector<TEndView> views;
        std::vector<int> drawn; // per profile: start, T1, T2 of each bend, end
    } cases[] = {
        {"first straight falls away: full circle about row 0",
         {{0, 0, 0}, {0, 0, -100}, {100, 0, -100}},
         {{0, 361, 10, {0, 0, 0}, 0}},
         {1, 1, 1, 1}},
        {"first straight rises: half circle away from the next straight, its tangent line only touches",
         {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}},
         {{0, 181, 10, {0, 0, 0}, 90}, {0, 0, 10, {0, 0, 0}, 0}},
         {0, 0, 1, 1}},
        {"last straight rises: full circle about its first row",
         {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}},
         {{1, 361, 10, {100, 0, 0}, 0}},
         {1, 1, 1, 1}},
        {"last straight falls away: half circle away from the straight before",
         {{0, 0, 0}, {100, 0, 0}, {100, 0, -100}},
         {{1, 181, 10, {100, 0, 0}, 270}, {1, 0, 10, {100, 0, 0}, 0}},
         {1, 1, 0, 0}},
        {"middle straight falls away: towards the straight before",
         {{0, 0, 0}, {100, 0, 0}, {100, 0, -100}, {200, 0, -100}},
         {{1, 181, 10, {100, 0, 0}, 270}, {1, 0, 10, {100, 0, 0}, 0}},
         {1, 1, 0, 0, 1, 1}},
        {"middle straight rises: towards the straight after",
         {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {100, 100, 100}},
         {{1, 181, 10, {100, 0, 0}, 180}, {1, 0, 10, {100, 0, 0}, 0}},
         {1, 1, 0, 0, 1, 1}},
        {"two rows falling away", {{0, 0, 0}, {0.1, 0, -100}}, {{0, 361, 10, {0, 0, 0}, 0}}, {1, 1}},
        {"two rows rising: hidden, no end view", {{0, 0, 0}, {0, 0.1, 100}}, {}, {0, 0}},
        {"just over 0.1 degree off Z: not end-on", {{0, 0, 0}, {0.2, 0, -100}}, {}, {1, 1}},
        {"flat tube", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {}, {1, 1, 1, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TqzvglTubeData tube;
        SetTube(tube, c.rows);
        SetProfiles(tube);
        // BuildEndViews both adds the views and sets Drawn on the profiles already present.
        BuildEndViews(tube);
        ASSERT_EQ(tube.NormalizedArcs().ObjectCount(), static_cast<int>(c.views.size()));
        // 361 points make a full turn and 181 make a half, and each half circle here is followed
        // by a view of 0 points. A start of 90 covers x <= 0 when the next straight heads +X. A
        // start of 270 covers x >= 100 when the straight before arrives from -X. A start of 180
        // covers y <= 0 when the next straight heads +Y.
        for (int i = 0; i < tube.NormalizedArcs().ObjectCount(); ++i) {
            const TqzvglNormalizedArcPointer &arc = *tube.NormalizedArcs().Objects(i);
            const TEndView &e = c.views[static_cast<size_t>(i)];
            EXPECT_EQ(arc.Value(kEndViewTagValue), 160);
            EXPECT_EQ(arc.Value(kEndViewRowValue), e.row);
            ASSERT_EQ(arc.Points().ObjectCount(), e.count);
            for (int k = 0; k < e.count; ++k)
                ExpectNear(*arc.Points().Objects(k), Polar(e.centre.X(), e.centre.Y(), e.radius, e.startAngle + k));
        }
        // In the end-on cases with a half circle or no view, the two profiles bounding that
        // straight get Drawn 0. A full circle, or a straight that is not end-on, leaves every
        // profile drawn.
        ASSERT_EQ(tube.ProfilePointers().ObjectCount(), static_cast<int>(c.drawn.size()));
        for (int p = 0; p < tube.ProfilePointers().ObjectCount(); ++p)
            EXPECT_EQ(tube.ProfilePointers().Objects(p)->Drawn(), c.drawn[static_cast<size_t>(p)]) << p;
    }
}

TEST(Outline, EndOnStraightHasNoSilhouette)
{
    TqzvglTubeData tube;
    SetTube(tube, {{0, 0, 0}, {0, 0, -100}, {100, 0, -100}});
    SetProfiles(tube);
    BuildOutlineNodes(tube);
    // Start and T1 of the first straight, and the arc's first node (same pair), have both sides
    // off; the straight after the bend is drawn.
    const std::vector<bool> sides{false, false, false, true, true};
    // Five nodes: two for the first straight, one for the arc since it has no arc profile, and two
    // for the last straight.
    ASSERT_EQ(tube.OutlineNodes().ObjectCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tube.OutlineNodes().Objects(i)->Flag(kOutlineSide1), sides[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(tube.OutlineNodes().Objects(i)->Flag(kOutlineSide2), sides[static_cast<size_t>(i)]) << i;
    }
}

TEST(Outline, PartialEndViewAroundAWiderProfile)
{
    // A start profile of diameter 40 about a rising first straight: the next straight's upper
    // silhouette (y = 10) cuts the circle of radius 20 at 30 degrees, leaving 30 .. 330 free.
    TqzvglTubeData tube;
    SetTube(tube, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}});
    SetProfiles(tube);
    // Only the start profile is widened, so the circle reaches past the next straight's outline of
    // half-width 10.
    tube.ProfilePointers().Objects(0)->SetDiameter(40);
    BuildEndViews(tube);
    ASSERT_EQ(tube.NormalizedArcs().ObjectCount(), 2);
    const TqzvglVertexObjectList &free = tube.NormalizedArcs().Objects(1)->Points();
    // The second view holds the free part. 30 .. 330 degrees in one-degree steps is 301 points,
    // with point 0 at (20 cos 30, 20 sin 30) = (17.32, 10) and point 150 at 180 degrees, which is
    // (-20, 0).
    ASSERT_EQ(free.ObjectCount(), 301);
    ExpectNear(*free.Objects(0), {20 * std::sqrt(3.0) / 2, 10, 0});
    ExpectNear(*free.Objects(150), {-20, 0, 0});
    for (int k = 0; k < free.ObjectCount(); ++k)
        ExpectNear(*free.Objects(k), Polar(0, 0, 20, 30 + k));
}

} // namespace
} // namespace lumetra
