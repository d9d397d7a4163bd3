// One redraw of the canvas as the user waits for it: the engine replays the shaded tube scene
// (50,000 lit triangles and 5,000 lines) into the GL sink inside the widget's paint, finished on
// the GL side. The frame is read back to run the paint at once; the read-back alone is measured
// beside it. ...FacePerEntity: the scene drawn with every triangle an entity of its own.
// Needs a display: run it under xvfb-run -a -s "-screen 0 1600x1200x24".
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/engine/vectorengine.h"
#include "tubescene.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace lumetra;

// The canvas with the tube scene, shown and painted once; null when no GL canvas can be had.
struct TScene {
    TqzvglVectorEngine Engine;
    TqzvglViewer Viewer;

    bool Show(bool cullingDisabled, bool entityPerFace = false)
    {
        Engine.Layers().BuildDefaultLayers();
        Engine.LineTypes().BuildDefaultLinetypes();
        Engine.SetOutputMode(TqzvglOutputMode::Screen);
        Engine.SetCanvasControl(&Viewer);
        Engine.Loaded();
        Viewer.resize(1400, 900);
        Viewer.show();
        if (!QTest::qWaitForWindowExposed(&Viewer))
            return false;
        benchscene::BuildTube(Engine, benchscene::kRings, benchscene::kOutlineLines, entityPerFace);
        Engine.SetDisableCulling(cullingDisabled);
        Engine.ZoomExtents();
        Engine.Redraw(true);
        return !Viewer.grabFramebuffer().isNull() && !Viewer.GLFailed();
    }
};

// A full redraw, read back: grabFramebuffer runs the paint the redraw asked for (replay, GL
// drawing, glFinish) and then copies the frame out.
void GLRedrawShadedTube(benchmark::State &state, bool entityPerFace)
{
    TScene scene;
    if (!scene.Show(state.range(0) != 0, entityPerFace)) {
        state.SkipWithError("no GL canvas could be shown");
        return;
    }
    const int before = scene.Viewer.FramesDrawn();
    for (auto _ : state) {
        scene.Engine.Redraw(true);
        benchmark::DoNotOptimize(scene.Viewer.grabFramebuffer());
    }
    state.counters["triangles"] = scene.Engine.TrianglesDrawn();
    state.counters["lines"] = scene.Engine.LinesDrawn();
    state.counters["frames_per_iteration"] =
        static_cast<double>(scene.Viewer.FramesDrawn() - before) / static_cast<double>(state.iterations());
}
void BM_GLRedrawShadedTube(benchmark::State &state) { GLRedrawShadedTube(state, false); }
void BM_GLRedrawShadedTubeFacePerEntity(benchmark::State &state) { GLRedrawShadedTube(state, true); }
BENCHMARK(BM_GLRedrawShadedTube)->Arg(0)->Arg(1)->ArgName("culling_disabled")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLRedrawShadedTubeFacePerEntity)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("culling_disabled")
    ->Unit(benchmark::kMillisecond);

// The read-back alone (no redraw asked for: the paint keeps the frame), to take off the above.
void BM_GLReadBackOnly(benchmark::State &state)
{
    TScene scene;
    if (!scene.Show(false)) {
        state.SkipWithError("no GL canvas could be shown");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Viewer.grabFramebuffer());
}
BENCHMARK(BM_GLReadBackOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "bench_glredraw: no display (run it under xvfb-run)\n");
        return 0;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
