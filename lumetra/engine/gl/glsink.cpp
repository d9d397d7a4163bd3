/*
 * Implements the engine's render sink on fixed-function OpenGL by storing every value a setter
 * receives in a member and calling GL only while F_InFrame is set. BeginFrame resets GL state that
 * the engine never sets, then replays the stored viewport, projection, depth test, lighting, both
 * lights, shade model, stipple patterns and material, in that order. Begin and End bracket
 * immediate-mode drawing; Vertex and Normal are ignored outside that bracket, and EndFrame closes
 * a bracket left open. Text draws through display lists from the glyph list cache, translated,
 * rotated and scaled in a pushed modelview matrix.
 */
#include "lumetra/engine/gl/glsink.h"

#include "lumetra/engine/glyphsets.h"
#include "lumetra/engine/primitives.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumetra {

namespace {

GLenum LightName(int light)
{
    // Any index other than 0 maps to GL_LIGHT1; the callers only pass 0 or 1.
    return light == 0 ? GL_LIGHT0 : GL_LIGHT1;
}

void Enable(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

int DevicePixels(int logical, double ratio)
{
    // Rounds to the nearest pixel, so 101 logical pixels at ratio 1.5 (151.5) become 152. NaN or a
    // value beyond ±1e9 gives 0 instead of an int conversion that would overflow.
    const double v = std::round(logical * ratio);
    if (!(v > -1e9 && v < 1e9))
        return 0;
    return static_cast<int>(v);
}

} // namespace

TqzvglGLSink::TqzvglGLSink()
{
    // The material starts cleared and marked unapplied, so the first frame sends it.
    F_Material.Clear();
}

void TqzvglGLSink::BeginFrame(double ratio)
{
    F_InFrame = true;
    F_InBegin = false;
    // A zero, negative, NaN or infinite ratio falls back to 1.0.
    F_Ratio = ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
    F_MaterialCalls = 0;
    // Whatever ran on the context before (the widget's own set-up) leaves nothing behind that
    // the engine does not set itself.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Both stipples stay off after this, even though their patterns are set below, until
    // EnableStipple switches one on.
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_POLYGON_STIPPLE);
    glDepthFunc(GL_LESS);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The viewport and projection go first; ApplyProjection also resets the modelview matrix to
    // identity.
    ApplyViewport();
    ApplyProjection();
    Enable(GL_DEPTH_TEST, F_DepthTest);
    Enable(GL_LIGHTING, F_Lighting);
    for (int light = 0; light < 2; ++light) {
        // Both lights get their colours every frame, even one that stays disabled.
        ApplyLight(light);
        Enable(LightName(light), F_LightOn[static_cast<size_t>(light)]);
    }
    glShadeModel(F_ShadeModel == TqzvglShadeModel::Flat ? GL_FLAT : GL_SMOOTH);
    glLineStipple(F_LineStippleFactor, F_LineStipplePattern);
    glPolygonStipple(F_PolygonStipple.data());
    // Clearing the flag forces the material to be sent, even if it matches what was sent in the
    // last frame.
    F_MaterialApplied = false;
    ApplyMaterial();
}

void TqzvglGLSink::EndFrame()
{
    // Closes an unfinished Begin so the context is not left inside glBegin after the paint.
    if (F_InBegin)
        glEnd();
    F_InBegin = false;
    F_InFrame = false;
}

void TqzvglGLSink::ClearBuffers(float red, float green, float blue, float)
{
    // Outside a frame the clear is dropped, not deferred.
    if (!F_InFrame)
        return;
    // Opaque whatever alpha the engine asks for: the frame is composed with the window and grabbed.
    glClearColor(red, green, blue, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TqzvglGLSink::Finish()
{
    if (F_InFrame)
        glFinish();
}

void TqzvglGLSink::SwapBuffers()
{
    // Inside a frame the widget presents it when its paint returns.
    if (!F_InFrame && OnPresent)
        OnPresent();
}

void TqzvglGLSink::SetDepthTest(bool on)
{
    F_DepthTest = on;
    if (F_InFrame)
        Enable(GL_DEPTH_TEST, on);
}

void TqzvglGLSink::SetProjection(const TqzvglOrthoBox &box)
{
    F_Projection = box;
    if (F_InFrame)
        ApplyProjection();
}

void TqzvglGLSink::ApplyProjection() const
{
    // Both matrices are reset here, so every projection change also discards any modelview
    // transform.
    const TqzvglOrthoBox &b = F_Projection;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrtho refuses a box with a zero extent; the identity stays then, as in the view maths.
    if (b.Left != b.Right && b.Bottom != b.Top && b.Near != b.Far)
        glOrtho(b.Left, b.Right, b.Bottom, b.Top, b.Near, b.Far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TqzvglGLSink::SetViewport(int x, int y, int width, int height)
{
    F_Viewport = {x, y, width, height};
    if (F_InFrame)
        ApplyViewport();
}

void TqzvglGLSink::ApplyViewport() const
{
    // Width and height are kept at 1 or more, so a 0-width viewport becomes 1 device pixel. x and
    // y may be negative.
    glViewport(DevicePixels(F_Viewport[0], F_Ratio), DevicePixels(F_Viewport[1], F_Ratio),
               std::max(DevicePixels(F_Viewport[2], F_Ratio), 1), std::max(DevicePixels(F_Viewport[3], F_Ratio), 1));
}

void TqzvglGLSink::SetLighting(bool on)
{
    F_Lighting = on;
    if (F_InFrame)
        Enable(GL_LIGHTING, on);
}

void TqzvglGLSink::SetLight(int light, const TqzvglLightColors &colors)
{
    // Light numbers other than 0 and 1 are ignored, not stored.
    if (light != 0 && light != 1)
        return;
    F_Lights[static_cast<size_t>(light)] = colors;
    if (F_InFrame)
        ApplyLight(light);
}

void TqzvglGLSink::ApplyLight(int light) const
{
    const TqzvglLightColors &c = F_Lights[static_cast<size_t>(light)];
    glLightfv(LightName(light), GL_AMBIENT, c.Ambient.data());
    glLightfv(LightName(light), GL_SPECULAR, c.Specular.data());
    glLightfv(LightName(light), GL_DIFFUSE, c.Diffuse.data());
}

void TqzvglGLSink::EnableLight(int light, bool on)
{
    if (light != 0 && light != 1)
        return;
    bool &kept = F_LightOn[static_cast<size_t>(light)];
    // Outside a frame the flag is always stored. Inside a frame, GL is skipped when the flag does
    // not change.
    if (F_InFrame && kept == on)
        return;
    kept = on;
    if (F_InFrame)
        Enable(LightName(light), on);
}

void TqzvglGLSink::SetMaterial(const TqzvglLightDefine &material)
{
    // Skips only when the same ambient, specular and diffuse are already in force. Outside a frame
    // the flag is false, so values are always stored there.
    if (F_MaterialApplied && material.Ambient() == F_Material.Ambient() &&
        material.Specular() == F_Material.Specular() && material.Diffuse() == F_Material.Diffuse())
        return;
    F_Material.Ambient() = material.Ambient();
    F_Material.Specular() = material.Specular();
    F_Material.Diffuse() = material.Diffuse();
    F_MaterialApplied = false;
    if (F_InFrame)
        ApplyMaterial();
}

void TqzvglGLSink::ApplyMaterial()
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, F_Material.Ambient().data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, F_Material.Specular().data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, F_Material.Diffuse().data());
    // The shininess is fixed at 128 for every material.
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 128);
    F_MaterialApplied = true;
    // Counts one per application, not one for each of the four glMaterial calls.
    ++F_MaterialCalls;
}

void TqzvglGLSink::SetShadeModel(TqzvglShadeModel model)
{
    F_ShadeModel = model;
    if (F_InFrame)
        glShadeModel(model == TqzvglShadeModel::Flat ? GL_FLAT : GL_SMOOTH);
}

void TqzvglGLSink::EnableStipple(TqzvglStipple kind, bool on)
{
    // Stipples are switched around single primitives inside a frame; none carries over.
    if (F_InFrame)
        Enable(kind == TqzvglStipple::Line ? GL_LINE_STIPPLE : GL_POLYGON_STIPPLE, on);
}

void TqzvglGLSink::SetLineStipple(int factor, std::uint16_t pattern)
{
    // Clamped to 1..256, so 0 becomes 1 and 300 becomes 256.
    F_LineStippleFactor = std::clamp(factor, 1, 256);
    F_LineStipplePattern = pattern;
    if (F_InFrame)
        glLineStipple(F_LineStippleFactor, F_LineStipplePattern);
}

void TqzvglGLSink::SetPolygonStipple(const TqzvglPolygonStippleMask &mask)
{
    F_PolygonStipple = mask;
    if (F_InFrame)
        glPolygonStipple(F_PolygonStipple.data());
}

void TqzvglGLSink::Begin(TqzvglPrimitiveMode mode)
{
    // Nested Begin calls and calls outside a frame are ignored.
    if (!F_InFrame || F_InBegin)
        return;
    F_InBegin = true;
    switch (mode) {
    case TqzvglPrimitiveMode::Lines:
        glBegin(GL_LINES);
        break;
    case TqzvglPrimitiveMode::Triangles:
        glBegin(GL_TRIANGLES);
        break;
    case TqzvglPrimitiveMode::Points:
        glBegin(GL_POINTS);
        break;
    }
}

void TqzvglGLSink::End()
{
    if (!F_InBegin)
        return;
    F_InBegin = false;
    glEnd();
}

void TqzvglGLSink::Vertex(const TqzvglVertexObject &v)
{
    if (F_InBegin)
        glVertex3d(v.X(), v.Y(), v.Z());
}

void TqzvglGLSink::Normal(const TqzvglVertexObject &n)
{
    if (F_InBegin)
        glNormal3d(n.X(), n.Y(), n.Z());
}

void TqzvglGLSink::Text(const TqzvglTextPrimative &text, const TqzvglTTFData &glyphs)
{
    // Text is refused inside a Begin, where GL forbids matrix calls, and also when it is empty or
    // its position, scale or rotation is not finite.
    if (!F_InFrame || F_InBegin || text.Text().isEmpty())
        return;
    const TqzvglVertexObject &p = text.InsertionPoint();
    const double scale = text.Scale();
    if (!p.IsFinite() || !std::isfinite(scale) || !std::isfinite(text.Rotation()))
        return;
    const unsigned base = F_GlyphLists.ListBase(F_GlyphSource, glyphs.FaceName(), glyphs.Outline(), glyphs.Metrics());
    // A list base of 0 means no lists are available for this face, so nothing is drawn.
    if (!base)
        return;
    // Pushing the list bit restores the previous glListBase afterwards, and the pushed matrix
    // undoes the translate, rotate and scale.
    glPushAttrib(GL_LIST_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(static_cast<float>(p.X()), static_cast<float>(p.Y()), static_cast<float>(p.Z()));
    // Rotation is in degrees about the z axis. The scale applies to x and y only.
    glRotated(text.Rotation(), 0, 0, 1);
    glScaled(scale, scale, 1);
    glListBase(base);
    // Characters from code 128 up have no list and are passed over.
    std::vector<GLushort> codes;
    codes.reserve(static_cast<size_t>(text.Text().size()));
    for (const QChar c : text.Text())
        if (c.unicode() < kGlyphCount)
            codes.push_back(c.unicode());
    if (!codes.empty())
        glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_SHORT, codes.data());
    glPopMatrix();
    glPopAttrib();
}

} // namespace lumetra
