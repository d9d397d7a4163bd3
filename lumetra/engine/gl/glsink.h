// The render sink that makes the OpenGL 1.1 calls. The engine sets state (view, viewport, lights,
// material, shade model) whenever its callers work, but GL may only be called inside the canvas's
// paint: the sink keeps every state it is given and makes the GL calls only within a frame, where
// it first applies all of it again. Drawing outside a frame is dropped.
//
// Viewports arrive in logical pixels and go to GL in device pixels. Frames are cleared with alpha
// 1, so a grabbed frame is never transparent. Materials already in force are not sent again; that
// cache, like the shade model, is reset at the start of every frame.
#pragma once

#include "lumetra/engine/gl/glyphlists.h"
#include "lumetra/engine/rendersink.h"

#include <array>
#include <functional>

namespace lumetra {

class TqzvglGlyphSource;

class TqzvglGLSink final : public TqzvglRenderSink {
public:
    TqzvglGLSink();

    // Called by the canvas on its current context: the frame starts (all kept state is applied)
    // and ends. ratio is the device pixels per logical pixel.
    void BeginFrame(double ratio);
    void EndFrame();
    bool InFrame() const { return F_InFrame; }
    // Asked for when a frame is to be shown outside one (the canvas schedules a paint).
    std::function<void()> OnPresent;

    // The glyph display lists of the canvas's context; glyph outlines come from the source (not
    // owned; null: texts draw nothing).
    TqzvglGlyphListCache &GlyphLists() { return F_GlyphLists; }
    void SetGlyphSource(TqzvglGlyphSource *source) { F_GlyphSource = source; }
    TqzvglGlyphSource *GlyphSource() const { return F_GlyphSource; }

    // The state as kept (for tests).
    const TqzvglOrthoBox &Projection() const { return F_Projection; }
    const std::array<int, 4> &Viewport() const { return F_Viewport; }
    TqzvglShadeModel ShadeModel() const { return F_ShadeModel; }
    // glMaterial calls made in the running or last frame.
    int MaterialCalls() const { return F_MaterialCalls; }

    void MakeCurrent() override {}
    void ClearBuffers(float red, float green, float blue, float alpha) override;
    void Finish() override;
    void SwapBuffers() override;
    void SetDrawBuffer(TqzvglDrawBuffer) override {}
    void SetDepthTest(bool on) override;
    void SetProjection(const TqzvglOrthoBox &box) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetLighting(bool on) override;
    void SetLight(int light, const TqzvglLightColors &colors) override;
    void EnableLight(int light, bool on) override;
    void SetMaterial(const TqzvglLightDefine &material) override;
    void SetShadeModel(TqzvglShadeModel model) override;
    void EnableStipple(TqzvglStipple kind, bool on) override;
    void SetLineStipple(int factor, std::uint16_t pattern) override;
    void SetPolygonStipple(const TqzvglPolygonStippleMask &mask) override;
    void Begin(TqzvglPrimitiveMode mode) override;
    void End() override;
    void Vertex(const TqzvglVertexObject &v) override;
    void Normal(const TqzvglVertexObject &n) override;
    void Text(const TqzvglTextPrimative &text, const TqzvglTTFData &glyphs) override;

private:
    void ApplyProjection() const;
    void ApplyViewport() const;
    void ApplyLight(int light) const;
    void ApplyMaterial();

    bool F_InFrame = false;
    bool F_InBegin = false;
    double F_Ratio = 1.0;
    TqzvglOrthoBox F_Projection;
    std::array<int, 4> F_Viewport{0, 0, 1, 1};
    bool F_DepthTest = true;
    bool F_Lighting = true;
    std::array<TqzvglLightColors, 2> F_Lights{};
    std::array<bool, 2> F_LightOn{};
    TqzvglLightDefine F_Material;
    bool F_MaterialApplied = false;
    int F_MaterialCalls = 0;
    TqzvglShadeModel F_ShadeModel = TqzvglShadeModel::Smooth;
    int F_LineStippleFactor = 1;
    std::uint16_t F_LineStipplePattern = 0xFFFF;
    TqzvglPolygonStippleMask F_PolygonStipple{};
    TqzvglGlyphListCache F_GlyphLists;
    TqzvglGlyphSource *F_GlyphSource = nullptr;
};

} // namespace lumetra
