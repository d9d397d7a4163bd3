// What a redraw drives: the calls the engine makes towards OpenGL 1.1, one virtual per call. The
// engine holds no GL state of its own; lights, materials, shade model, stipples, projection and
// viewport all arrive here, so a GL sink made inside the canvas's paint can replay a frame on a
// current context, a recording sink can serve tests and a null sink can count.
#pragma once

#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/vertex.h"

#include <array>
#include <cstdint>

namespace lumetra {

class TqzvglTextPrimative;
class TqzvglTTFData;

enum class TqzvglPrimitiveMode { Lines, Triangles, Points };
enum class TqzvglDrawBuffer { Front, Back };
enum class TqzvglShadeModel { Smooth, Flat };
enum class TqzvglStipple { Line, Polygon };

// The orthographic box of glOrtho.
struct TqzvglOrthoBox {
    double Left = -1, Right = 1, Bottom = -1, Top = 1, Near = -1, Far = 1;
};

// Ambient, specular and diffuse of one light.
struct TqzvglLightColors {
    TqzvglColor4 Ambient{0, 0, 0, 1};
    TqzvglColor4 Specular{0, 0, 0, 1};
    TqzvglColor4 Diffuse{0, 0, 0, 1};
};

using TqzvglPolygonStippleMask = std::array<std::uint8_t, 128>;

class TqzvglRenderSink {
public:
    virtual ~TqzvglRenderSink() = default;

    // Context and frame.
    virtual void MakeCurrent() = 0;
    virtual void ClearBuffers(float red, float green, float blue, float alpha) = 0;
    virtual void Finish() = 0;
    virtual void SwapBuffers() = 0;
    virtual void SetDrawBuffer(TqzvglDrawBuffer buffer) = 0;
    virtual void SetDepthTest(bool on) = 0;

    // Projection matrix := glOrtho(box) on identity, model-view := identity.
    virtual void SetProjection(const TqzvglOrthoBox &box) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;

    // Lighting on and lights 0 and 1 defined; a light is switched on or off.
    virtual void SetLighting(bool on) = 0;
    virtual void SetLight(int light, const TqzvglLightColors &colors) = 0;
    virtual void EnableLight(int light, bool on) = 0;
    // Front-face ambient, specular and diffuse, shininess 128.
    virtual void SetMaterial(const TqzvglLightDefine &material) = 0;
    virtual void SetShadeModel(TqzvglShadeModel model) = 0;

    virtual void EnableStipple(TqzvglStipple kind, bool on) = 0;
    virtual void SetLineStipple(int factor, std::uint16_t pattern) = 0;
    virtual void SetPolygonStipple(const TqzvglPolygonStippleMask &mask) = 0;

    // glBegin / glEnd and what goes between them.
    virtual void Begin(TqzvglPrimitiveMode mode) = 0;
    virtual void End() = 0;
    virtual void Vertex(const TqzvglVertexObject &v) = 0;
    virtual void Normal(const TqzvglVertexObject &n) = 0;

    // A text primitive through the glyph set chosen for it.
    virtual void Text(const TqzvglTextPrimative &text, const TqzvglTTFData &glyphs) = 0;
};

} // namespace lumetra
