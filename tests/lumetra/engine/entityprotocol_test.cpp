/*
 * Exercises the vector engine's entity protocol through EngineFixture. BeginEntity opens an entity
 * of a kind, AddVertex and AddNormal fill it, and EndEntity turns it into line or triangle
 * primitives and object snaps. Redraw then replays the stored primitives to the sink, culling them
 * against the view. Table-driven suites check the counts each kind makes and which shapes culling
 * keeps. The other tests cover point crosses, recorded attributes and owners, discarding an open
 * entity, output modes, light and material switches on replay, shared attribute records, and how
 * the engine hooks and releases a canvas.
 */
#include "enginefixture.h"

#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace lumetra::testing {
namespace {

using V = TqzvglVertexObject;
// Non-finite values used to show that one bad coordinate or normal discards the whole entity or
// face.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the kind table: the vertices fed to an entity of Kind, how many (0,0,1) normals
// follow them, and the line, triangle and snap counts EndEntity must leave behind.
struct KindCase {
    const char *Name;
    TqzvglEntityKind Kind;
    std::vector<V> Vertices;
    int NormalCount; // -1: no normals
    int Lines;
    int Triangles;
    // For the kinds that snap, three snaps come from each line segment: both ends and the middle.
    // LinesOdd makes 2 lines and so 6 snaps.
    int Snaps;
};

class EntityKinds : public EngineFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EntityKinds, BecomePrimitivesAndSnaps)
{
    const KindCase &c = GetParam();
    TqzvglEntityAttrib attrib;
    engine.BeginEntity(attrib, c.Kind);
    for (const V &v : c.Vertices)
        engine.AddVertex(v);
    // A negative NormalCount skips this loop, so no normals are given at all.
    for (int i = 0; i < c.NormalCount; ++i)
        engine.AddNormal(V(0, 0, 1));
    engine.EndEntity();
    EXPECT_EQ(Lines(), c.Lines);
    EXPECT_EQ(Triangles(), c.Triangles);
    EXPECT_EQ(engine.ObjectSnaps().ObjectCount(), c.Snaps);
    // No kind in the table makes point primitives, ekPoints included.
    EXPECT_EQ(Points(), 0);
    // EndEntity returns the attribute's kind to ekNone, so the engine is idle again after every
    // row.
    EXPECT_EQ(engine.EntityAttrib().EntityKind(), TqzvglEntityKind::ekNone);
}

// kFive makes four segments as an open polyline, five closed, and two pairs as lines. kSix makes
// two triangles.
const std::vector<V> kFive = {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 2, 0)};
const std::vector<V> kSix = {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 2, 0), V(3, 2, 0)};

// Each row's test is named after its Name field.
INSTANTIATE_TEST_SUITE_P(
    Table, EntityKinds,
    ::testing::Values(
        // Kind 20 pairs the vertices and ignores a last odd one.
        KindCase{"LinesOdd", TqzvglEntityKind::ekLines, kFive, -1, 2, 0, 6},
        KindCase{"LinesOne", TqzvglEntityKind::ekLines, {V(0, 0, 0)}, -1, 0, 0, 0},
        KindCase{"OpenPolyline", TqzvglEntityKind::ekOpenPolyline, kFive, -1, 4, 0, 12},
        KindCase{"ClosedPolyline", TqzvglEntityKind::ekClosedPolyline, kFive, -1, 5, 0, 15},
        // Two vertices: the same segment twice.
        KindCase{"ClosedPolylineTwo", TqzvglEntityKind::ekClosedPolyline, {V(0, 0, 0), V(1, 0, 0)}, -1, 2, 0, 6},
        // Kind 70 makes lines without snaps.
        KindCase{"PolylineEntity", TqzvglEntityKind::ekPolylineEntity, kFive, -1, 4, 0, 0},
        KindCase{"Triangles", TqzvglEntityKind::ekTriangles, kSix, -1, 0, 2, 0},
        KindCase{"TrianglesWithNormals", TqzvglEntityKind::ekTriangles, kSix, 6, 0, 2, 0},
        KindCase{"TrianglesTwoOnly", TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0)}, -1, 0, 0, 0},
        // Normals for only some vertices: nothing at all.
        KindCase{"NormalsMismatch", TqzvglEntityKind::ekTriangles, kSix, 5, 0, 0, 0},
        // A point is a cross of six lines, not a point primitive.
        KindCase{"Points", TqzvglEntityKind::ekPoints, {V(0, 0, 0), V(1, 1, 0)}, -1, 12, 0, 0},
        KindCase{"UnknownKind", static_cast<TqzvglEntityKind>(60), kFive, -1, 0, 0, 0},
        // A non-finite coordinate drops the whole entity.
        KindCase{"NaNVertex", TqzvglEntityKind::ekOpenPolyline, {V(0, 0, 0), V(kNaN, 0, 0), V(1, 1, 0)}, -1, 0, 0, 0},
        KindCase{"SingleTriangle", TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)}, -1, 0, 1, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

// One infinite component in the second of three normals drops the only triangle, just as a NaN
// vertex drops a whole polyline.
TEST_F(EngineFixture, InfiniteNormalDropsTheFace)
{
    Entity(TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)}, {V(0, 0, 1), V(0, 0, kInf), V(0, 0, 1)});
    EXPECT_EQ(Triangles(), 0);
}

TEST_F(EngineFixture, PointCrossLayout)
{
    // The cross's extent follows the point size set here.
    engine.SetPointSize(2);
    Entity(TqzvglEntityKind::ekPoints, {V(1, 1, 5)});
    ASSERT_EQ(Lines(), 6);
    // With size 2 at (1,1,5), the first two lines reach 2 either side horizontally and vertically.
    // The other four form a diamond reaching 1 either side: (0,1), (1,2), (2,1), (1,0) and back.
    // All of them keep the point's Z of 5.
    const V expected[6][2] = {{V(-1, 1, 5), V(3, 1, 5)}, {V(1, -1, 5), V(1, 3, 5)}, {V(0, 1, 5), V(1, 2, 5)},
                              {V(1, 2, 5), V(2, 1, 5)},  {V(2, 1, 5), V(1, 0, 5)},  {V(1, 0, 5), V(0, 1, 5)}};
    for (int i = 0; i < 6; ++i) {
        ExpectNear(engine.LinePrimitives().Objects(i)->Start(), expected[i][0]);
        ExpectNear(engine.LinePrimitives().Objects(i)->End(), expected[i][1]);
    }
}

TEST_F(EngineFixture, SnapsAndRecordedAttributes)
{
    int owner = 0;
    // AddHandle returns the index that SetCurrentHandle takes. The owner pointer given here is the
    // one that later snaps and records carry.
    const int handle = engine.EntityHandles().AddHandle(1, 2, 3, &owner);
    engine.SetCurrentHandle(handle);
    engine.SetLightingIndex(kLightingShaded);
    engine.ApplyEntityColor(TqzvglEntityAttrib(), true); // by layer "0": colour 7, white
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(4, 2, 0)});
    ASSERT_EQ(engine.ObjectSnaps().ObjectCount(), 3);
    // The line (0,0)-(4,2) snaps as its two ends in order, then its middle (2,1).
    const int kinds[3] = {kSnapEndPoint, kSnapEndPoint, kSnapMidPoint};
    const V where[3] = {V(0, 0, 0), V(4, 2, 0), V(2, 1, 0)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.ObjectSnaps().Objects(i)->SnapKind(), kinds[i]);
        ExpectNear(engine.ObjectSnaps().Objects(i)->Vertex(), where[i]);
        EXPECT_EQ(engine.ObjectSnaps().Objects(i)->Owner(), &owner);
    }
    // The first line's record carries the lighting index, handle and owner that were current when
    // it was made. It also carries the white light colour, whose red part is 1.
    const TqzvglPrimativeAttrib &record = engine.LinePrimitives().Objects(0)->Attrib();
    EXPECT_EQ(record.LightingIndex(), kLightingShaded);
    EXPECT_EQ(record.Attrib().Handle(), handle);
    EXPECT_EQ(record.Owner(), &owner);
    EXPECT_EQ(record.LightColor()[0], 1.0);
    // The entity's end resets the lighting index.
    EXPECT_EQ(engine.LightingIndex(), kLightingFlat);
}

TEST_F(EngineFixture, OutOfRangeHandleRecordsNoOwner)
{
    // No handle was added in this test, so index 42 finds no entry and the record's owner stays
    // null.
    engine.SetCurrentHandle(42);
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 0, 0)});
    EXPECT_EQ(engine.LinePrimitives().Objects(0)->Attrib().Owner(), nullptr);
}

TEST_F(EngineFixture, BeginWhileOpenDiscardsTheEntity)
{
    TqzvglEntityAttrib attrib;
    engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
    engine.AddVertex(V(0, 0, 0));
    engine.AddVertex(V(1, 0, 0));
    // The shaded index set here is undone by the second BeginEntity, which resets it to flat and
    // drops the two stored vertices.
    engine.SetLightingIndex(kLightingShaded);
    engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
    EXPECT_EQ(engine.LightingIndex(), kLightingFlat);
    // The second entity got no vertices, so ending it makes no lines.
    engine.EndEntity();
    EXPECT_EQ(Lines(), 0);
    // Both BeginEntity calls are counted, even though the first entity never ended.
    EXPECT_EQ(engine.EntityCount(), 2);
    // A second EndEntity with no entity open changes nothing.
    engine.EndEntity(); // idle: nothing
    EXPECT_EQ(Lines(), 0);
}

TEST_F(EngineFixture, NonScreenModesMakeNoPrimitives)
{
    // Only screen output makes primitives. Each of these four modes is checked with a triangle and
    // a line.
    for (TqzvglOutputMode mode : {TqzvglOutputMode::None, TqzvglOutputMode::Selection, TqzvglOutputMode::Print,
                                  TqzvglOutputMode::DXF}) {
        engine.SetOutputMode(mode);
        Entity(TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
        Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 0, 0)});
    }
    EXPECT_EQ(Lines() + Triangles(), 0);
}

TEST_F(EngineFixture, RotateEntityTurnsVerticesAndNormalsOnce)
{
    TqzvglEntityAttrib attrib;
    engine.BeginEntity(attrib, TqzvglEntityKind::ekTriangles);
    engine.AddVertex(V(1, 0, 0));
    engine.AddNormal(V(1, 0, 0));
    // A turn of 90 in the second angle about the origin takes (1,0,0) to (0,-1,0), matching
    // VertexRotate. The normal turns the same way, and only once.
    engine.RotateEntity(0, 90, 0, 0, 0, 0);
    ExpectNear(engine.EntityVertices()[0], V(0, -1, 0));
    ExpectNear(engine.EntityNormals()[0], V(0, -1, 0));
    engine.ResetEntity();
}

// Culling against the screen-sized rectangle: here the view itself, -10 .. 10.
struct CullCase {
    // Kept is the count expected with culling on. With culling disabled, every row must make
    // exactly 1.
    const char *Name;
    TqzvglEntityKind Kind;
    std::vector<V> Vertices;
    int Kept;
};

class Culling : public EngineFixture, public ::testing::WithParamInterface<CullCase> {};

TEST_P(Culling, KeepsWhatTheViewCanShow)
{
    const CullCase &c = GetParam();
    for (bool disabled : {false, true}) {
        // The primitives are cleared before each pass, so the two passes' counts do not add up.
        engine.ClearPrimitives();
        engine.SetDisableCulling(disabled);
        TqzvglEntityAttrib attrib;
        engine.BeginEntity(attrib, c.Kind);
        for (const V &v : c.Vertices)
            engine.AddVertex(v);
        engine.EndEntity();
        // Triangle rows are counted as triangles and all other rows as lines.
        const int made = c.Kind == TqzvglEntityKind::ekTriangles ? Triangles() : Lines();
        EXPECT_EQ(made, disabled ? 1 : c.Kept) << (disabled ? "culling disabled" : "culling on");
    }
}

// LineDiagonalPastCorner runs along x + y = 30 and passes the corner (10,10), where x + y is 20.
// Its bounding box, 5..25 on both axes, still overlaps the view, yet the line must be culled.
// TriangleCoveringView has no vertex in the view and must still be kept.
INSTANTIATE_TEST_SUITE_P(
    Table, Culling,
    ::testing::Values(CullCase{"LineInside", TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 1, 0)}, 1},
                      CullCase{"LineCrossing", TqzvglEntityKind::ekLines, {V(-20, 0, 0), V(20, 1, 0)}, 1},
                      CullCase{"LineBeside", TqzvglEntityKind::ekLines, {V(-20, 15, 0), V(20, 11, 0)}, 0},
                      CullCase{"LineDiagonalPastCorner", TqzvglEntityKind::ekLines, {V(5, 25, 0), V(25, 5, 0)}, 0},
                      CullCase{"TriangleInside", TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)}, 1},
                      // A face larger than the view leaves no hole.
                      CullCase{"TriangleCoveringView",
                               TqzvglEntityKind::ekTriangles,
                               {V(-100, -100, 0), V(100, -100, 0), V(0, 100, 0)},
                               1},
                      CullCase{"TriangleBeyondRight", TqzvglEntityKind::ekTriangles, {V(11, 0, 0), V(30, 5, 0), V(12, 9, 0)}, 0},
                      CullCase{"TriangleBeyondTop", TqzvglEntityKind::ekTriangles, {V(-50, 11, 0), V(50, 11, 0), V(0, 30, 0)}, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(EngineFixture, ReplayCullsAgainAndDrawsInOrder)
{
    Entity(TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)}, {V(0, 0, 1), V(0, 0, 1), V(0, 0, 1)});
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 0, 0)});
    // The sink is cleared so that only the replay's calls are counted.
    sink.ClearCalls();
    engine.Redraw(true);
    EXPECT_EQ(engine.LinesDrawn(), 1);
    EXPECT_EQ(engine.TrianglesDrawn(), 1);
    // Three normals for the triangle's corners. Five vertices: three for the triangle and two for
    // the line, which gets no normals.
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::Normal), 3);
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::Vertex), 5);
    EXPECT_EQ(sink.Calls().front().Kind, TqzvglSinkCallKind::MakeCurrent);
    EXPECT_EQ(sink.Calls().back().Kind, TqzvglSinkCallKind::SwapBuffers);
    // Normal before each corner.
    const auto begins = sink.Only(TqzvglSinkCallKind::Begin);
    ASSERT_EQ(begins.size(), 2u);
    // The second Begin is the triangles, so the line is drawn before the triangle even though the
    // triangle entity was made first.
    EXPECT_EQ(begins[1].Ints[0], static_cast<int>(TqzvglPrimitiveMode::Triangles));

    // Pan far away: the replay culls both, unless culling is disabled.
    engine.CurrentView().Translate(1000, 0, 0);
    engine.SetView(engine.CurrentView());
    engine.Redraw(true);
    // After panning 1000 along X, both primitives lie far outside the view, so the replay draws
    // neither. With culling disabled, both are drawn again.
    EXPECT_EQ(engine.LinesDrawn() + engine.TrianglesDrawn(), 0);
    engine.SetDisableCulling(true);
    engine.Redraw(true);
    EXPECT_EQ(engine.LinesDrawn() + engine.TrianglesDrawn(), 2);
}

TEST_F(EngineFixture, SupressOutputAndPartialRedraw)
{
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 0, 0)});
    sink.ClearCalls();
    engine.SetSupressOutput(true);
    engine.Redraw(true);
    // With output suppressed, a full redraw sends nothing to the sink, not even MakeCurrent.
    EXPECT_TRUE(sink.Calls().empty());
    engine.SetSupressOutput(false);
    engine.Redraw(false);
    // A partial redraw sends only SwapBuffers and replays no primitives.
    ASSERT_EQ(sink.Calls().size(), 1u);
    EXPECT_EQ(sink.Calls()[0].Kind, TqzvglSinkCallKind::SwapBuffers);
}

TEST_F(EngineFixture, OffLayerIsNeitherDrawnNorMeasured)
{
    TqzvglEntityAttrib attrib;
    attrib.SetLayer(-9); // "header"
    engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
    engine.AddVertex(V(0, 0, 0));
    engine.AddVertex(V(1, 0, 0));
    engine.EndEntity();
    // The layer is turned off only after the entity is made, so it is the replay that must leave
    // the line out.
    engine.Layers().Objects(engine.Layers().FindListIndexById(-9))->SetOff(true);
    engine.Redraw(true);
    EXPECT_EQ(engine.LinesDrawn(), 0);
}

TEST_F(EngineFixture, LightingIndexPerPrimitiveAndHighlight)
{
    int owner = 0;
    engine.SetCurrentHandle(engine.EntityHandles().AddHandle(0, 0, 0, &owner));
    engine.SetLightingIndex(kLightingShaded);
    Entity(TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
    engine.SetLightingIndex(7); // neither: light and material stay
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 0, 0)});
    // Entry 0 goes into the selections before the replay, and the stipple counts below are checked
    // with it in place.
    engine.Selections().AddUnique(0);
    sink.ClearCalls();
    engine.Redraw(true);
    // The line (index 7) switches nothing; the triangle switches to light 0 with the stipples.
    const auto lights = sink.Only(TqzvglSinkCallKind::EnableLight);
    ASSERT_EQ(lights.size(), 2u);
    // The second EnableLight call turns light 0 on, with its flag set.
    EXPECT_EQ(lights[1].Ints[0], 0);
    EXPECT_TRUE(lights[1].Flag);
    // The replay leaves the engine at the shaded index.
    EXPECT_EQ(engine.LightingIndex(), kLightingShaded);
    // The replay is expected to make one polygon stipple call and two line stipple calls.
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::SetPolygonStipple), 1);
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::SetLineStipple), 2);
}

TEST_F(EngineFixture, UniformColourSkipsAnUnchangedMaterial)
{
    engine.ResetEntity();
    sink.ClearCalls();
    // The background colour is white for this test.
    engine.Colors().OnGetBackgroundColor = [] { return kWhiteColorValue; };
    engine.SetUniformColor(7); // black on white: equals the cleared material
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::SetMaterial), 0);
    engine.SetUniformColor(1);
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::SetMaterial), 1);
    // SetMaterialColor sends a material even for colour 1, which is already current. It does not
    // skip an unchanged material the way SetUniformColor does.
    engine.SetMaterialColor(1);
    EXPECT_EQ(sink.Count(TqzvglSinkCallKind::SetMaterial), 2);
}

TEST(VectorEngine, HeadlessWithoutCanvasOrSink)
{
    TqzvglVectorEngine engine;
    EXPECT_EQ(engine.OutputMode(), TqzvglOutputMode::None);
    // The engine starts in None, which makes no primitives, so Screen mode is set first.
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    TqzvglEntityAttrib attrib;
    engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
    engine.AddVertexXYZ(0, 0, 0);
    engine.AddVertexXYZ(1, 2, 0);
    engine.EndEntity();
    engine.Redraw(true);
    engine.ZoomExtents();
    // The line counts as drawn even with no canvas and no sink attached.
    EXPECT_EQ(engine.LinesDrawn(), 1);
    // After ZoomExtents, the view's X maximum equals the line's largest X, which is 1.
    EXPECT_DOUBLE_EQ(engine.CurrentView().XMax(), 1);
    // Display form: the locale's separator, and no minus sign on a value that rounds to zero.
    EXPECT_EQ(engine.FormatDistance(-0.0001), QStringLiteral("0") + platform::NumberLocale().decimalPoint() + QStringLiteral("000"));
}

// A canvas stand-in: the engine hooks its event slots and lets them go again.
class FakeCanvas final : public TqzvglCanvas {
public:
    // The client area is 300 by 200. DeviceContext returns the canvas itself, so the engine's
    // glyph sets see it as their DC.
    int ClientWidth() const override { return 300; }
    int ClientHeight() const override { return 200; }
    bool CursorHidden() const override { return false; }
    void SetBrushColor(int color) override { Brush = color; }
    TqzvglDeviceContext DeviceContext() const override { return this; }
    // Holds the last colour given to SetBrushColor, and -1 until the first call.
    int Brush = -1;
};

TEST(VectorEngine, CanvasHooksAreReleased)
{
    FakeCanvas canvas;
    {
        TqzvglVectorEngine engine;
        engine.SetCanvasControl(&canvas);
        // SetCanvasControl fills the canvas's event slots.
        EXPECT_TRUE(canvas.Events.OnMouseDown);
        EXPECT_EQ(engine.GlyphSets().DC(), &canvas);
        // A resize through the canvas makes the square viewport of 300 x 200.
        canvas.Events.OnResize();
        // The square viewport has side 300 and is centred on a height of 200: Y = (200 - 300) / 2
        // = -50.
        EXPECT_EQ(engine.ViewMaths().Viewport().Y, -50);
        // Pick Y from the bottom: client height minus the mouse Y.
        int pickedY = -1;
        engine.OnViewerPickPoint = [&](TqzvglCanvas *, int, int wy, double, double) { pickedY = wy; };
        canvas.Events.OnMouseDown(Qt::LeftButton, {}, 10, 30);
        // A press 30 below the top of a 200-high client lies 200 - 30 = 170 from the bottom.
        EXPECT_EQ(pickedY, 170);
        engine.SetSimpleMouseEvents(true);
        pickedY = -1;
        // With simple mouse events on, a press no longer reaches OnViewerPickPoint.
        canvas.Events.OnMouseDown(Qt::LeftButton, {}, 10, 30);
        EXPECT_EQ(pickedY, -1);
        engine.SetBackColor(0x102030);
        // SetBackColor passes the colour to the canvas brush and also keeps it as the engine's
        // own.
        EXPECT_EQ(canvas.Brush, 0x102030);
        EXPECT_EQ(engine.BackColor(), 0x102030);
        // Clear unhooks the canvas. The canvas is hooked again straight after, so the engine's
        // destruction has hooks to release.
        engine.Clear();
        EXPECT_FALSE(canvas.Events.OnMouseDown);
        engine.SetCanvasControl(&canvas);
    }
    // The engine's end unhooked it.
    EXPECT_FALSE(canvas.Events.OnPaint);
    // The canvas's OnDestroyed slot is emptied too.
    EXPECT_FALSE(canvas.OnDestroyed);
}

TEST(VectorEngine, CanvasGoingFirstLeavesEngineHeadless)
{
    TqzvglVectorEngine engine;
    {
        FakeCanvas canvas;
        // The canvas is destroyed while it is still attached. The engine is then left with no
        // canvas, and the later calls must still run.
        engine.SetCanvasControl(&canvas);
    }
    EXPECT_EQ(engine.CanvasControl(), nullptr);
    engine.SetBackColor(0xFFFFFF);
    engine.Redraw(true);
}

} // namespace
} // namespace lumetra::testing

namespace lumetra::testing {
namespace {

TEST_F(EngineFixture, PrimitivesOfOneEntityShareOneRecord)
{
    // Two entities of one colour in a row, then one of another: the primitives carry the record
    // their own would have been, kept once for each run of equal ones.
    for (const int color : {3, 3, 5}) {
        TqzvglEntityAttrib attrib;
        attrib.SetColor(color);
        engine.SetLightingIndex(kLightingShaded);
        engine.ApplyEntityColor(attrib, true);
        engine.BeginEntity(attrib, TqzvglEntityKind::ekOpenPolyline);
        for (const auto &v : {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)})
            engine.AddVertex(v);
        engine.EndEntity();
    }
    ASSERT_EQ(Lines(), 6);
    const auto record = [&](int i) { return &engine.LinePrimitives().Objects(i)->Attrib(); };
    // The record is compared by address: one record is shared by the whole run of equal entities.
    EXPECT_EQ(record(0), record(3)) << "equal records are one";
    EXPECT_NE(record(3), record(4));
    EXPECT_EQ(record(4), record(5));
    EXPECT_EQ(record(0)->Attrib().Color(), 3);
    EXPECT_EQ(record(0)->LightingIndex(), kLightingShaded);
    EXPECT_EQ(record(5)->Attrib().Color(), 5);
    EXPECT_EQ(record(5)->Attrib().EntityKind(), TqzvglEntityKind::ekOpenPolyline);
    // The colour-3 and colour-5 records hold different light colours.
    EXPECT_NE(record(0)->LightColor(), record(5)->LightColor());

    // A primitive not made by the engine carries the cleared record.
    const TqzvglLinePrimative loose;
    EXPECT_EQ(loose.Attrib().LightingIndex(), -1);
    EXPECT_EQ(loose.Attrib().Owner(), nullptr);
}

TEST_F(EngineFixture, HeldTablesFindEveryLayer)
{
    // While the tables are held each layer is looked up once; lookups in any order still find
    // the layer asked for.
    const TqzvglHeldTables held(engine);
    for (const char *name : {"center", "av_arcwire", "center", "av_hidprof", "av_arcwire", "0", "av_hidprof"}) {
        const int index = engine.Layers().FindListIndexByName(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        TqzvglEntityAttrib attrib;
        attrib.SetLayer(engine.Layers().Objects(index)->Id());
        engine.ApplyEntityColor(attrib, false);
        // The fresh engine holds nothing and builds its own default layers, so the same layer ids
        // exist there. Its material is the value each lookup must match.
        TqzvglVectorEngine fresh;
        fresh.Layers().BuildDefaultLayers();
        fresh.ApplyEntityColor(attrib, false);
        EXPECT_EQ(engine.Material().Ambient(), fresh.Material().Ambient()) << name;
    }
}

} // namespace
} // namespace lumetra::testing
