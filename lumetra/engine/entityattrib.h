// Drawing attributes that travel with every entity, and the OpenGL material record that the
// colour table fills.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace lumetra {

// What the engine collects in an entity, with the codes of the drawing protocol. A value outside
// this list (it can come from a cast) is a kind that draws nothing.
enum class TqzvglEntityKind : int {
    ekNone = -1,
    ekPoints = 10,         // single points
    ekLines = 20,          // pairs of vertices, each pair one line
    ekOpenPolyline = 30,   // an open chain
    ekClosedPolyline = 40, // a closed chain
    ekTriangles = 50,      // triples of vertices, each triple one triangle
    ekPolylineEntity = 70, // an open chain kept as one polyline entity (DXF, print)
};

// Colour numbers with a logical meaning.
inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;

class TqzvglEntityAttrib {
public:
    TqzvglEntityAttrib() { Clear(); }

    int Layer() const { return F_Layer; }
    void SetLayer(int v) { F_Layer = v; }
    int Color() const { return F_Color; }
    void SetColor(int v) { F_Color = v; }
    int LineType() const { return F_LineType; }
    void SetLineType(int v) { F_LineType = v; }
    int TextStyle() const { return F_TextStyle; }
    void SetTextStyle(int v) { F_TextStyle = v; }
    double Height() const { return F_Height; }
    void SetHeight(double v) { F_Height = v; }
    bool Enabled() const { return F_Enabled; }
    void SetEnabled(bool v) { F_Enabled = v; }
    TqzvglEntityKind EntityKind() const { return F_EntityKind; }
    void SetEntityKind(TqzvglEntityKind v) { F_EntityKind = v; }
    int Handle() const { return F_Handle; }
    void SetHandle(int v) { F_Handle = v; }
    // A primitive made from this attribute marks it with the handle it was recorded under, also
    // where the drawing caller holds the attribute as const.
    void StampHandle(int v) const { F_Handle = v; }

    // Asked by DefaultHeight when assigned.
    std::function<double()> OnGetDefaultHeight;
    // The callback's answer, else 0.125.
    double DefaultHeight() const;

    void Clear();
    // Copies every attribute; the callback stays this object's own.
    void AssignFrom(const TqzvglEntityAttrib &source);
    // Every attribute the same (the callbacks are not compared).
    bool SameValues(const TqzvglEntityAttrib &other) const;

private:
    int F_Layer = -1;
    int F_Color = kColorByLayer;
    int F_LineType = 0;
    int F_TextStyle = -1;
    double F_Height = 0.125;
    bool F_Enabled = true;
    TqzvglEntityKind F_EntityKind = TqzvglEntityKind::ekNone;
    mutable int F_Handle = -1;
};

// Four single-precision components R, G, B, A.
using TqzvglColor4 = std::array<float, 4>;

// One OpenGL material.
class TqzvglLightDefine {
public:
    TqzvglLightDefine() { Clear(); }

    const QString &Name() const { return F_Name; }
    void SetName(const QString &v) { F_Name = v; }
    int LightNumber() const { return F_LightNumber; }
    void SetLightNumber(int v) { F_LightNumber = v; }
    TqzvglColor4 &Specular() { return F_Specular; }
    const TqzvglColor4 &Specular() const { return F_Specular; }
    TqzvglColor4 &Diffuse() { return F_Diffuse; }
    const TqzvglColor4 &Diffuse() const { return F_Diffuse; }
    TqzvglColor4 &Ambient() { return F_Ambient; }
    const TqzvglColor4 &Ambient() const { return F_Ambient; }

    void Clear();

private:
    QString F_Name;
    int F_LightNumber = 0;
    TqzvglColor4 F_Specular{0, 0, 0, 1};
    TqzvglColor4 F_Diffuse{0, 0, 0, 1};
    TqzvglColor4 F_Ambient{0, 0, 0, 1};
};

} // namespace lumetra
