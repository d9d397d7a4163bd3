// The drawing steps on built tubes: entity kinds and counts per step, slot and highlight colours,
// lit triangles with normals against unlit mesh outlines, profiles as circles or visible and
// hidden halves, the row window, labels, and the construction lines drawn on copies.
#include "lumetra/engine/geometry.h"
#include "lumetra/engine/textdefs.h"
#include "lumetra/tube/drawpasses.h"
#include "platform/numbers.h"

#include "../engine/fakeglyphs.h"
#include "drawtestsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumetra {
namespace {

using testing::DrawFixture;
using testing::ExpectNear;
using testing::kOneBend;
using testing::kSlotColor;
using testing::kThreeD;

// Five rows, three bends: the first flat, the second rising out of the X-Y plane, the third
// turning back to level.
const std::vector<TqzvglVertexObject> kThreeBends{
    {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 100}, {200, 100, 100}};

constexpr int kRing = 8;                     // points per ring
constexpr int kBandTriangles = 2 * kRing;    // triangles between two rings
constexpr int kBendBands = 3;                // 90 degrees at 30 per step: T1, two arc rings, T2

struct TubeCase {
    const char *name;
    const std::vector<TqzvglVertexObject> *rows;
    int bends;
};
const TubeCase kTubes[] = {{"one bend", &kOneBend, 1}, {"three bends", &kThreeBends, 3}};

using DrawPasses = DrawFixture;

TEST_F(DrawPasses, CentrelineSegmentsPointsAndArcs)
{
    for (const TubeCase &c : kTubes) {
        SCOPED_TRACE(c.name);
        Build(*c.rows, 4);
        const int rows = c.bends + 2;
        DrawCentreline(sink, tube, engine);
        ASSERT_EQ(sink.Points.size(), static_cast<size_t>(2 * (rows - 1)));
        EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekLines), rows - 1);
        for (int i = 0; i < rows - 1; ++i) {
            EXPECT_EQ(sink.Points[static_cast<size_t>(2 * i)].Code, 210);
            EXPECT_EQ(sink.Points[static_cast<size_t>(2 * i + 1)].Code, 220);
            ExpectNear(sink.Points[static_cast<size_t>(2 * i + 1)].At, (*c.rows)[static_cast<size_t>(i + 1)]);
        }
        EXPECT_EQ(Lines(kSlotColor + 0), rows - 1);

        // A point entity per row (each a cross of six lines) and one per bend for its two
        // tangent points.
        const int before = engine.EntityCount();
        DrawCentrelinePoints(sink, tube, engine);
        EXPECT_EQ(engine.EntityCount() - before, rows);
        EXPECT_EQ(Lines(kSlotColor + 6), 6 * rows);
        tube.Attribs(7).SetEnabled(true);
        DrawTangentPoints(sink, tube, engine);
        EXPECT_EQ(Lines(kSlotColor + 7), 12 * c.bends);

        // The bend arcs about their centres, from the first tangent point through the bend angle.
        engine.SetOutputMode(TqzvglOutputMode::DXF);
        DrawArcCentres(sink, tube, engine);
        ASSERT_EQ(arcs.Shapes.size(), static_cast<size_t>(c.bends));
        const auto &first = arcs.Shapes[0];
        EXPECT_FALSE(first.Circle);
        EXPECT_EQ(first.Color, kSlotColor + 1);
        ExpectNear(first.Arc.Centre, {90, 10, 0});
        EXPECT_DOUBLE_EQ(first.Arc.Radius, 10);
        EXPECT_DOUBLE_EQ(first.Arc.StartAngle, -90);
        EXPECT_NEAR(first.Arc.Sweep, 90, 1e-9);
        ExpectNear(first.Arc.DXFPoint1, {90, 0, 0});
        ExpectNear(first.Arc.DXFPoint2, {100, 10, 0});
    }
}

TEST_F(DrawPasses, IdentifiedSegmentAndMissingIdentifyData)
{
    Build(kThreeBends, 4);
    tube.SetTubeNumber(1);
    tube.SetTubeIndex(1);
    identify.SetIdentifyMode(3);
    identify.OnGetActiveLine = [](QObject *) { return 2; };
    DrawCentreline(sink, tube, engine);
    EXPECT_EQ(Lines(255), 1);
    EXPECT_EQ(Lines(kSlotColor + 0), 3);

    engine.ClearPrimitives();
    engine.SetData(nullptr);
    DrawCentreline(sink, tube, engine);
    EXPECT_EQ(engine.LinePrimitives().ObjectCount(), 0);
}

TEST_F(DrawPasses, FacesPerRenderMode)
{
    const struct {
        int mode;
        bool lit;
    } modes[] = {{0, false}, {1, true}, {2, true}, {4, false}};
    for (const TubeCase &c : kTubes) {
        for (const auto &m : modes) {
            SCOPED_TRACE(::testing::Message() << c.name << " mode " << m.mode);
            Build(*c.rows, m.mode);
            DrawStraightFaces(sink, tube, engine);
            DrawArcFaces(sink, tube, engine);
            const int straight = (c.bends + 1) * kBandTriangles;
            const int arc = c.bends * kBendBands * kBandTriangles;
            if (m.mode == 4) {
                // The wire mesh builds no faces.
                EXPECT_TRUE(sink.Points.empty());
                continue;
            }
            if (m.lit) {
                EXPECT_EQ(Triangles(kSlotColor + 20), straight);
                EXPECT_EQ(Triangles(kSlotColor + 21), arc);
                EXPECT_EQ(engine.LinePrimitives().ObjectCount(), 0);
                for (const TqzvglTrianglePrimative &t : engine.TrianglePrimitives()) {
                    ASSERT_TRUE(t.HasNormals());
                    EXPECT_EQ(t.Attrib().LightingIndex(), 1);
                    EXPECT_EQ(t.Attrib().Attrib().EntityKind(), TqzvglEntityKind::ekTriangles);
                    EXPECT_NEAR(t.Normal1().Length(), 1, 1e-9);
                }
            } else {
                // Each triangle an unlit open outline of its three corners (two lines), and the
                // start ring as one closed loop.
                EXPECT_EQ(engine.TrianglePrimitives().ObjectCount(), 0);
                EXPECT_EQ(Lines(kSlotColor + 20), 2 * straight + kRing);
                EXPECT_EQ(Lines(kSlotColor + 21), 2 * arc);
                for (const TqzvglLinePrimative &l : engine.LinePrimitives()) {
                    EXPECT_EQ(l.Attrib().LightingIndex(), 0);
                    EXPECT_EQ(l.Attrib().Attrib().EntityKind(), TqzvglEntityKind::ekOpenPolyline);
                }
                EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekOpenPolyline), straight + arc + 1);
            }
            for (const auto &p : sink.Points)
                EXPECT_EQ(p.Code, 180);
        }
    }
}

// A straight's face marker without a first face ends the straight faces at once: the markers
// before it are drawn, the ones after it are not, and neither is the mesh mode's start ring.
TEST_F(DrawPasses, StraightFacesEndAtAMarkerWithoutFaces)
{
    const struct {
        int broken; // marker whose first face is made negative, -1 none
        int mode;
        int lines, triangles;
    } cases[] = {
        {-1, 0, 2 * 2 * kBandTriangles + kRing, 0},
        {1, 0, 2 * kBandTriangles, 0},
        {0, 0, 0, 0},
        {1, 1, 0, kBandTriangles},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "marker " << c.broken << " mode " << c.mode);
        Build(kOneBend, c.mode);
        ASSERT_EQ(tube.IndexMarkers(2).ObjectCount(), 2);
        if (c.broken >= 0)
            tube.IndexMarkers(2).Objects(c.broken)->SetFirst(-1);
        DrawStraightFaces(sink, tube, engine);
        EXPECT_EQ(Lines(kSlotColor + 20), c.lines);
        EXPECT_EQ(Triangles(kSlotColor + 20), c.triangles);
    }
}

// The same for the bends: a bend marker without faces, or the marker of the bend's ring pairs it
// points to, ends the arc faces at once; the bends before it are drawn, the ones after it are not.
TEST_F(DrawPasses, ArcFacesEndAtAMarkerWithoutFaces)
{
    constexpr int kBendFaces = kBendBands * kBandTriangles;
    const struct {
        int brokenBend; // bend marker whose first index is made negative, -1 none
        int brokenPair; // the pair marker that this bend's marker points to made negative, -1 none
        int mode;
        int bendsDrawn;
    } cases[] = {
        {-1, -1, 1, 3}, {1, -1, 1, 1}, {0, -1, 1, 0}, {2, -1, 0, 2},
        {-1, 1, 1, 1},  {-1, 0, 1, 0}, {-1, 2, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "bend marker " << c.brokenBend << " pair marker of bend "
                                          << c.brokenPair << " mode " << c.mode);
        Build(kThreeBends, c.mode);
        TqzvglIndexMarkerList &bends = tube.IndexMarkers(3);
        ASSERT_EQ(bends.ObjectCount(), 3);
        if (c.brokenBend >= 0)
            bends.Objects(c.brokenBend)->SetFirst(-1);
        if (c.brokenPair >= 0)
            tube.IndexMarkers(4).Objects(bends.Objects(c.brokenPair)->First())->SetFirst(-1);
        DrawArcFaces(sink, tube, engine);
        if (c.mode == 0)
            EXPECT_EQ(Lines(kSlotColor + 21), 2 * c.bendsDrawn * kBendFaces);
        else
            EXPECT_EQ(Triangles(kSlotColor + 21), c.bendsDrawn * kBendFaces);
    }
}

TEST_F(DrawPasses, HighlightedBendRedAndTheStraightAfterItBlue)
{
    const struct {
        const std::vector<TqzvglVertexObject> *rows;
        int bends, highlight;
    } cases[] = {{&kOneBend, 1, 1}, {&kThreeBends, 3, 2}, {&kThreeBends, 3, 3}, {&kThreeBends, 3, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bends << " bends, highlight " << c.highlight);
        const int lit = c.highlight > 0 ? 1 : 0;
        // Faces, shaded.
        Build(*c.rows, 1);
        tube.SetHighlightBend(c.highlight);
        DrawStraightFaces(sink, tube, engine);
        DrawArcFaces(sink, tube, engine);
        EXPECT_EQ(Triangles(1), lit * kBendBands * kBandTriangles);
        EXPECT_EQ(Triangles(5), lit * kBandTriangles);
        EXPECT_EQ(Triangles(kSlotColor + 20), (c.bends + 1 - lit) * kBandTriangles);
        EXPECT_EQ(Triangles(kSlotColor + 21), (c.bends - lit) * kBendBands * kBandTriangles);

        // Wires: one line per ring position and band.
        Build(*c.rows, 4);
        tube.SetHighlightBend(c.highlight);
        DrawStraightWires(sink, tube, engine);
        DrawArcWires(sink, tube, engine);
        EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekLines), kRing * (2 * c.bends + 1));
        EXPECT_EQ(Lines(1), lit * kBendBands * kRing);
        EXPECT_EQ(Lines(5), lit * kRing);
        EXPECT_EQ(Lines(kSlotColor + 22), (c.bends + 1 - lit) * kRing);
        EXPECT_EQ(Lines(kSlotColor + 23), (c.bends - lit) * kBendBands * kRing);
    }
}

TEST_F(DrawPasses, ProfilesAsCirclesOrVisibleAndHiddenHalves)
{
    // End rings (slot 12) and tangent rings (slot 14); bend rings off as the viewer has them.
    const std::vector<TqzvglVertexObject> rising{{0, 0, 0}, {100, 0, 50}, {100, 100, 50}};
    const std::vector<TqzvglVertexObject> falling{{0, 0, 50}, {100, 0, 0}, {100, 100, 0}};
    const std::vector<TqzvglVertexObject> levelIntoClimb{{0, 0, 0}, {100, 0, 0}, {100, 100, 50}};
    const struct {
        const char *name;
        const std::vector<TqzvglVertexObject> *rows;
        bool hiddenProfiles;
        int circles, halves12, halves14, hidden;
    } cases[] = {
        {"flat", &kOneBend, true, 4, 0, 0, 0},
        // The start ring enters a rising straight: its far half is hidden; the first tangent
        // ring faces up the arc: likewise. The level straight after the bend gets circles.
        {"rising", &rising, true, 2, 1, 1, 2},
        // Entering a falling straight, the start ring is seen whole.
        {"falling", &falling, true, 3, 0, 1, 1},
        {"rising, no hidden profiles", &rising, false, 4, 0, 0, 0},
        // A level straight into a bend that climbs: the first tangent ring takes the slope of its
        // straight, not of the arc it faces, and is seen whole; the second tangent ring sits on
        // the climbing straight and shows its hidden half.
        {"level into a climbing bend", &levelIntoClimb, true, 3, 0, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Build(*c.rows, 4);
        tube.Attribs(13).SetEnabled(false);
        tube.SetHiddenProfiles(c.hiddenProfiles);
        engine.SetOutputMode(TqzvglOutputMode::DXF);
        DrawProfiles(sink, tube, engine);
        int circles = 0, halves12 = 0, halves14 = 0, hidden = 0;
        for (const auto &s : arcs.Shapes) {
            EXPECT_DOUBLE_EQ(s.Arc.Radius, 4);
            circles += s.Circle;
            if (!s.Circle) {
                halves12 += s.Color == kSlotColor + 12;
                halves14 += s.Color == kSlotColor + 14;
                hidden += s.Color == kSlotColor + 16;
                EXPECT_DOUBLE_EQ(s.Arc.Sweep, 180);
                EXPECT_DOUBLE_EQ(s.Arc.StartAngle, s.Color == kSlotColor + 16 ? 180 : 0);
            }
        }
        EXPECT_EQ(circles, c.circles);
        EXPECT_EQ(halves12, c.halves12);
        EXPECT_EQ(halves14, c.halves14);
        EXPECT_EQ(hidden, c.hidden);
        // The tube's own profile points are left where they were.
        EXPECT_TRUE(sink.Points.empty());
    }

    // A square section: every ring edge one line entity.
    tube.SetSquareSection(true);
    Build(kOneBend, 4);
    DrawProfiles(sink, tube, engine);
    EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekLines), 4 * 4);
    for (const auto &p : sink.Points)
        EXPECT_EQ(p.Code, 110);
}

TEST_F(DrawPasses, RadiusLinesAndDatumLines)
{
    Build(kOneBend, 4);
    tube.Attribs(19).SetEnabled(true);
    DrawTangentLines(sink, tube, engine);
    ASSERT_EQ(sink.Points.size(), 3u);
    EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekOpenPolyline), 1);
    ExpectNear(sink.Points[0].At, {90, 0, 0});
    ExpectNear(sink.Points[1].At, {90, 10, 0});
    ExpectNear(sink.Points[2].At, {100, 10, 0});

    sink.Points.clear();
    const int start = tube.Vertices().ObjectCount();
    for (const TqzvglVertexObject &v : {TqzvglVertexObject{-8, 0, 0}, {108, 0, 0}, {0, -8, 0}, {0, 108, 0}})
        *tube.Vertices().Objects(tube.Vertices().Add()) = v;
    tube.DatumLineX().SetStartIndex(start);
    tube.DatumLineX().SetEndIndex(start + 1);
    tube.DatumLineY().SetStartIndex(start + 2);
    tube.DatumLineY().SetEndIndex(start + 3);
    DrawDatumLine(sink, tube, engine);
    ASSERT_EQ(sink.Points.size(), 4u);
    EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekLines), 1);
    ExpectNear(sink.Points[1].At, {108, 0, 0});
    EXPECT_EQ(Lines(kSlotColor + 18), 2);
}

// Every step draws nothing while its slot is off.
TEST_F(DrawPasses, DisabledSlotsDrawNothing)
{
    using Step = void (*)(TqzvglTubePointSink &, TqzvglTubeData &, TqzvglVectorEngine &);
    const struct {
        Step step;
        std::vector<int> off;
    } cases[] = {
        {DrawCentreline, {0}},          {DrawArcCentres, {1}},         {DrawStraightFaces, {20}},
        {DrawArcFaces, {21}},           {DrawStraightWires, {22}},     {DrawArcWires, {23}},
        {DrawCentrelinePoints, {6}},    {DrawTangentPoints, {7}},      {DrawTangentLines, {19}},
        {DrawDatumLine, {18}},          {DrawProfiles, {12, 13, 14, 15}}, {DrawTangentLabels, {25}},
        {DrawPointLabels, {24, 26, 27}},
    };
    Build(kThreeBends, 1);
    for (int i = 0; i < kTubeAttribCount; ++i)
        tube.Attribs(i).SetEnabled(true);
    for (const auto &c : cases) {
        for (const int slot : c.off)
            tube.Attribs(slot).SetEnabled(false);
        const int before = engine.EntityCount();
        c.step(sink, tube, engine);
        EXPECT_EQ(engine.EntityCount(), before) << c.off[0];
        EXPECT_TRUE(sink.Points.empty()) << c.off[0];
        EXPECT_EQ(engine.LinePrimitives().ObjectCount() + engine.TrianglePrimitives().ObjectCount(), 0) << c.off[0];
        for (const int slot : c.off)
            tube.Attribs(slot).SetEnabled(true);
    }
}

TEST_F(DrawPasses, RowWindowOfThePointView)
{
    Build(kThreeBends, 1);
    tube.SetTruePointView(true);
    tube.SetActivePoint(2); // rows 1 to 3
    DrawCentreline(sink, tube, engine);
    EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekLines), 2);
    ExpectNear(sink.Points.front().At, kThreeBends[1]);
    ExpectNear(sink.Points.back().At, kThreeBends[3]);

    const int before = engine.EntityCount();
    DrawCentrelinePoints(sink, tube, engine);
    EXPECT_EQ(engine.EntityCount() - before, 3);

    // The straights numbered 1 and 2, and bend 2 alone.
    DrawStraightFaces(sink, tube, engine);
    DrawArcFaces(sink, tube, engine);
    EXPECT_EQ(Triangles(kSlotColor + 20), 2 * kBandTriangles);
    EXPECT_EQ(Triangles(kSlotColor + 21), kBendBands * kBandTriangles);

    // Straights 1 and 2 (the one after the window's last row is left out), bend 2 alone.
    DrawStraightWires(sink, tube, engine);
    DrawArcWires(sink, tube, engine);
    EXPECT_EQ(Lines(kSlotColor + 22), 2 * kRing);
    EXPECT_EQ(Lines(kSlotColor + 23), kBendBands * kRing);

    engine.SetOutputMode(TqzvglOutputMode::DXF);
    DrawArcCentres(sink, tube, engine);
    ASSERT_EQ(arcs.Shapes.size(), 1u);
    ExpectNear(arcs.Shapes[0].Arc.Centre, {100, 90, 10}); // bend 2's centre
}

// The outline of a one-bend tube: two nodes of the first straight, three of the arc (its first
// tangent ring and the two arc rings), two of the straight after it; the straights' nodes mark
// edges.
TEST_F(DrawPasses, OutlineLinesEdgesAndFlatBendArcs)
{
    const std::vector<TqzvglVertexObject> sloping{{0, 0, 0}, {100, 0, 0}, {100, 100, 50}};
    const struct {
        const char *name;
        const std::vector<TqzvglVertexObject> *rows;
        bool marked;
        int highlight;
        int straights, arcs, red, blue, edges, arcEdges, outerArcs, innerArcs, polylines;
    } cases[] = {
        // A flat bend: its arc pairs give no lines; it is drawn as two true arcs instead.
        {"flat", &kOneBend, true, -1, 6, 0, 0, 0, 4, 0, 2, 0, 6},
        {"flat, all edges", &kOneBend, false, -1, 6, 0, 0, 0, 6, 0, 2, 2, 6},
        {"sloping", &sloping, true, -1, 6, 6, 0, 0, 4, 0, 0, 0, 10},
        {"sloping, all edges", &sloping, false, -1, 6, 6, 0, 0, 6, 6, 0, 0, 10},
        // The highlighted bend's arc lines red, the straight after it blue.
        {"sloping, highlight", &sloping, true, 1, 4, 0, 6, 2, 2, 0, 0, 0, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Build(*c.rows, 3);
        ASSERT_EQ(tube.OutlineNodes().ObjectCount(), 7);
        tube.SetMarkedEdgesOnly(c.marked);
        tube.SetHighlightBend(c.highlight);
        DrawOutlineLines(sink, tube, engine);
        EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekLines), c.straights + c.arcs + c.red + c.blue);
        EXPECT_EQ(Lines(kSlotColor + 2), c.straights);
        EXPECT_EQ(Lines(kSlotColor + 3), c.arcs);
        EXPECT_EQ(Lines(1), c.red);
        EXPECT_EQ(Lines(5), c.blue);
        for (const auto &p : sink.Points)
            EXPECT_EQ(p.Code, 190);

        engine.ClearPrimitives();
        DrawOutlineEdges(sink, tube, engine);
        EXPECT_EQ(Lines(kSlotColor + 4), c.edges);
        EXPECT_EQ(Lines(kSlotColor + 5), c.arcEdges);

        // Polylines: one per run of one kind, and one for each pair joining two runs.
        sink.Points.clear();
        DrawOutlinePolylines(sink, tube, engine);
        EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekPolylineEntity), c.polylines);

        engine.SetOutputMode(TqzvglOutputMode::DXF);
        DrawOutlineArcs(sink, tube, engine);
        DrawOutlineArcEdges(sink, tube, engine);
        ASSERT_EQ(static_cast<int>(arcs.Shapes.size()), c.outerArcs + c.innerArcs);
        if (c.outerArcs > 0) {
            EXPECT_DOUBLE_EQ(arcs.Shapes[0].Arc.Radius, 14);
            EXPECT_DOUBLE_EQ(arcs.Shapes[1].Arc.Radius, 6);
            EXPECT_EQ(arcs.Shapes[0].Color, kSlotColor + 3);
            ExpectNear(arcs.Shapes[0].Arc.DXFPoint1, {90, -4, 0});
        }
    }
}

TEST_F(DrawPasses, PolylineRunsAndEndViews)
{
    const std::vector<TqzvglVertexObject> sloping{{0, 0, 0}, {100, 0, 0}, {100, 100, 50}};
    Build(sloping, 3);
    DrawOutlinePolylines(sink, tube, engine);
    // Per side: nodes 0-1, 1-2 (into the arc), 2-3-4, 4-5 (out of it), 5-6.
    std::vector<int> sizes;
    int last = -1;
    for (const auto &p : sink.Points) {
        if (p.Entity != last)
            sizes.push_back(0);
        last = p.Entity;
        ++sizes.back();
    }
    EXPECT_EQ(sizes, std::vector<int>({2, 2, 3, 2, 2, 2, 2, 3, 2, 2}));

    // A first straight falling straight away from the viewer is a full circle about its first
    // row, drawn in the outline colour even with its slot off, and has no silhouette lines.
    const std::vector<TqzvglVertexObject> endOn{{0, 0, 100}, {0, 0, 0}, {100, 0, 0}};
    Build(endOn, 3);
    tube.Attribs(2).SetEnabled(false);
    DrawEndViews(sink, tube, engine);
    EXPECT_EQ(sink.Entities(TqzvglEntityKind::ekPolylineEntity), 1);
    ASSERT_EQ(sink.Points.size(), 361u);
    for (const auto &p : sink.Points) {
        EXPECT_EQ(p.Code, 160);
        EXPECT_NEAR(std::hypot(p.At.X(), p.At.Y()), 4, 1e-9);
    }
    EXPECT_EQ(Lines(kSlotColor + 2), 360);

    sink.Points.clear();
    tube.Attribs(2).SetEnabled(true);
    DrawOutlineLines(sink, tube, engine);
    for (const auto &p : sink.Points)
        EXPECT_GT(p.At.X(), 0) << "a line of the straight seen end-on";
}

// Labels: with a text style the bend, depth and tangent texts reach the text output; without
// one (as the viewer runs) they are handed over and nothing is drawn.
TEST_F(DrawPasses, PointAndTangentLabels)
{
    Build(kThreeBends, 4);
    tube.SetDepthOffset(25);
    for (const int slot : {24, 25, 26, 27})
        tube.Attribs(slot).SetEnabled(true);
    DrawPointLabels(sink, tube, engine);
    DrawTangentLabels(sink, tube, engine);
    EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 0);

    testing::TFakeGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Sans"))->Id();
    for (const int slot : {24, 25, 26, 27})
        tube.Attribs(slot).SetTextStyle(style);
    DrawPointLabels(sink, tube, engine);
    const QChar point = platform::NumberLocale().decimalPoint().front();
    const auto depth = [point](const char *text) { return QString::fromLatin1(text).replace(u'.', point); };
    QStringList texts;
    for (const TqzvglTextPrimative &t : engine.TextPrimitives())
        texts << t.Text();
    // The row texts are empty and draw nothing; per row the bend line, then the depth line.
    EXPECT_EQ(texts, QStringList({"End A", depth("(-25.000)"), "Bend 1", depth("(-25.000)"), "Bend 2",
                                  depth("(-25.000)"), "Bend 3", depth("(75.000)"), "End B", depth("(75.000)")}));

    engine.ClearPrimitives();
    tube.SetLabelBend(QStringLiteral("  B%%B-%%b "));
    tube.Attribs(27).SetEnabled(false);
    DrawPointLabels(sink, tube, engine);
    ASSERT_EQ(engine.TextPrimitives().ObjectCount(), 5);
    EXPECT_EQ(engine.TextPrimitives().Objects(2)->Text(), "B2-2");

    engine.ClearPrimitives();
    DrawTangentLabels(sink, tube, engine);
    texts.clear();
    for (const TqzvglTextPrimative &t : engine.TextPrimitives()) {
        texts << t.Text();
        EXPECT_EQ(t.InsertionPoint().Z(), 0);
    }
    EXPECT_EQ(texts, QStringList({"1A", "1B", "2A", "2B", "3A", "3B"}));
}

// Construction lines of the point and rotation views: flat in the X-Y plane, worked out on
// copies so that the tube's vertices keep their Z.
TEST_F(DrawPasses, ExtensionsDrawFlatOnCopies)
{
    Build(kThreeBends, 4);
    for (const int slot : {8, 9, 10, 11})
        tube.Attribs(slot).SetEnabled(true);
    DrawTangentExtensions(sink, tube, engine);
    DrawIntersectionExtensions(sink, tube, engine);
    DrawParallelExtensions(sink, tube, engine);
    DrawPlaneVector(sink, tube, engine);
    EXPECT_TRUE(sink.Points.empty()); // neither view is on

    std::vector<TqzvglVertexObject> before;
    for (int i = 0; i < tube.Vertices().ObjectCount(); ++i)
        before.push_back(*tube.Vertices().Objects(i));

    tube.SetTruePointView(true);
    tube.SetActivePoint(1);
    DrawIntersectionExtension(sink, 1, tube, engine);
    // A cross line at row 2 across the straight from row 1 (pointing along +Y), radius 4 each side.
    ASSERT_EQ(sink.Points.size(), 2u);
    ExpectNear(sink.Points[0].At, {96, 100, 0});
    ExpectNear(sink.Points[1].At, {104, 100, 0});

    sink.Points.clear();
    tube.SetActivePoint(2);
    DrawPlaneVector(sink, tube, engine);
    ASSERT_EQ(sink.Points.size(), 10u);
    ExpectNear(sink.Points[0].At, {100, 0, 0});
    ExpectNear(sink.Points[1].At, {84, 0, 0});
    ExpectNear(sink.Points[3].At, {84 + 8 * std::cos(10 * kDegToRad), 8 * std::sin(10 * kDegToRad), 0});
    ExpectNear(sink.Points[6].At, {84 + 0.67 * 8, 0, 0});

    tube.SetTruePointView(false);
    tube.SetRotationView(true);
    tube.SetParallelExtension(20);
    DrawTangentExtensions(sink, tube, engine);
    DrawIntersectionExtensions(sink, tube, engine);
    DrawParallelExtensions(sink, tube, engine);
    EXPECT_GT(sink.Points.size(), 10u);
    for (const auto &p : sink.Points) {
        EXPECT_EQ(p.At.Z(), 0);
        EXPECT_TRUE(p.At.IsFinite());
    }
    ASSERT_EQ(tube.Vertices().ObjectCount(), static_cast<int>(before.size()));
    for (int i = 0; i < tube.Vertices().ObjectCount(); ++i)
        EXPECT_EQ(*tube.Vertices().Objects(i), before[static_cast<size_t>(i)]) << i;
}

} // namespace
} // namespace lumetra
