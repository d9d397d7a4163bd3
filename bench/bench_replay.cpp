// The redraw of a shaded 100-bend tube: building its retained primitives (about 50,000
// triangles with normals and 5,000 lines) through the entity protocol, and replaying them into
// the null sink, which is the engine's whole share of a GL frame.
#include "lumetra/engine/nullsink.h"
#include "lumetra/engine/vectorengine.h"
#include "tubescene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lumetra;
using benchscene::BuildTube;

void Setup(TqzvglVectorEngine &engine, TqzvglNullSink &sink)
{
    engine.Layers().BuildDefaultLayers();
    engine.LineTypes().BuildDefaultLinetypes();
    engine.SetRenderSink(&sink);
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    engine.SetViewportAspect(0, 0, 900, 1400);
    BuildTube(engine);
    engine.ZoomExtents();
}

void BM_BuildShadedTube(benchmark::State &state)
{
    TqzvglVectorEngine engine;
    TqzvglNullSink sink;
    Setup(engine, sink);
    for (auto _ : state)
        BuildTube(engine);
    state.counters["triangles"] = engine.TrianglePrimitives().ObjectCount();
    state.counters["lines"] = engine.LinePrimitives().ObjectCount();
}
BENCHMARK(BM_BuildShadedTube)->Unit(benchmark::kMillisecond);

void BM_ReplayShadedTube(benchmark::State &state)
{
    TqzvglVectorEngine engine;
    TqzvglNullSink sink;
    Setup(engine, sink);
    engine.SetDisableCulling(state.range(0) != 0);
    for (auto _ : state)
        engine.Redraw(true);
    state.counters["triangles"] = engine.TrianglesDrawn();
    state.counters["lines"] = engine.LinesDrawn();
}
BENCHMARK(BM_ReplayShadedTube)->Arg(0)->Arg(1)->ArgName("culling_disabled")->Unit(benchmark::kMillisecond);

} // namespace
