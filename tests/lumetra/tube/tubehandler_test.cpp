// The geometry handler's drivers: the order of the building and drawing steps per render mode and
// identify mode, the measuring pass (model box, no primitives left behind), what a first draw
// emits, the reference point kept across a throwing step, the datum lines and the facade.
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubehandler.h"

#include "tubetestrows.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace lumetra
{
namespace
{

using testing::ExpectNear;
using testing::SetRows;

void ExpectNearTol(const TqzvglVertexObject &a, const TqzvglVertexObject &b, double tol)
{
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

// Logs every slot it passes through, marking calls made while the handler measures with "*".
class TLoggingHandler : public TqzvglTubeDataHandler
{
public:
    QStringList log;

#define LOG_SLOT(name)                                                                                                 \
    void name(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override                                               \
    {                                                                                                                  \
        Log(#name, tube, engine);                                                                                      \
        TqzvglTubeDataHandler::name(tube, engine);                                                                     \
    }
#define LOG_BEND_SLOT(name)                                                                                            \
    void name(int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine) override                                     \
    {                                                                                                                  \
        Log(#name, tube, engine, bend);                                                                                \
        TqzvglTubeDataHandler::name(bend, tube, engine);                                                               \
    }
    LOG_SLOT(BuildSolid)
    LOG_SLOT(BuildPath)
    LOG_SLOT(BuildOutline)
    LOG_SLOT(BuildCentreline)
    LOG_SLOT(BuildProfiles)
    void BuildFaces(TqzvglTubeData &tube) override
    {
        log << "BuildFaces";
        TqzvglTubeDataHandler::BuildFaces(tube);
    }
    void ComputeVertexNormals(TqzvglTubeData &tube) override
    {
        log << "ComputeVertexNormals";
        TqzvglTubeDataHandler::ComputeVertexNormals(tube);
    }
    LOG_SLOT(BuildDatumLines)
    LOG_SLOT(DrawOutline)
    LOG_SLOT(DrawSolid)
    LOG_SLOT(DrawCentreline)
    LOG_SLOT(DrawArcCentres)
    LOG_SLOT(DrawProfiles)
    LOG_SLOT(DrawStraightFaces)
    LOG_SLOT(DrawArcFaces)
    LOG_SLOT(DrawArcWires)
    LOG_SLOT(DrawStraightWires)
    LOG_SLOT(DrawOutlineLines)
    LOG_SLOT(DrawOutlineEdges)
    LOG_SLOT(DrawOutlineArcEdges)
    LOG_SLOT(DrawOutlineArcs)
    LOG_SLOT(DrawCentrelinePoints)
    LOG_SLOT(DrawPointLabels)
    LOG_SLOT(DrawTangentPoints)
    LOG_SLOT(DrawTangentLabels)
    LOG_SLOT(DrawOutlinePolylines)
    LOG_SLOT(DrawOutlineEdgePolylines)
    LOG_SLOT(DrawEndViews)
    LOG_SLOT(DrawUnbendMarks)
    LOG_SLOT(DrawTangentLines)
    LOG_SLOT(DrawDatumLine)
    LOG_SLOT(DrawExtensions)
    LOG_SLOT(DrawTangentExtensions)
    LOG_BEND_SLOT(DrawTangentExtension)
    LOG_SLOT(DrawParallelExtensions)
    LOG_BEND_SLOT(DrawParallelExtension)
    LOG_SLOT(DrawIntersectionExtensions)
    LOG_BEND_SLOT(DrawIntersectionExtension)
    LOG_SLOT(DrawPlaneVector)
#undef LOG_SLOT
#undef LOG_BEND_SLOT

private:
    // A one-bend step is logged with its bend: "DrawTangentExtension(2)".
    void Log(const char *name, const TqzvglTubeData &tube, const TqzvglVectorEngine &engine, int bend = -1)
    {
        // While drawing, measuring and suppressed output go together.
        if (QLatin1String(name).startsWith(QLatin1String("Draw"))) {
            EXPECT_EQ(tube.Measuring(), engine.SupressOutput()) << name;
        }
        const QString call = bend < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(name).arg(bend);
        log << call + (engine.SupressOutput() ? "*" : "");
    }
};

const QStringList kCommon{"DrawCentreline",    "DrawArcCentres", "DrawProfiles",         "DrawExtensions",
                          "DrawTangentLines",  "DrawDatumLine",  "DrawCentrelinePoints", "DrawTangentPoints",
                          "DrawTangentLabels", "DrawPointLabels"};

QStringList Measured(const QStringList &calls)
{
    QStringList out;
    for (const QString &c : calls)
        out << c + "*";
    return out;
}

struct TEngineFixture : ::testing::Test {
    TqzvglVectorEngine engine;
    TqzvglTubeIdentifyData identify;
    TqzvglTubeData tube;

    TEngineFixture()
    {
        engine.Layers().BuildDefaultLayers();
        engine.LineTypes().BuildDefaultLinetypes();
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetDisableCulling(true);
        engine.SetData(&identify);
        tube.ShapeData().SetDiameter(10);
        SetRows(tube.ShapeData(), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, 20);
    }

    int Primitives() const
    {
        return engine.LinePrimitives().ObjectCount() + engine.TrianglePrimitives().ObjectCount() +
               engine.PointPrimitives().ObjectCount();
    }
};

using HandlerPipeline = TEngineFixture;

TEST_F(HandlerPipeline, OrderOfStepsPerModeAndIdentifyMode)
{
    const QStringList solidBuild{"BuildSolid", "BuildPath", "BuildCentreline", "BuildProfiles"};
    const QStringList shadedBuild = solidBuild + QStringList{"BuildFaces", "ComputeVertexNormals", "BuildDatumLines"};
    const QStringList wires{"DrawStraightWires", "DrawArcWires"};
    const QStringList shadedDraw =
        QStringList{"DrawSolid"} + kCommon + QStringList{"DrawStraightFaces", "DrawArcFaces"} + wires;
    const QStringList solidDraw = QStringList{"DrawSolid"} + kCommon + wires;
    const QStringList outlineTail{"DrawEndViews", "DrawUnbendMarks"};
    const QStringList outlinePolylines =
        QStringList{"DrawOutline"} + kCommon +
        QStringList{"DrawOutlinePolylines", "DrawOutlineEdgePolylines", "DrawOutlineArcs", "DrawOutlineArcEdges"} +
        outlineTail;
    const QStringList outlineLines =
        QStringList{"DrawOutline"} + kCommon +
        QStringList{"DrawOutlineLines", "DrawOutlineEdges", "DrawOutlineArcs", "DrawOutlineArcEdges"} + outlineTail;
    const QStringList outlineBuild{"BuildOutline", "BuildPath", "BuildCentreline", "BuildProfiles", "BuildDatumLines"};

    const struct {
        int renderMode, identifyMode;
        bool customProfile, polylines, outlineLinesOn;
        QStringList calls;
    } cases[] = {
        {0, 0, false, true, true, shadedBuild + Measured(shadedDraw)},
        {1, 0, false, true, true, shadedBuild + Measured(shadedDraw)},
        {2, 6, false, true, true, shadedBuild + Measured(shadedDraw)},
        {4, 0, false, true, true, solidBuild + QStringList{"BuildDatumLines"} + Measured(solidDraw)},
        // The outline draws the shared passes twice: once for the outline, once for the solid.
        {3, 0, false, true, true, outlineBuild + Measured(outlinePolylines + solidDraw)},
        {3, 0, false, false, true, outlineBuild + Measured(outlineLines + solidDraw)},
        {3, 0, false, true, false,
         outlineBuild + Measured(QStringList{"DrawOutline"} + kCommon + outlineTail + solidDraw)},
        // A custom section is always built and drawn as a solid.
        {3, 0, true, true, true, solidBuild + QStringList{"BuildDatumLines"} + Measured(solidDraw)},
        // Identify mode 4 builds the centreline only; any mode but 0 and 6 draws only the centreline.
        {1, 4, false, true, true,
         QStringList{"BuildSolid", "BuildPath", "BuildCentreline"} + Measured({"DrawSolid", "DrawCentreline"})},
        {3, 4, false, true, true,
         QStringList{"BuildOutline", "BuildPath", "BuildCentreline"} +
             Measured({"DrawOutline", "DrawCentreline", "DrawSolid", "DrawCentreline"})},
        {3, 2, false, true, true,
         outlineBuild + Measured({"DrawOutline", "DrawCentreline", "DrawSolid", "DrawCentreline"})},
    };
    for (const auto &c : cases) {
        TLoggingHandler handler;
        TqzvglTubeData t;
        SetRows(t.ShapeData(), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, 20);
        t.SetRenderMode(c.renderMode);
        t.SetCustomProfile(c.customProfile);
        t.SetOutlineLines(c.outlineLinesOn);
        engine.SetEnablePolylines(c.polylines);
        identify.SetIdentifyMode(c.identifyMode);
        handler.RegenerateTube(t, engine);
        EXPECT_EQ(handler.log.join(' '), c.calls.join(' '))
            << c.renderMode << " " << c.identifyMode << " " << c.customProfile << " " << c.polylines << " "
            << c.outlineLinesOn;
        EXPECT_FALSE(t.Measuring());
        EXPECT_FALSE(engine.SupressOutput());

        // A draw runs the same passes, not measuring.
        handler.log.clear();
        handler.DrawTube(t, engine);
        QStringList drawn;
        for (QString call : c.calls.filter("*"))
            drawn << call.remove('*');
        EXPECT_EQ(handler.log.join(' '), drawn.join(' '));
    }
}

// The drivers call the one-bend steps through their slots, so a handler that replaces one has it
// run: for the active point in the true-point view, for every bend in the rotation view.
TEST_F(HandlerPipeline, ExtensionsOnlyInTheTrueAndRotationViews)
{
    const struct {
        bool truePoint, rotation;
        int parallelFromTangent;
        double parallelExtension;
        QStringList calls;
    } cases[] = {
        {false, false, 0, 0, {"DrawExtensions"}},
        {true,
         false,
         0,
         0,
         {"DrawExtensions", "DrawTangentExtensions", "DrawTangentExtension(1)", "DrawIntersectionExtensions",
          "DrawIntersectionExtension(1)", "DrawParallelExtensions", "DrawParallelExtension(1)", "DrawPlaneVector"}},
        {false,
         true,
         1,
         0,
         {"DrawExtensions", "DrawTangentExtensions", "DrawTangentExtension(1)", "DrawIntersectionExtensions",
          "DrawIntersectionExtension(1)", "DrawIntersectionExtension(2)", "DrawPlaneVector"}},
        {false,
         true,
         1,
         5,
         {"DrawExtensions", "DrawTangentExtensions", "DrawTangentExtension(1)", "DrawIntersectionExtensions",
          "DrawIntersectionExtension(1)", "DrawIntersectionExtension(2)", "DrawParallelExtensions",
          "DrawParallelExtension(1)", "DrawParallelExtension(2)", "DrawPlaneVector"}},
    };
    // Built, so that the tangent extensions of the true-point view have tangent records.
    TqzvglTubeDataHandler().RegenerateTube(tube, engine);
    for (const auto &c : cases) {
        TLoggingHandler handler;
        tube.SetTruePointView(c.truePoint);
        tube.SetRotationView(c.rotation);
        tube.SetParallelFromTangent(c.parallelFromTangent);
        tube.SetParallelExtension(c.parallelExtension);
        handler.DrawExtensions(tube, engine);
        EXPECT_EQ(handler.log.join(' ').toStdString(), c.calls.join(' ').toStdString())
            << c.truePoint << c.rotation << c.parallelFromTangent;
    }
}

// A regeneration gives the engine back the handles of the build before: the handle table keeps
// its size over many rebuilds, every segment's handle names that segment, and the lines drawn
// from it carry it as their owner.
TEST_F(HandlerPipeline, RebuildsKeepTheHandleTableSteady)
{
    TqzvglTubeDataHandler handler;
    tube.SetTubeNumber(3);
    tube.SetTubeIndex(4);
    const auto expectCurrentHandles = [this](TqzvglVectorEngine &e) {
        ASSERT_EQ(tube.VectorPointers().ObjectCount(), 2);
        for (int s = 0; s < 2; ++s) {
            const TqzvglVectorPointer *segment = tube.VectorPointers().Objects(s);
            const TqzvglEntityHandle *handle = e.EntityHandles().Objects(segment->Handle());
            EXPECT_EQ(handle->Owner(), segment) << s;
            EXPECT_EQ(handle->HandleIndex(), segment->Handle()) << s;
            EXPECT_EQ(handle->Tag1(), 3);
            EXPECT_EQ(handle->Tag2(), 4);
            EXPECT_EQ(handle->Tag3(), 200);
        }
    };
    handler.RegenerateTube(tube, engine);
    const int once = engine.EntityHandles().ObjectCount();
    EXPECT_EQ(once, 2);
    for (int i = 1; i < 50; ++i)
        handler.RegenerateTube(tube, engine);
    EXPECT_EQ(engine.EntityHandles().ObjectCount(), once);
    expectCurrentHandles(engine);

    engine.ClearPrimitives();
    handler.DrawTube(tube, engine);
    std::set<const void *> drawnOwners;
    for (const TqzvglLinePrimative &line : engine.LinePrimitives()) {
        const void *owner = line.Attrib().Owner();
        if (!owner)
            continue;
        drawnOwners.insert(owner);
        EXPECT_EQ(engine.EntityHandles().Objects(line.Attrib().Attrib().Handle())->Owner(), owner);
    }
    // The two centreline segments.
    const std::set<const void *> segments{tube.VectorPointers().Objects(0), tube.VectorPointers().Objects(1)};
    EXPECT_EQ(drawnOwners, segments);

    // A handle added after the tube's keeps its index and owner: the tube's old handles are
    // cleared where they stand, and the table grows once only.
    const int other = 7;
    const int foreign = engine.EntityHandles().AddHandle(0, 0, 0, &other);
    for (int i = 0; i < 5; ++i)
        handler.RegenerateTube(tube, engine);
    EXPECT_EQ(engine.EntityHandles().ObjectCount(), once + 1 + once);
    EXPECT_EQ(engine.EntityHandles().Objects(foreign)->Owner(), &other);
    for (int h = 0; h < once; ++h)
        EXPECT_EQ(engine.EntityHandles().Objects(h)->Owner(), nullptr) << h;
    expectCurrentHandles(engine);

    // Built through another engine, the tube gives back none of that engine's handles.
    TqzvglVectorEngine second;
    const int owners[3] = {};
    for (const int &owner : owners)
        second.EntityHandles().AddHandle(0, 0, 0, &owner);
    handler.RegenerateTube(tube, second);
    ASSERT_EQ(second.EntityHandles().ObjectCount(), 3 + once);
    for (int h = 0; h < 3; ++h)
        EXPECT_EQ(second.EntityHandles().Objects(h)->Owner(), &owners[h]) << h;
    expectCurrentHandles(second);
}

TEST_F(HandlerPipeline, TwoRowsAreBuiltOneRowOrAnInvisibleTubeIsNot)
{
    const struct {
        int rows;
        bool visible;
        bool built;
    } cases[] = {{2, true, true}, {1, true, false}, {0, true, false}, {3, false, false}};
    for (const auto &c : cases) {
        TLoggingHandler handler;
        TqzvglTubeData t;
        t.SetRenderShadedSmooth();
        std::vector<TqzvglVertexObject> rows{{0, 0, 0}, {100, 0, 0}, {100, 50, 0}};
        rows.resize(static_cast<size_t>(c.rows));
        SetRows(t.ShapeData(), rows, 20);
        t.SetVisible(c.visible);
        t.Vertices().Add(); // stale geometry: cleared only by a regeneration that runs
        handler.RegenerateTube(t, engine);
        EXPECT_EQ(!handler.log.isEmpty(), c.built) << c.rows;
        EXPECT_EQ(t.Vertices().ObjectCount() != 1, c.built) << c.rows;
        handler.log.clear();
        handler.DrawTube(t, engine);
        EXPECT_EQ(!handler.log.isEmpty(), c.built) << c.rows;
        EXPECT_EQ(t.Measuring(), !c.built); // still the default until a measuring pass
    }
}

// Emits one line through the point sink, one point entity and one arc straight into the engine,
// like the passes that draw centreline points and arcs.
class TEmittingHandler : public TqzvglTubeDataHandler
{
public:
    void DrawCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override
    {
        TqzvglEntityAttrib attrib;
        engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
        AddPoint(tube, 210, &engine, -1, 2, 3);
        AddVertexPoint(tube, TqzvglVertexObject(4, 5, -6), &engine, 220);
        engine.EndEntity();
    }
    void DrawCentrelinePoints(TqzvglTubeData &, TqzvglVectorEngine &engine) override
    {
        TqzvglEntityAttrib attrib;
        engine.BeginEntity(attrib, TqzvglEntityKind::ekPoints);
        engine.AddVertex(TqzvglVertexObject(500, 500, 500)); // not through the sink: not in the box
        engine.EndEntity();
        TqzvglArcParams arc;
        arc.Pivot = arc.Centre = TqzvglVertexObject(0, 0, 0);
        arc.Radius = 1000;
        arc.StartPoint = TqzvglVertexObject(1000, 0, 0);
        arc.EndPoint = TqzvglVertexObject(0, 0, 1000);
        engine.DrawCircle(arc, attrib);
        engine.DrawArc(arc, attrib);
    }
};

TEST_F(HandlerPipeline, MeasuringPassGivesTheBoxAndLeavesNoPrimitives)
{
    // Only the overridden steps emit: every slot of the real ones is off.
    for (int i = 0; i < kTubeAttribCount; ++i)
        tube.Attribs(i).SetEnabled(false);
    TEmittingHandler handler;
    handler.RegenerateTube(tube, engine);
    EXPECT_EQ(Primitives(), 0); // the measuring pass drew nothing, not even straight into the engine
    EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 0);
    EXPECT_DOUBLE_EQ(tube.ModelMin().X, -1);
    EXPECT_DOUBLE_EQ(tube.ModelMin().Y, 2);
    EXPECT_DOUBLE_EQ(tube.ModelMin().Z, -6);
    EXPECT_DOUBLE_EQ(tube.ModelMax().X, 4);
    EXPECT_DOUBLE_EQ(tube.ModelMax().Y, 5);
    EXPECT_DOUBLE_EQ(tube.ModelMax().Z, 3);
    EXPECT_DOUBLE_EQ(tube.ModelSize().X, 5); // |-1| + 4
    EXPECT_DOUBLE_EQ(tube.ModelSize().Y, 3); // |5| - |2|
    EXPECT_DOUBLE_EQ(tube.ModelSize().Z, 9);
    ExpectNear(tube.ModelCentre(), TqzvglVertexObject(1.5, 3.5, -1.5));

    // The facade's draw emits everything once and copies the corners of the same box.
    Tqzvgl3dTubeList list(nullptr, std::make_unique<TEmittingHandler>());
    list.Tubes().SetObjectCount(1);
    TqzvglTubeData &t = *list.Tubes().Objects(0);
    t.ShapeData().SetDiameter(10);
    SetRows(t.ShapeData(), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, 20);
    for (int i = 0; i < kTubeAttribCount; ++i)
        t.Attribs(i).SetEnabled(false);
    list.RegenerateTube(0, engine);
    EXPECT_EQ(Primitives(), 0);
    list.DrawTube(0, engine);
    ExpectNear(t.CornerMin(), TqzvglVertexObject(-1, 2, -6));
    ExpectNear(t.CornerMax(), TqzvglVertexObject(4, 5, 3));
    const int oneDraw = Primitives();
    EXPECT_GT(oneDraw, 1 + 6); // the line, the point's six-line cross and the arcs
    engine.ClearPrimitives();
    list.RegenerateTube(0, engine);
    list.DrawTube(0, engine);
    EXPECT_EQ(Primitives(), oneDraw); // a rebuild and draw never leaves the tube twice
}

TEST_F(HandlerPipeline, FirstDrawBeforeRegenerationHandsNoPointThroughTheSink)
{
    auto sinkLineDrawn = [this] {
        for (int i = 0; i < engine.LinePrimitives().ObjectCount(); ++i)
            if (engine.LinePrimitives().Objects(i)->Start() == TqzvglVertexObject(-1, 2, 3))
                return true;
        return false;
    };
    TEmittingHandler handler;
    EXPECT_TRUE(tube.Measuring());
    handler.DrawTube(tube, engine);
    const int direct = Primitives(); // the point entity and the arcs only
    EXPECT_GT(direct, 0);
    EXPECT_FALSE(sinkLineDrawn());
    engine.ClearPrimitives();
    handler.RegenerateTube(tube, engine);
    EXPECT_EQ(Primitives(), 0);
    handler.DrawTube(tube, engine);
    EXPECT_GT(Primitives(), direct);
    EXPECT_TRUE(sinkLineDrawn());
}

TEST_F(HandlerPipeline, ModelBoxOfTheBuiltTube)
{
    // Rows (0,0,0) (100,0,0) (100,50,40), diameter 10, datum row 1: the datum lines run from
    // -10 to 110 along X and from -10 to 60 along Y through the origin; the centreline rises to
    // Z 40; the flat outline lies inside at Z 0. Faces and wires are off (their rings would
    // reach out by the half diameter); arcs, circles, points and labels do not count.
    for (const int mode : {0, 1, 2, 3, 4}) {
        TqzvglTubeData t;
        t.ShapeData().SetDiameter(10);
        SetRows(t.ShapeData(), {{0, 0, 0}, {100, 0, 0}, {100, 50, 40}}, 20);
        t.SetRenderMode(mode);
        for (const int slot : {20, 21, 22, 23})
            t.Attribs(slot).SetEnabled(false);
        TqzvglTubeDataHandler handler;
        engine.ClearPrimitives();
        handler.RegenerateTube(t, engine);
        EXPECT_EQ(Primitives(), 0) << mode; // the measuring pass draws nothing
        EXPECT_EQ(engine.TextPrimitives().ObjectCount(), 0);
        EXPECT_NEAR(t.ModelMin().X, -10, 1e-9) << mode;
        EXPECT_NEAR(t.ModelMin().Y, -10, 1e-9);
        EXPECT_NEAR(t.ModelMin().Z, 0, 1e-9);
        EXPECT_NEAR(t.ModelMax().X, 110, 1e-9);
        EXPECT_NEAR(t.ModelMax().Y, 60, 1e-9);
        EXPECT_NEAR(t.ModelMax().Z, 40, 1e-9);
        EXPECT_NEAR(t.ModelSize().X, 120, 1e-9);
        EXPECT_NEAR(t.ModelSize().Y, 70, 1e-9);
        ExpectNearTol(t.ModelCentre(), TqzvglVertexObject(50, 25, 20), 1e-9);
        // A draw hands the same points over: the handler's corners are the same box.
        handler.DrawTube(t, engine);
        const int drawn = Primitives();
        EXPECT_GT(drawn, 0);
        ExpectNearTol(handler.MinCorner(), TqzvglVertexObject(-10, -10, 0), 1e-9);
        ExpectNearTol(handler.MaxCorner(), TqzvglVertexObject(110, 60, 40), 1e-9);
        // Rebuilt and drawn again, the tube is recorded once more, not twice.
        engine.ClearPrimitives();
        handler.RegenerateTube(t, engine);
        handler.DrawTube(t, engine);
        EXPECT_EQ(Primitives(), drawn) << mode;
    }
}

TEST_F(HandlerPipeline, AllSlotsOffGiveTheEmptyBox)
{
    TqzvglTubeDataHandler handler;
    for (int i = 0; i < kTubeAttribCount; ++i)
        tube.Attribs(i).SetEnabled(false);
    for (const int mode : {1, 3}) {
        mode == 1 ? tube.SetRenderShadedSmooth() : tube.SetRenderOutline();
        handler.RegenerateTube(tube, engine);
        for (const double v : {tube.ModelMin().X, tube.ModelMin().Y, tube.ModelMin().Z})
            EXPECT_EQ(v, 999999);
        for (const double v : {tube.ModelMax().X, tube.ModelMax().Y, tube.ModelMax().Z})
            EXPECT_EQ(v, -999999);
        for (const double v : {tube.ModelSize().X, tube.ModelSize().Y, tube.ModelSize().Z})
            EXPECT_EQ(v, 0);
        ExpectNear(tube.ModelCentre(), TqzvglVertexObject(999999, 999999, 999999));
        // The handler's own corners keep their reset values.
        EXPECT_EQ(handler.MinCorner().X(), 1e200);
        EXPECT_EQ(handler.MaxCorner().Z(), -1e200);
    }
}

// Sets the reference point from a row, then fails.
class TThrowingHandler : public TqzvglTubeDataHandler
{
public:
    bool inDraw = false;
    void BuildCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override
    {
        tube.SetReferencePoint(2);
        if (!inDraw)
            throw std::runtime_error("build");
        TqzvglTubeDataHandler::BuildCentreline(tube, engine);
    }
    void DrawProfiles(TqzvglTubeData &, TqzvglVectorEngine &) override
    {
        if (inDraw)
            throw std::runtime_error("draw");
    }
};

TEST_F(HandlerPipeline, ReferencePointAndMeasuringRestoredWhenAStepThrows)
{
    for (const bool inDraw : {false, true}) {
        TThrowingHandler handler;
        handler.inDraw = inDraw;
        tube.ReferencePoint().SetXYZ(7, 8, 9);
        EXPECT_THROW(handler.RegenerateTube(tube, engine), std::runtime_error);
        ExpectNear(tube.ReferencePoint(), TqzvglVertexObject(7, 8, 9));
        EXPECT_EQ(tube.Measuring(), !inDraw); // a failed measuring pass still ends
        EXPECT_FALSE(engine.SupressOutput());
    }
    // Without a failure the point is put back as well.
    TqzvglTubeDataHandler handler;
    tube.SetReferencePoint(3);
    const TqzvglVertexObject before = tube.ReferencePoint();
    handler.RegenerateTube(tube, engine);
    ExpectNear(tube.ReferencePoint(), before);
}

TEST_F(HandlerPipeline, DatumLines)
{
    // Rows (0,0,0) (100,0,0) (100,50,0), diameter 10.
    const struct {
        int datumRow;
        TqzvglVertexObject datumPoint; // used when datumRow is 0
        double angle, angleAfter;
        TqzvglVertexObject x1, x2, y1, y2;
    } cases[] = {
        // Default: the X line spans the rows' X widened by the diameter, at the datum's Y and Z.
        // Laid out in the tube turned by 180 degrees, the lines run from the largest value down.
        {1, {}, 0, 180, {110, 0, 0}, {-10, 0, 0}, {0, 60, 0}, {0, -10, 0}},
        {3, {}, 0, 180, {110, 50, 0}, {-10, 50, 0}, {100, 60, 0}, {100, -10, 0}},
        // A datum point beyond the rows stretches the line out to it.
        {0, {200, -30, 5}, 0, 180, {210, -30, 5}, {-10, -30, 5}, {200, 60, 5}, {200, -40, 5}},
        // 180 flips to 0: no turn at all.
        {1, {}, 180, 0, {-10, 0, 0}, {110, 0, 0}, {0, -10, 0}, {0, 60, 0}},
        // 90 stays 90: the lines are laid out in the tube turned by -90 and turned back, so the
        // "X" line runs along Y.
        {1, {}, 90, 90, {0, 60, 0}, {0, -10, 0}, {-10, 0, 0}, {110, 0, 0}},
    };
    for (const auto &c : cases) {
        TqzvglTubeDataHandler handler;
        tube.ClearGeometry();
        tube.SetDatumRow(c.datumRow);
        tube.DatumPoint() = c.datumPoint;
        tube.SetDatumAngle(c.angle);
        handler.BuildDatumLines(tube, engine);
        EXPECT_DOUBLE_EQ(tube.DatumAngle(), c.angleAfter);
        TqzvglVertexObjectList &v = tube.Vertices();
        auto near = [](const TqzvglVertexObject &a, const TqzvglVertexObject &b) {
            EXPECT_NEAR(a.X(), b.X(), 1e-9);
            EXPECT_NEAR(a.Y(), b.Y(), 1e-9);
            EXPECT_NEAR(a.Z(), b.Z(), 1e-9);
        };
        near(*v.Objects(tube.DatumLineX().StartIndex()), c.x1);
        near(*v.Objects(tube.DatumLineX().EndIndex()), c.x2);
        near(*v.Objects(tube.DatumLineY().StartIndex()), c.y1);
        near(*v.Objects(tube.DatumLineY().EndIndex()), c.y2);
        // The rows are back where they were.
        near(TqzvglVertexObject(tube.ShapeData().XYZRows().Objects(2)->X(), tube.ShapeData().XYZRows().Objects(2)->Y(),
                                0),
             TqzvglVertexObject(100, 50, 0));
    }
    // Each call turns the angle a into 180 - a.
    TqzvglTubeDataHandler handler;
    tube.SetDatumAngle(30);
    handler.BuildDatumLines(tube, engine);
    EXPECT_DOUBLE_EQ(tube.DatumAngle(), 150);
    handler.BuildDatumLines(tube, engine);
    EXPECT_DOUBLE_EQ(tube.DatumAngle(), 30);
}

TEST_F(HandlerPipeline, RowExtents)
{
    TqzvglViewVolume view;
    TqzvglTubeDataHandler::RowExtents(tube, view);
    EXPECT_EQ(view.XMin(), 0);
    EXPECT_EQ(view.XMax(), 100);
    EXPECT_EQ(view.YMax(), 50);
    EXPECT_EQ(view.ZMin(), 0);
    TqzvglTubeData empty;
    TqzvglTubeDataHandler::RowExtents(empty, view);
    EXPECT_EQ(view.XMin(), 999999);
    EXPECT_EQ(view.ZMax(), -999999);
}

TEST_F(HandlerPipeline, RowsThatAreNotSensibleNumbersBuildNothing)
{
    TqzvglTubeDataHandler handler;
    for (const double bad :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        tube.ShapeData().XYZRows().Objects(1)->SetY(bad);
        handler.RegenerateTube(tube, engine);
        EXPECT_EQ(tube.Vertices().ObjectCount(), 0);
        EXPECT_EQ(tube.ModelMin().X, 999999);
        EXPECT_FALSE(tube.Measuring());
    }
}

TEST_F(HandlerPipeline, AwkwardShapesBuildFinitePointsInEveryMode)
{
    using Rows = std::vector<TqzvglVertexObject>;
    const struct {
        const char *name;
        Rows rows;
        double radius, diameter;
    } cases[] = {
        {"two points", {{0, 0, 0}, {100, 50, 25}}, 0, 10},
        {"repeated points", {{0, 0, 0}, {0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 20, 10},
        {"half turn", {{0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 100, 0}}, 20, 10},
        {"zero radius", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 50}}, 0, 10},
        {"radius beyond the straights", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 10}}, 500, 10},
        {"collinear", {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {150, 0, 0}}, 20, 10},
        {"end-on straight", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {200, 0, 100}}, 20, 10},
        {"no diameter", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 20, 0},
    };
    for (const auto &c : cases) {
        for (const bool square : {false, true}) {
            for (const int mode : {0, 1, 2, 3, 4}) {
                TqzvglTubeData t;
                SetRows(t.ShapeData(), c.rows, c.radius);
                t.ShapeData().SetDiameter(c.diameter);
                t.SetSquareSection(square);
                t.SetRenderMode(mode);
                TqzvglTubeDataHandler handler;
                engine.ClearPrimitives();
                handler.RegenerateTube(t, engine);
                handler.DrawTube(t, engine);
                for (TqzvglVertexObjectList *list : {&t.Vertices(), &t.VertexNormals(), &t.FaceNormals()})
                    for (int i = 0; i < list->ObjectCount(); ++i)
                        ASSERT_TRUE(list->Objects(i)->IsFinite()) << c.name << " " << square << " " << mode;
                for (int i = 0; i < engine.LinePrimitives().ObjectCount(); ++i)
                    ASSERT_TRUE(engine.LinePrimitives().Objects(i)->Start().IsFinite()) << c.name << mode;
                EXPECT_GT(t.Vertices().ObjectCount(), 0) << c.name;
            }
        }
    }
}

TEST(TubeListFacade, OwnsTheGeometryHandlerByDefault)
{
    Tqzvgl3dTubeList list;
    ASSERT_NE(dynamic_cast<TqzvglTubeDataHandler *>(list.TubeHandler()), nullptr);
    list.Tubes().SetObjectCount(1);
    SetRows(list.Tubes().Objects(0)->ShapeData(), {{0, 0, 0}, {10, 0, 0}}, 0);
    list.RotateTube(0, 0, 90, 0, 0, 0, 0);
    EXPECT_NEAR(list.Tubes().Objects(0)->ShapeData().XYZRows().Objects(1)->Y(), -10, 1e-12);
}

} // namespace
} // namespace lumetra
