// The scene the engine benchmarks and the canvas demo draw: a shaded tube wound along a helix,
// drawn as the viewer draws one (one face entity per ring band with a normal per vertex, then the
// outlines as line entities). 1250 rings of 20 sides make 50,000 triangles and 5,000 lines.
// With entityPerFace every triangle is an entity of its own instead: the same primitives.
#pragma once

#include "lumetra/engine/vectorengine.h"

#include <array>
#include <cmath>
#include <utility>

namespace benchscene {

using namespace lumetra;

inline constexpr int kRings = 1250;      // rings along the tube
inline constexpr int kSides = 20;        // points round each ring: 2 triangles per side and ring
inline constexpr int kOutlineLines = 5000;

inline void BuildTube(TqzvglVectorEngine &engine, int rings = kRings, int outlineLines = kOutlineLines,
                      bool entityPerFace = false)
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
    const auto begin = [&] {
        engine.SetLightingIndex(kLightingShaded);
        engine.ApplyEntityColor(face, true);
        engine.BeginEntity(face, TqzvglEntityKind::ekTriangles);
    };
    for (int ring = 0; ring < rings; ++ring) {
        if (!entityPerFace)
            begin();
        for (int side = 0; side < kSides; ++side) {
            const auto a = ringPoint(ring, side, 10), b = ringPoint(ring, side + 1, 10);
            const auto c = ringPoint(ring + 1, side, 10), d = ringPoint(ring + 1, side + 1, 10);
            for (const auto &triangle : {std::array{a, b, d}, std::array{a, d, c}}) {
                if (entityPerFace)
                    begin();
                for (const auto &p : triangle) {
                    engine.AddVertex(p.first);
                    engine.AddNormal(p.second);
                }
                if (entityPerFace)
                    engine.EndEntity();
            }
        }
        if (!entityPerFace)
            engine.EndEntity();
    }
    TqzvglEntityAttrib outline;
    outline.SetColor(7);
    engine.SetLightingIndex(kLightingFlat);
    engine.BeginEntity(outline, TqzvglEntityKind::ekLines);
    for (int i = 0; i < outlineLines; ++i) {
        engine.AddVertex(ringPoint(i / 4, (i % 4) * 5, 10.01).first);
        engine.AddVertex(ringPoint(i / 4 + 1, (i % 4) * 5, 10.01).first);
    }
    engine.EndEntity();
}

} // namespace benchscene
