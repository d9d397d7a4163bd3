// The tube build as the viewer makes it, against a yardstick of plain arrays (plaintube.h) that
// computes the same rings, faces, normals and line records. A shaded tube with the viewer's
// settings (layers, 12 facets, an arc step of 5): hand-over points into the XYZ rows, the bender
// calculation, the regeneration (centreline, rings, faces, normals, datum lines and the measuring
// pass) and the draw that records the engine's primitives.
//
// - FirstBuild: a fresh engine and tube, as at every start of the viewer (its view is a new
//   engine's: circles get the most points); FirstBuildInView: the same in the view a rebuild has.
// - Rebuild: again in the same engine, as every reload and every change; by bend count, with the
//   time per bend.
// - Regenerate and Draw: its two shares.
// - RotateStep: one step of a held rotate button before its frame: turn, rebuild, and (second
//   argument 1) the zoom to the tube; Replay: the frame's replay into a sink that draws nothing.
// The Plain... benchmarks run the yardstick on the same points; the ...FacePerEntity ones draw
// every lit face as an entity of its own (tests/lumetra/tube/faceentities.h) where the viewer
// gathers a marker's faces into one, with the entities begun by one draw as a counter.
#include "lumetra/engine/nullsink.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubehandler.h"
#include "lumetra/ui/handoverload.h"
#include "tests/lumetra/tube/faceentities.h"

#include "plaintube.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace lumetra;

constexpr double kDiameter = 25;
constexpr double kRadius = 40;

// Straights of 150 with bends of 40 to 110 degrees turning about the tube in 3D.
std::vector<TqzvglVertexObject> Points(int bends)
{
    std::vector<TqzvglVertexObject> points;
    TqzvglVertexObject p(0, 0, 0);
    for (int i = 0; i < bends + 2; ++i) {
        points.push_back(p);
        const double a = i * 1.3, b = std::sin(i * 0.7) * 0.9;
        p = p + TqzvglVertexObject(std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)) * 150.0;
    }
    return points;
}

// The engine and tube the viewer keeps: its layers, slots, display mode and settings.
struct TViewerScene {
    TqzvglVectorEngine engine;
    TqzvglNullSink sink;
    TqzvglTubeIdentifyData identify;
    Tqzvgl3dTubeList list;
    std::vector<TqzvglVertexObject> points;

    // Warm: shown once and zoomed to it, as the viewer does, so that circles take their point
    // count from that view. Otherwise a fresh engine, as at the viewer's start.
    TViewerScene(int bends, bool warm, bool entityPerFace = false) : points(Points(bends))
    {
        if (entityPerFace)
            list.SetTubeHandler(std::make_unique<lumetra::testing::TOneEntityPerFaceHandler>());
        engine.Layers().BuildDefaultLayers();
        engine.LineTypes().BuildDefaultLinetypes();
        engine.SetRenderSink(&sink);
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetViewportAspect(0, 0, 900, 1400);
        engine.SetDisableCulling(true);
        engine.SetData(&identify);
        list.Tubes().SetObjectCount(1);
        AssignTubeLayers(Tube());
        ApplyDisplayModeFlags(0, Tube(), engine.Layers());
        Tube().ShapeData().SetDiameter(kDiameter);
        Tube().SetShadedArcStep(5);
        if (!warm)
            return;
        // Looking at the rows' box already, so the first build is not laid out for the fresh view.
        TqzvglViewVolume &view = engine.CurrentView();
        view.SetXMin(1e300), view.SetYMin(1e300), view.SetZMin(1e300);
        view.SetXMax(-1e300), view.SetYMax(-1e300), view.SetZMax(-1e300);
        for (const TqzvglVertexObject &p : points) {
            view.SetXMin(std::min(view.XMin(), p.X())), view.SetXMax(std::max(view.XMax(), p.X()));
            view.SetYMin(std::min(view.YMin(), p.Y())), view.SetYMax(std::max(view.YMax(), p.Y()));
            view.SetZMin(std::min(view.ZMin(), p.Z())), view.SetZMax(std::max(view.ZMax(), p.Z()));
        }
        engine.SetView(view);
        Rebuild();
        engine.ZoomExtents();
        engine.SetDisableCulling(true);
    }
    TqzvglTubeData &Tube() { return *list.Tubes().Objects(0); }

    // Hand-over points to bender rows.
    void Load()
    {
        TqzvglTubeShapeData &shape = Tube().ShapeData();
        shape.XYZRows().SetObjectCount(static_cast<int>(points.size()));
        for (int i = 0; i < shape.XYZRows().ObjectCount(); ++i) {
            TqzvglXYZDataRow *row = shape.XYZRows().Objects(i);
            const TqzvglVertexObject &p = points[static_cast<size_t>(i)];
            row->SetX(p.X());
            row->SetY(p.Y());
            row->SetZ(p.Z());
            row->SetRadius(i == 0 || i + 1 == static_cast<int>(points.size()) ? 0 : kRadius);
        }
        shape.LoadXYZRows();
        shape.Calculate();
        shape.StoreBenderRows();
    }
    // The viewer's regeneration: primitives cleared, 12 facets, built and drawn.
    void Regenerate()
    {
        engine.ClearPrimitives();
        Tube().SetFacets(12);
        Tube().SetShadedFacets(12);
        list.RegenerateTube(0, engine);
    }
    void Draw() { list.DrawTube(0, engine); }
    void Rebuild()
    {
        Load();
        Regenerate();
        Draw();
    }
    void Counters(benchmark::State &state)
    {
        state.counters["vertices"] = Tube().Vertices().ObjectCount();
        state.counters["triangles"] = engine.TrianglePrimitives().ObjectCount();
        state.counters["lines"] = engine.LinePrimitives().ObjectCount();
        const int before = engine.EntityCount();
        engine.ClearPrimitives();
        Draw();
        state.counters["entities"] = engine.EntityCount() - before;
    }
};

void PerBend(benchmark::State &state, int bends)
{
    state.counters["per_bend"] =
        benchmark::Counter(bends, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A fresh engine and tube; Warmed gives the fresh engine the view a rebuild has (the same
// primitives as a rebuild), else it has the view of a new engine, as at the viewer's start.
void FirstBuild(benchmark::State &state, bool inView)
{
    const int bends = static_cast<int>(state.range(0));
    std::unique_ptr<TViewerScene> shown;
    if (inView)
        shown = std::make_unique<TViewerScene>(bends, true);
    std::unique_ptr<TViewerScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene = std::make_unique<TViewerScene>(bends, false);
        if (shown) {
            scene->engine.CurrentView().AssignFrom(shown->engine.CurrentView());
            scene->engine.SetView(scene->engine.CurrentView());
        }
        state.ResumeTiming();
        scene->Rebuild();
    }
    scene->Counters(state);
}
void BM_FirstBuild(benchmark::State &state) { FirstBuild(state, false); }
void BM_FirstBuildInView(benchmark::State &state) { FirstBuild(state, true); }
BENCHMARK(BM_FirstBuild)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstBuildInView)->Arg(100)->Unit(benchmark::kMillisecond);

void RebuildShadedTube(benchmark::State &state, bool entityPerFace)
{
    const int bends = static_cast<int>(state.range(0));
    TViewerScene scene(bends, true, entityPerFace);
    for (auto _ : state)
        scene.Rebuild();
    scene.Counters(state);
    PerBend(state, bends);
}
void BM_RebuildShadedTube(benchmark::State &state) { RebuildShadedTube(state, false); }
void BM_RebuildShadedTubeFacePerEntity(benchmark::State &state) { RebuildShadedTube(state, true); }
BENCHMARK(BM_RebuildShadedTube)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildShadedTubeFacePerEntity)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void RegenerateShadedTube(benchmark::State &state, bool entityPerFace)
{
    TViewerScene scene(static_cast<int>(state.range(0)), true, entityPerFace);
    for (auto _ : state)
        scene.Regenerate();
    scene.Counters(state);
}
void BM_RegenerateShadedTube(benchmark::State &state) { RegenerateShadedTube(state, false); }
void BM_RegenerateShadedTubeFacePerEntity(benchmark::State &state) { RegenerateShadedTube(state, true); }
BENCHMARK(BM_RegenerateShadedTube)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegenerateShadedTubeFacePerEntity)->Arg(100)->Unit(benchmark::kMillisecond);

void DrawShadedTube(benchmark::State &state, bool entityPerFace)
{
    TViewerScene scene(static_cast<int>(state.range(0)), true, entityPerFace);
    for (auto _ : state) {
        scene.engine.ClearPrimitives();
        scene.Draw();
    }
    scene.Counters(state);
}
void BM_DrawShadedTube(benchmark::State &state) { DrawShadedTube(state, false); }
void BM_DrawShadedTubeFacePerEntity(benchmark::State &state) { DrawShadedTube(state, true); }
BENCHMARK(BM_DrawShadedTube)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawShadedTubeFacePerEntity)->Arg(100)->Unit(benchmark::kMillisecond);

// A held rotate button's step before its frame: the turn about the last bend, the rebuild and
// the recording of the primitives; with a second argument of 1 also the zoom to the tube (which
// measures the primitives by a replay), as the viewer makes it with Auto Zoom on.
void BM_RotateStep(benchmark::State &state)
{
    TViewerScene scene(static_cast<int>(state.range(0)), true);
    const bool zoom = state.range(1) != 0;
    const int pivot = static_cast<int>(scene.points.size()) - 2;
    for (auto _ : state) {
        const TqzvglXYZDataRow *row = scene.Tube().ShapeData().XYZRows().Objects(pivot);
        scene.list.RotateTube(0, 0, 0, -1, row->X(), row->Y(), row->Z());
        scene.Regenerate();
        scene.Draw();
        if (zoom) {
            scene.engine.SetDisableCulling(true);
            scene.engine.ZoomExtents();
        }
    }
    scene.Counters(state);
}
BENCHMARK(BM_RotateStep)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

// The frame's replay of the primitives into a render sink that draws nothing.
void Replay(benchmark::State &state, bool entityPerFace)
{
    TViewerScene scene(static_cast<int>(state.range(0)), true, entityPerFace);
    for (auto _ : state)
        scene.engine.Redraw(true);
    scene.Counters(state);
}
void BM_Replay(benchmark::State &state) { Replay(state, false); }
void BM_ReplayFacePerEntity(benchmark::State &state) { Replay(state, true); }
BENCHMARK(BM_Replay)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayFacePerEntity)->Arg(50)->Unit(benchmark::kMillisecond);

// ---- the yardstick ----

struct TPlainScene {
    std::vector<plaintube::V3> rows;
    std::vector<double> radii;
    plaintube::Settings settings;

    // Circles take the point counts the viewer's engine gives them in its view (fresh or warm).
    TPlainScene(int bends, bool warm)
    {
        for (const TqzvglVertexObject &p : Points(bends)) {
            rows.push_back({p.X(), p.Y(), p.Z()});
            radii.push_back(rows.size() == 1 || static_cast<int>(rows.size()) == bends + 2 ? 0 : kRadius);
        }
        TViewerScene viewer(bends, warm);
        settings.diameter = kDiameter;
        settings.arcCirclePoints = viewer.engine.ArcSegmentCount(kRadius);
        settings.profileCirclePoints = viewer.engine.ArcSegmentCount(kDiameter / 2);
    }
    void Rebuild(plaintube::Tube &tube) const
    {
        tube.Regenerate(rows, radii, settings);
        tube.Draw(rows, settings);
    }
};

void PlainCounters(benchmark::State &state, const plaintube::Tube &tube)
{
    state.counters["vertices"] = static_cast<double>(tube.vertices.size());
    state.counters["triangles"] = static_cast<double>(tube.triangles.size());
    state.counters["lines"] = static_cast<double>(tube.lines.size());
}

void PlainFirstBuild(benchmark::State &state, bool inView)
{
    const TPlainScene scene(static_cast<int>(state.range(0)), inView);
    std::unique_ptr<plaintube::Tube> tube;
    for (auto _ : state) {
        state.PauseTiming();
        tube = std::make_unique<plaintube::Tube>();
        state.ResumeTiming();
        scene.Rebuild(*tube);
    }
    PlainCounters(state, *tube);
}
void BM_PlainFirstBuild(benchmark::State &state) { PlainFirstBuild(state, false); }
void BM_PlainFirstBuildInView(benchmark::State &state) { PlainFirstBuild(state, true); }
BENCHMARK(BM_PlainFirstBuild)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFirstBuildInView)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlainRebuild(benchmark::State &state)
{
    const int bends = static_cast<int>(state.range(0));
    const TPlainScene scene(bends, true);
    plaintube::Tube tube;
    scene.Rebuild(tube);
    for (auto _ : state)
        scene.Rebuild(tube);
    PlainCounters(state, tube);
    PerBend(state, bends);
}
BENCHMARK(BM_PlainRebuild)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_PlainRegenerate(benchmark::State &state)
{
    const TPlainScene scene(static_cast<int>(state.range(0)), true);
    plaintube::Tube tube;
    scene.Rebuild(tube);
    for (auto _ : state)
        tube.Regenerate(scene.rows, scene.radii, scene.settings);
    PlainCounters(state, tube);
}
BENCHMARK(BM_PlainRegenerate)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlainDraw(benchmark::State &state)
{
    const TPlainScene scene(static_cast<int>(state.range(0)), true);
    plaintube::Tube tube;
    scene.Rebuild(tube);
    for (auto _ : state)
        tube.Draw(scene.rows, scene.settings);
    PlainCounters(state, tube);
}
BENCHMARK(BM_PlainDraw)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
