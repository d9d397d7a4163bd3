// One full rebuild of a shaded 100-bend tube as the viewer makes it: hand-over points into the
// XYZ rows, the bender calculation, the regeneration (centreline, rings, faces, normals, datum
// lines and the measuring pass) and the draw that records the engine's primitives.
#include "lumetra/engine/nullsink.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubehandler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace lumetra;

constexpr int kBends = 100;

// Straights of 150 with bends of 40 to 110 degrees turning about the tube in 3D.
std::vector<TqzvglVertexObject> Points()
{
    std::vector<TqzvglVertexObject> points;
    TqzvglVertexObject p(0, 0, 0);
    for (int i = 0; i < kBends + 2; ++i) {
        points.push_back(p);
        const double a = i * 1.3, b = std::sin(i * 0.7) * 0.9;
        p = p + TqzvglVertexObject(std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)) * 150.0;
    }
    return points;
}

// The viewer's layers and visible slots (slot, layer id, enabled).
void AssignLayers(TqzvglTubeData &tube)
{
    const int layers[kTubeAttribCount] = {-18, -21, -29, -28, -1,  -1,  -43, -44, -61, -62, -60, -63, -22, -24, -23,
                                          -25, -26, -30, -35, -27, -34, -33, -32, -31, -39, -40, -42, -41, -1};
    for (int i = 0; i < kTubeAttribCount; ++i) {
        tube.Attribs(i).SetLayer(layers[i]);
        tube.Attribs(i).SetEnabled(true);
    }
    for (const int off : {7, 8, 9, 10, 11, 13, 19, 25, 26, 27})
        tube.Attribs(off).SetEnabled(false);
}

// The engine and tube the viewer keeps: its layers, slots and settings.
struct TViewerScene {
    TqzvglVectorEngine engine;
    TqzvglNullSink sink;
    TqzvglTubeIdentifyData identify;
    Tqzvgl3dTubeList list;
    std::vector<TqzvglVertexObject> points = Points();

    TViewerScene()
    {
        engine.Layers().BuildDefaultLayers();
        engine.LineTypes().BuildDefaultLinetypes();
        engine.SetRenderSink(&sink);
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetViewportAspect(0, 0, 900, 1400);
        engine.SetDisableCulling(true);
        engine.SetData(&identify);
        list.Tubes().SetObjectCount(1);
        AssignLayers(Tube());
        Tube().SetRenderShadedSmooth();
        Tube().SetShadedArcStep(5);
        Tube().ShapeData().SetDiameter(25);
        // Shown once and zoomed to it, as the viewer does: circles take their point count from
        // the view.
        Load();
        Regenerate();
        list.DrawTube(0, engine);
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
            row->SetRadius(i == 0 || i == kBends + 1 ? 0 : 40);
        }
        shape.LoadXYZRows();
        shape.Calculate();
        shape.StoreBenderRows();
    }
    void Regenerate()
    {
        engine.ClearPrimitives();
        engine.EntityHandles().Clear();
        list.RegenerateTube(0, engine);
    }
    void Counters(benchmark::State &state)
    {
        state.counters["vertices"] = Tube().Vertices().ObjectCount();
        state.counters["triangles"] = engine.TrianglePrimitives().ObjectCount();
        state.counters["lines"] = engine.LinePrimitives().ObjectCount();
    }
};

// Everything the user waits for when the tube is rebuilt.
void BM_RebuildShadedTube(benchmark::State &state)
{
    TViewerScene scene;
    for (auto _ : state) {
        scene.Load();
        scene.Regenerate();
        scene.list.DrawTube(0, scene.engine);
    }
    scene.Counters(state);
}
BENCHMARK(BM_RebuildShadedTube)->Unit(benchmark::kMillisecond);

// Its two shares: the regeneration (build and measuring pass) and the draw into the primitives.
void BM_RegenerateShadedTube(benchmark::State &state)
{
    TViewerScene scene;
    for (auto _ : state)
        scene.Regenerate();
    scene.Counters(state);
}
BENCHMARK(BM_RegenerateShadedTube)->Unit(benchmark::kMillisecond);

void BM_DrawShadedTube(benchmark::State &state)
{
    TViewerScene scene;
    for (auto _ : state) {
        scene.engine.ClearPrimitives();
        scene.list.DrawTube(0, scene.engine);
    }
    scene.Counters(state);
}
BENCHMARK(BM_DrawShadedTube)->Unit(benchmark::kMillisecond);

} // namespace
