// A render sink that keeps every call it receives, in order, for tests to read back.
#pragma once

#include "lumetra/engine/rendersink.h"

#include <QString>
#include <vector>

namespace lumetra {

enum class TqzvglSinkCallKind {
    MakeCurrent,
    ClearBuffers,
    Finish,
    SwapBuffers,
    SetDrawBuffer,
    SetDepthTest,
    SetProjection,
    SetViewport,
    SetLighting,
    SetLight,
    EnableLight,
    SetMaterial,
    SetShadeModel,
    EnableStipple,
    SetLineStipple,
    SetPolygonStipple,
    Begin,
    End,
    Vertex,
    Normal,
    Text,
};

// One call: its kind and its arguments in the fields that fit them.
struct TqzvglSinkCall {
    TqzvglSinkCallKind Kind = TqzvglSinkCallKind::MakeCurrent;
    std::array<int, 4> Ints{};
    bool Flag = false;
    std::array<double, 6> Numbers{};
    TqzvglVertexObject Point;
    TqzvglLightDefine Material;
    QString Text;
    // Text: the face of the glyph set it was drawn with.
    QString Face;
};

class TqzvglRecordingSink final : public TqzvglRenderSink {
public:
    const std::vector<TqzvglSinkCall> &Calls() const { return F_Calls; }
    void ClearCalls() { F_Calls.clear(); }
    int Count(TqzvglSinkCallKind kind) const;
    // The calls of one kind, in order.
    std::vector<TqzvglSinkCall> Only(TqzvglSinkCallKind kind) const;

    void MakeCurrent() override;
    void ClearBuffers(float red, float green, float blue, float alpha) override;
    void Finish() override;
    void SwapBuffers() override;
    void SetDrawBuffer(TqzvglDrawBuffer buffer) override;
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
    TqzvglSinkCall &Push(TqzvglSinkCallKind kind);
    std::vector<TqzvglSinkCall> F_Calls;
};

} // namespace lumetra
