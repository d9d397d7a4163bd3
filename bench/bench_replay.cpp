// The redraw of a shaded 100-bend tube: building its retained primitives (about 50,000
// triangles with normals and 5,000 lines) through the entity protocol, and replaying them into
// the null sink, which is the engine's whole share of a GL frame.
#include "lumetra/engine/nullsink.h"
#include "lumetra/engine/vectorengine.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace lumetra;

constexpr int kRings = 1250;      // rings along the tube
constexpr int kSides = 20;        // points round each ring: 2 triangles per side and ring
constexpr int kOutlineLines = 5000;

// A tube wound along a helix, drawn as the viewer draws one: one face entity per ring band with
// a normal per vertex, then the outlines as line entities.
void BuildTube(TqzvglVectorEngine &engine)
{
    engine.ClearPrimitives();
    engine.SetDisableCulling(true);
    TqzvglEntityAttrib face;
    face.SetColor(5);
    auto ringPoint = [](int ring, int side, double radius) {
        const double t = ring * 0.02;
        const double a = side * 2 * M_PI / kSides;
        const TqzvglVertexObject centre(200 * std::cos(t), 200 * std::sin(t), 3 * ring * 0.1);
        const TqzvglVertexObject normal(std::cos(a) * std::cos(t), std::cos(a) * std::sin(t), std::sin(a));
        return std::pair{centre + normal * radius, normal};
    };
    for (int ring = 0; ring < kRings; ++ring) {
        engine.SetLightingIndex(kLightingShaded);
        engine.ApplyEntityColor(face, true);
        engine.BeginEntity(face, TqzvglEntityKind::ekTriangles);
        for (int side = 0; side < kSides; ++side) {
            const auto a = ringPoint(ring, side, 10), b = ringPoint(ring, side + 1, 10);
            const auto c = ringPoint(ring + 1, side, 10), d = ringPoint(ring + 1, side + 1, 10);
            for (const auto &p : {a, b, d, a, d, c}) {
                engine.AddVertex(p.first);
                engine.AddNormal(p.second);
            }
        }
        engine.EndEntity();
    }
    TqzvglEntityAttrib outline;
    outline.SetColor(7);
    engine.BeginEntity(outline, TqzvglEntityKind::ekLines);
    for (int i = 0; i < kOutlineLines; ++i) {
        engine.AddVertex(ringPoint(i / 4, (i % 4) * 5, 10.01).first);
        engine.AddVertex(ringPoint(i / 4 + 1, (i % 4) * 5, 10.01).first);
    }
    engine.EndEntity();
}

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
