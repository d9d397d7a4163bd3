/*
 * Records each render sink call as one TqzvglSinkCall appended to F_Calls. Every override calls
 * Push with its kind and writes its arguments into the fields that fit them. Count and Only read
 * the list back by scanning it in order. Fields a call does not use keep their defaults, so a test
 * reads only the ones its kind sets.
 */
#include "lumetra/engine/recordingsink.h"

#include "lumetra/engine/glyphsets.h"
#include "lumetra/engine/primitives.h"

#include <algorithm>

namespace lumetra {

using K = TqzvglSinkCallKind;

int TqzvglRecordingSink::Count(TqzvglSinkCallKind kind) const
{
    // This is a linear scan of every recorded call; it returns zero when the kind never occurred.
    return static_cast<int>(std::count_if(F_Calls.begin(), F_Calls.end(), [kind](const auto &c) { return c.Kind == kind; }));
}

std::vector<TqzvglSinkCall> TqzvglRecordingSink::Only(TqzvglSinkCallKind kind) const
{
    std::vector<TqzvglSinkCall> out;
    std::copy_if(F_Calls.begin(), F_Calls.end(), std::back_inserter(out), [kind](const auto &c) { return c.Kind == kind; });
    return out;
}

TqzvglSinkCall &TqzvglRecordingSink::Push(TqzvglSinkCallKind kind)
{
    // The new call starts from default fields. The returned reference stays valid only until the
    // next Push, since emplace_back may move the vector's storage.
    F_Calls.emplace_back();
    F_Calls.back().Kind = kind;
    return F_Calls.back();
}

void TqzvglRecordingSink::MakeCurrent() { Push(K::MakeCurrent); }

void TqzvglRecordingSink::ClearBuffers(float red, float green, float blue, float alpha)
{
    // The four colour floats are widened to doubles; the last two slots stay zero.
    Push(K::ClearBuffers).Numbers = {red, green, blue, alpha, 0, 0};
}

void TqzvglRecordingSink::Finish() { Push(K::Finish); }
void TqzvglRecordingSink::SwapBuffers() { Push(K::SwapBuffers); }
void TqzvglRecordingSink::SetDrawBuffer(TqzvglDrawBuffer buffer)
{
    Push(K::SetDrawBuffer).Ints[0] = static_cast<int>(buffer);
}
void TqzvglRecordingSink::SetDepthTest(bool on) { Push(K::SetDepthTest).Flag = on; }

void TqzvglRecordingSink::SetProjection(const TqzvglOrthoBox &box)
{
    Push(K::SetProjection).Numbers = {box.Left, box.Right, box.Bottom, box.Top, box.Near, box.Far};
}

void TqzvglRecordingSink::SetViewport(int x, int y, int width, int height)
{
    Push(K::SetViewport).Ints = {x, y, width, height};
}

void TqzvglRecordingSink::SetLighting(bool on) { Push(K::SetLighting).Flag = on; }

void TqzvglRecordingSink::SetLight(int light, const TqzvglLightColors &colors)
{
    TqzvglSinkCall &c = Push(K::SetLight);
    c.Ints[0] = light;
    // The light's three colours go into the material slots of the call, and the light number goes
    // into Ints[0].
    c.Material.Ambient() = colors.Ambient;
    c.Material.Specular() = colors.Specular;
    c.Material.Diffuse() = colors.Diffuse;
}

void TqzvglRecordingSink::EnableLight(int light, bool on)
{
    TqzvglSinkCall &c = Push(K::EnableLight);
    c.Ints[0] = light;
    c.Flag = on;
}

void TqzvglRecordingSink::SetMaterial(const TqzvglLightDefine &material) { Push(K::SetMaterial).Material = material; }
void TqzvglRecordingSink::SetShadeModel(TqzvglShadeModel model)
{
    Push(K::SetShadeModel).Ints[0] = static_cast<int>(model);
}

void TqzvglRecordingSink::EnableStipple(TqzvglStipple kind, bool on)
{
    TqzvglSinkCall &c = Push(K::EnableStipple);
    c.Ints[0] = static_cast<int>(kind);
    c.Flag = on;
}

void TqzvglRecordingSink::SetLineStipple(int factor, std::uint16_t pattern)
{
    // The 16-bit pattern is widened into Ints[1]; the last two ints stay zero.
    Push(K::SetLineStipple).Ints = {factor, pattern, 0, 0};
}

void TqzvglRecordingSink::SetPolygonStipple(const TqzvglPolygonStippleMask &mask)
{
    // Only bytes 0, 4 and 127 of the 128-byte mask are kept.
    Push(K::SetPolygonStipple).Ints = {mask[0], mask[4], mask[127], 0};
}

void TqzvglRecordingSink::Begin(TqzvglPrimitiveMode mode) { Push(K::Begin).Ints[0] = static_cast<int>(mode); }
void TqzvglRecordingSink::End() { Push(K::End); }
void TqzvglRecordingSink::Vertex(const TqzvglVertexObject &v) { Push(K::Vertex).Point = v; }
void TqzvglRecordingSink::Normal(const TqzvglVertexObject &n) { Push(K::Normal).Point = n; }

void TqzvglRecordingSink::Text(const TqzvglTextPrimative &text, const TqzvglTTFData &glyphs)
{
    TqzvglSinkCall &c = Push(K::Text);
    c.Text = text.Text();
    c.Point = text.InsertionPoint();
    // Scale and rotation share Numbers. Flag holds the glyph set's outline setting, and Face holds
    // its face name.
    c.Numbers[0] = text.Scale();
    c.Numbers[1] = text.Rotation();
    c.Flag = glyphs.Outline();
    c.Face = glyphs.FaceName();
}

} // namespace lumetra
