// A headless engine on a square 800 x 800 canvas whose view shows -10 .. 10 in X and Y, with
// the default layers and line types, drawing into a recording sink.
#pragma once

#include "lumetra/engine/recordingsink.h"
#include "lumetra/engine/vectorengine.h"

#include <gtest/gtest.h>

namespace lumetra::testing {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Layers().BuildDefaultLayers();
        engine.LineTypes().BuildDefaultLinetypes();
        engine.SetRenderSink(&sink);
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetScreenSize(800, 800);
        engine.SetViewportAspect(0, 0, 800, 800);
        ShowBox(-10, -10, 10, 10);
    }
    void ShowBox(double x1, double y1, double x2, double y2)
    {
        SetViewFromCorners(engine.CurrentView(), x1, y1, x2, y2);
        engine.SetView(engine.CurrentView());
    }
    // One entity of the kind with the vertices (and normals when given).
    void Entity(TqzvglEntityKind kind, std::initializer_list<TqzvglVertexObject> vertices,
                std::initializer_list<TqzvglVertexObject> normals = {}, int lineType = -1)
    {
        TqzvglEntityAttrib attrib;
        attrib.SetColor(1);
        attrib.SetLineType(lineType);
        engine.BeginEntity(attrib, kind);
        for (const auto &v : vertices)
            engine.AddVertex(v);
        for (const auto &n : normals)
            engine.AddNormal(n);
        engine.EndEntity();
    }
    int Lines() const { return engine.LinePrimitives().ObjectCount(); }
    int Triangles() const { return engine.TrianglePrimitives().ObjectCount(); }
    int Points() const { return engine.PointPrimitives().ObjectCount(); }

    TqzvglVectorEngine engine;
    TqzvglRecordingSink sink;
};

inline void ExpectNear(const TqzvglVertexObject &a, const TqzvglVertexObject &b, double tol = 1e-4)
{
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

} // namespace lumetra::testing
