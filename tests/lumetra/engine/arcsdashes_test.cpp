/*
 * Tests of the vector engine's line types, arc point counts, arc culling and output routing, each
 * drawing through the engine of EngineFixture and checking the line and point primitives it then
 * holds. A table of DashCase rows drives one parameterised test that draws a single X-axis line
 * per row and compares piece lengths and dot positions. The other tests draw arcs built by FlatArc
 * and check the counts, positions and bounds of the resulting lines. CountingOutput stands in for
 * the DXF and print outputs to show which entities leave screen output.
 */
#include "enginefixture.h"

#include <cmath>
#include <limits>

namespace lumetra::testing {
namespace {

using V = TqzvglVertexObject;

// Lengths of the line primitives in order, and the X of the point primitives.
std::vector<double> LineLengths(const TqzvglVectorEngine &engine)
{
    std::vector<double> out;
    // Each piece's Start-to-End distance, in the engine's own order, so a case's Lines must list
    // the pieces in drawing order.
    for (const auto &l : engine.LinePrimitives())
        out.push_back(l.Start().DistanceTo(l.End()));
    return out;
}

// One row of the dash table. For example, in CenterOnePattern the pieces sum to 1.5 of a length of
// 2, so 0.5 of the line is gaps.
struct DashCase {
    const char *Name;
    int LineType; // id of the default line types: -1 continuous .. -5 hidden
    // X of the far end; the line always starts at the origin.
    double Length;
    // Passed to SetLTScale before drawing.
    double Scale;
    std::vector<double> Lines;
    // Expected X of each point primitive in order; in DotWholeMultiple the three inner dots come
    // first and the end dots 0 and 1 last.
    std::vector<double> DotsAt;
};

class Dashes : public EngineFixture, public ::testing::WithParamInterface<DashCase> {};

TEST_P(Dashes, LayOutThePattern)
{
    const DashCase &c = GetParam();
    // The scale is set before the entity is drawn, so it applies to this line.
    engine.SetLTScale(c.Scale);
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(c.Length, 0, 0)}, {}, c.LineType);
    const std::vector<double> lengths = LineLengths(engine);
    ASSERT_EQ(lengths.size(), c.Lines.size());
    for (size_t i = 0; i < lengths.size(); ++i)
        EXPECT_NEAR(lengths[i], c.Lines[i], 1e-9) << "line " << i;
    // Checked before indexing so that a short point list fails instead of reading past its end.
    ASSERT_EQ(static_cast<size_t>(Points()), c.DotsAt.size());
    for (size_t i = 0; i < c.DotsAt.size(); ++i)
        EXPECT_NEAR(engine.PointPrimitives().Objects(static_cast<int>(i))->Vertex().X(), c.DotsAt[i], 1e-9);
}

// Each case is named from its Name, so names must be unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Table, Dashes,
    ::testing::Values(
        DashCase{"Continuous", -1, 7, 1, {7}, {}},
        DashCase{"CenterShorterThanPattern", -2, 1.5, 1, {1.5}, {}},
        // Whole pattern: the first dash is split between the two ends.
        DashCase{"CenterOnePattern", -2, 2, 1, {0.25, 0.625, 0.625}, {}},
        DashCase{"CenterTwoAndABit", -2, 5, 1, {0.25, 1.25, 0.25, 1.125, 1.125}, {}},
        DashCase{"CenterHalfScale", -2, 2, 0.5, {0.125, 0.625, 0.125, 0.3125, 0.3125}, {}},
        // Dots: a whole multiple keeps every dot; otherwise the first and last repetition lose theirs.
        DashCase{"DotWholeMultiple", -3, 1, 1, {}, {0.25, 0.5, 0.75, 0, 1}},
        DashCase{"DotWithRest", -3, 1.1, 1, {}, {0.3, 0.55, 0, 1.1}},
        DashCase{"PhantomOnePattern", -4, 2.5, 1, {0.25, 0.25, 0.625, 0.625}, {}},
        DashCase{"Hidden", -5, 1, 1, {0.25, 0.125, 0.125}, {}},
        DashCase{"HiddenDoubleScale", -5, 3, 2, {0.5, 0.5, 0.25, 0.25}, {}},
        // Pattern lengths that are not usable draw solid.
        DashCase{"ZeroScale", -2, 5, 0, {5}, {}},
        DashCase{"NaNScale", -2, 5, std::numeric_limits<double>::quiet_NaN(), {5}, {}},
        DashCase{"InfiniteScale", -2, 5, std::numeric_limits<double>::infinity(), {5}, {}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(EngineFixture, DashRepetitionsAreBounded)
{
    engine.SetDisableCulling(true);
    // A pattern this short would need about 1e10 repetitions over 10 units; culling is off so that
    // every piece counts against the bound.
    engine.SetLTScale(1e-9);
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(10, 0, 0)}, {}, -2);
    EXPECT_LE(Lines(), kMaxDashPieces + 2);
    // The rest after the bound is one solid piece that ends at the far end.
    ExpectNear(engine.LinePrimitives().Objects(Lines() - 1)->End(), V(10, 0, 0));
    EXPECT_GT(LineLengths(engine).back(), 9.9);
}

TEST_F(EngineFixture, DisableLineTypesDrawsSolid)
{
    // Line type -5 is hidden, which has three pieces per unit length in the Hidden case; with line
    // types off it gives exactly one line.
    engine.SetDisableLineTypes(true);
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(10, 0, 0)}, {}, -5);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(EngineFixture, LineTypeFromLayer)
{
    TqzvglEntityAttrib attrib;
    // Line type 0 makes the engine take the line type from the layer.
    attrib.SetLineType(0);
    attrib.SetLayer(-1); // layer "0": continuous
    EXPECT_EQ(engine.ResolveLineType(attrib), engine.LineTypes().FindIndexById(-1));
    attrib.SetLayer(12345); // absent layer: default line type
    // Here -1 is the result compared directly, not an id looked up in LineTypes.
    EXPECT_EQ(engine.ResolveLineType(attrib), -1);
}

// Automatic arc points on screen follow q, the diameters that fit in the 20-unit view.
TEST_F(EngineFixture, ArcSegmentCountAcrossThresholdsAndModes)
{
    const struct {
        double Q;
        int Count;
    } table[] = {{40, 8}, {20, 12}, {10, 20}, {3, 30}, {2, 30}, {1.5, 35}, {1, 35}, {0.75, 50}, {0.5, 50}, {0.25, 80}};
    for (const auto &row : table)
        EXPECT_EQ(engine.ArcSegmentCount(10 / row.Q), row.Count) << "q = " << row.Q;
    // A zero radius takes the lowest count and NaN the highest.
    EXPECT_EQ(engine.ArcSegmentCount(0), 8);
    EXPECT_EQ(engine.ArcSegmentCount(std::numeric_limits<double>::quiet_NaN()), 80);
    engine.SetOutputMode(TqzvglOutputMode::DXF);
    // DXF output asks for 100 points whatever the radius.
    EXPECT_EQ(engine.ArcSegmentCount(1), 100);
    engine.SetOutputMode(TqzvglOutputMode::Print);
    // For radius 1 the table, run in the mode the fixture starts in, expects 20, but print output
    // gives 35.
    EXPECT_EQ(engine.ArcSegmentCount(1), 35);
}

// Builds an arc in the X-Y plane: StartPoint sets angle 0 along +X and EndPoint sets the axis
// along +Z, as ArcInAnotherPlaneStartsOnTheStartPoint shows for another plane.
TqzvglArcParams FlatArc(double radius, int segments, double start, double sweep, V pivot = V(0, 0, 0))
{
    TqzvglArcParams arc;
    arc.Pivot = arc.Centre = pivot;
    arc.Radius = radius;
    arc.Segments = segments;
    arc.StartAngle = start;
    arc.Sweep = sweep;
    arc.StartPoint = pivot + V(1, 0, 0);
    arc.EndPoint = pivot + V(0, 0, 1);
    return arc;
}

TEST_F(EngineFixture, ArcPointCounts)
{
    const struct {
        const char *Name;
        double Radius;
        int Segments;
        double Sweep;
        bool NoLineTypes;
        // Expected line count; the trailing comments list the angles of the points.
        int Lines;
    } table[] = {
        {"QuarterNoLineTypes", 1, 8, 90, true, 2},      // 0, 45, 90
        {"QuarterContinuous", 1, 8, 90, false, 3},      // 0, 30, 60, 90
        {"CircleAutoNoLineTypes", 5, -1, 360, true, 29}, // q = 2: 30 points
        {"CircleAuto", 5, -1, 360, false, 30},
        {"FractionalPoints", 1, 10, 117, false, 3}, // 3.25 points: 0, 36, 72, then 117
        {"BoundedPoints", 1, 2000000000, 360, false, kMaxArcPoints},
    };
    for (const auto &row : table) {
        // Primitives are cleared for each row because Lines() counts everything the engine holds.
        engine.ClearPrimitives();
        engine.SetDisableLineTypes(row.NoLineTypes);
        TqzvglArcParams arc = FlatArc(row.Radius, row.Segments, 0, row.Sweep);
        engine.DrawArc(arc, TqzvglEntityAttrib());
        EXPECT_EQ(Lines(), row.Lines) << row.Name;
    }
    // Checks the 30-degree steps of the continuous quarter arc point by point.
    engine.ClearPrimitives();
    engine.SetDisableLineTypes(false);
    TqzvglArcParams arc = FlatArc(1, 8, 0, 90);
    engine.DrawArc(arc, TqzvglEntityAttrib());
    const double angles[] = {0, 30, 60};
    for (int i = 0; i < 3; ++i)
        ExpectNear(engine.LinePrimitives().Objects(i)->Start(),
                   V(std::cos(angles[i] * kDegToRad), std::sin(angles[i] * kDegToRad), 0));
    ExpectNear(engine.LinePrimitives().Objects(2)->End(), V(0, 1, 0));
    // The fractional count: the last step is shorter.
    engine.ClearPrimitives();
    // Ten segments per circle make a 36-degree step, so 117 degrees is 3.25 steps; the third line
    // still starts at 72 degrees.
    arc = FlatArc(1, 10, 0, 117);
    engine.DrawArc(arc, TqzvglEntityAttrib());
    ExpectNear(engine.LinePrimitives().Objects(2)->Start(), V(std::cos(72 * kDegToRad), std::sin(72 * kDegToRad), 0));
}

TEST_F(EngineFixture, PrimitivesMarkTheCallersAttributeWithTheirHandle)
{
    int owner = 0;
    const int handle = engine.EntityHandles().AddHandle(0, 0, 0, &owner);
    // The handle is made current before drawing so that the primitives and the attribute pick it
    // up.
    engine.SetCurrentHandle(handle);
    const TqzvglEntityAttrib attrib;
    TqzvglArcParams arc = FlatArc(1, 8, 0, 90);
    engine.DrawArc(arc, attrib);
    ASSERT_GT(Lines(), 0);
    EXPECT_EQ(engine.LinePrimitives().Objects(0)->Attrib().Attrib().Handle(), handle);
    // The attribute is declared const, yet the drawn arc's handle is expected on it as well.
    EXPECT_EQ(attrib.Handle(), handle) << "the attribute the arc was drawn with";
    // An arc that makes no primitive (culled) leaves the attribute as it was.
    engine.SetCurrentHandle(-1);
    // A pivot at (500, 500) puts the whole arc outside the view, so it is culled.
    TqzvglArcParams far = FlatArc(1, 8, 0, 90, V(500, 500, 0));
    engine.DrawArc(far, attrib);
    EXPECT_EQ(attrib.Handle(), handle);
}

TEST_F(EngineFixture, ArcInAnotherPlaneStartsOnTheStartPoint)
{
    TqzvglArcParams arc;
    arc.Pivot = arc.Centre = V(1, 1, 1);
    arc.Radius = 2;
    arc.Segments = 8;
    arc.StartAngle = 0;
    arc.Sweep = 90;
    arc.StartPoint = V(1, 1, 2); // angle 0 towards +Z
    arc.EndPoint = V(2, 1, 1);   // axis along +X: the arc lies in the Y-Z plane
    engine.SetDisableLineTypes(true);
    engine.DrawArc(arc, TqzvglEntityAttrib());
    ASSERT_EQ(Lines(), 2);
    // The start lies one radius from the pivot towards +Z: (1, 1, 1) + (0, 0, 2).
    ExpectNear(engine.LinePrimitives().Objects(0)->Start(), V(1, 1, 3));
    for (const auto &l : engine.LinePrimitives()) {
        // X = 1 and distance 2 from the pivot place every end on the circle in the Y-Z plane.
        EXPECT_NEAR(l.End().X(), 1, 1e-9);
        EXPECT_NEAR((l.End() - V(1, 1, 1)).Length(), 2, 1e-9);
    }
}

TEST_F(EngineFixture, ArcsAreCulledByTheirBoundingSquare)
{
    const struct {
        V Pivot;
        double Radius;
        int Kept;
    } table[] = {
        {V(0, 0, 0), 1, 1},
        {V(15, 0, 0), 8, 1}, // start point and pivot beyond the edge, the circle reaches in
        {V(15, 0, 0), 4, 0},
        {V(0, 40, 0), 5, 0},
        {V(0, 0, 0), 1000, 1}, // a circle round the whole view
    };
    for (const auto &row : table) {
        engine.ClearPrimitives();
        TqzvglArcParams arc = FlatArc(row.Radius, 8, 0, 360, row.Pivot);
        engine.DrawCircle(arc, TqzvglEntityAttrib());
        // Only whether anything was kept is compared, not how many lines.
        EXPECT_EQ(Lines() > 0 ? 1 : 0, row.Kept) << row.Pivot.X() << " r " << row.Radius;
    }
}

TEST_F(EngineFixture, DashedArc)
{
    TqzvglEntityAttrib attrib;
    attrib.SetLineType(-5); // hidden: P = 0.5, first 0.25
    TqzvglArcParams arc = FlatArc(1, 36, 0, 180);
    engine.DrawArc(arc, attrib);
    // 18 points: five whole dashes and the two ends, 9 points (8 lines) each.
    EXPECT_EQ(Lines(), 56);
    ExpectNear(engine.LinePrimitives().Objects(Lines() - 1)->End(), V(-1, 0, 0));
    // Sixteen lines from the end starts at angle 0, so the two end pieces are emitted last, the
    // one that starts the arc first.
    ExpectNear(engine.LinePrimitives().Objects(Lines() - 16)->Start(), V(1, 0, 0));
    // A huge arc against a tiny pattern stays bounded.
    engine.ClearPrimitives();
    engine.SetLTScale(1e-12);
    arc = FlatArc(5, 36, 0, 360);
    engine.DrawArc(arc, attrib);
    // Each dash piece may add its own arc points, hence the second term of the bound.
    EXPECT_LE(Lines(), kMaxDashPieces + 2 * kMaxArcPoints);
}

TEST_F(EngineFixture, NonFiniteArcDrawsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Primitives are not cleared between the four cases, so a total of zero shows that none of
    // them drew.
    for (int field = 0; field < 4; ++field) {
        TqzvglArcParams arc = FlatArc(1, 8, 0, 90);
        switch (field) {
        case 0: arc.Radius = nan; break;
        case 1: arc.Sweep = nan; break;
        case 2: arc.StartAngle = std::numeric_limits<double>::infinity(); break;
        default: arc.Centre = V(nan, 0, 0); break;
        }
        engine.DrawArc(arc, TqzvglEntityAttrib());
    }
    EXPECT_EQ(Lines(), 0);
}

// Entities outside screen output go to the output of their mode.
class CountingOutput final : public TqzvglEntityOutput {
public:
    void Point(const V &, const TqzvglEntityAttrib &) override { ++Points; }
    void Line(const V &, const V &, const TqzvglEntityAttrib &) override { ++Lines; }
    void Face(const V &, const V &, const V &, const TqzvglEntityAttrib &) override { ++Faces; }
    void Polyline(const std::vector<V> &, const TqzvglEntityAttrib &) override { ++Polylines; }
    void Circle(const TqzvglArcParams &, const TqzvglEntityAttrib &) override { ++Circles; }
    void Arc(const TqzvglArcParams &, const TqzvglEntityAttrib &) override { ++Arcs; }
    // Counts of calls per kind, read after each mode's drawing.
    int Points = 0, Lines = 0, Faces = 0, Polylines = 0, Circles = 0, Arcs = 0;
};

TEST_F(EngineFixture, DXFAndPrintOutputsTakeTheEntities)
{
    CountingOutput dxf, print;
    engine.SetDXFOutput(&dxf);
    engine.SetPrintOutput(&print);
    for (auto [mode, out] : {std::pair{TqzvglOutputMode::DXF, &dxf}, std::pair{TqzvglOutputMode::Print, &print}}) {
        engine.SetOutputMode(mode);
        // Two vertices are expected to give two points.
        Entity(TqzvglEntityKind::ekPoints, {V(0, 0, 0), V(1, 1, 1)});
        // Three vertices, closed, give three lines.
        Entity(TqzvglEntityKind::ekClosedPolyline, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
        // The triangle reaches only the DXF output as a face; print counts no face for it.
        Entity(TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
        Entity(TqzvglEntityKind::ekPolylineEntity, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
        TqzvglArcParams arc = FlatArc(1, 8, 0, 90);
        engine.DrawArc(arc, TqzvglEntityAttrib());
        engine.DrawCircle(arc, TqzvglEntityAttrib());
        EXPECT_EQ(out->Points, 2);
        EXPECT_EQ(out->Lines, 3);
        EXPECT_EQ(out->Polylines, 1);
        EXPECT_EQ(out->Arcs, 1);
        EXPECT_EQ(out->Circles, 1);
    }
    EXPECT_EQ(dxf.Faces, 1);
    EXPECT_EQ(print.Faces, 0);
    // With both modes routed away, the screen primitives stay empty.
    EXPECT_EQ(Lines() + Triangles(), 0);
}

} // namespace
} // namespace lumetra::testing
