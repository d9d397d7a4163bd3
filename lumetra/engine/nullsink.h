// A render sink that draws nothing and only counts what a redraw sends: the engine's sink while
// no canvas is attached, outside screen output, and in measurements and benchmarks.
#pragma once

#include "lumetra/engine/rendersink.h"

namespace lumetra {

// Every state and drawing call does nothing; only Begin, Vertex and Text add to counters. The
// counts therefore show how many batches, vertices and texts were sent. The sink never resets them
// itself, so call ResetCounts before a run that is to be measured.
class TqzvglNullSink final : public TqzvglRenderSink {
public:
    long long Vertices() const { return F_Vertices; }
    long long Batches() const { return F_Batches; }
    long long Texts() const { return F_Texts; }
    void ResetCounts() { F_Vertices = F_Batches = F_Texts = 0; }

    void MakeCurrent() override {}
    void ClearBuffers(float, float, float, float) override {}
    void Finish() override {}
    void SwapBuffers() override {}
    void SetDrawBuffer(TqzvglDrawBuffer) override {}
    void SetDepthTest(bool) override {}
    void SetProjection(const TqzvglOrthoBox &) override {}
    void SetViewport(int, int, int, int) override {}
    void SetLighting(bool) override {}
    void SetLight(int, const TqzvglLightColors &) override {}
    void EnableLight(int, bool) override {}
    void SetMaterial(const TqzvglLightDefine &) override {}
    void SetShadeModel(TqzvglShadeModel) override {}
    void EnableStipple(TqzvglStipple, bool) override {}
    void SetLineStipple(int, std::uint16_t) override {}
    void SetPolygonStipple(const TqzvglPolygonStippleMask &) override {}
    // One batch per Begin, whatever the primitive mode or the number of vertices sent before End.
    void Begin(TqzvglPrimitiveMode) override { ++F_Batches; }
    void End() override {}
    // Only vertices count; normals sent through Normal are not included.
    void Vertex(const TqzvglVertexObject &) override { ++F_Vertices; }
    void Normal(const TqzvglVertexObject &) override {}
    void Text(const TqzvglTextPrimative &, const TqzvglTTFData &) override { ++F_Texts; }

private:
    long long F_Vertices = 0;
    long long F_Batches = 0;
    long long F_Texts = 0;
};

} // namespace lumetra
