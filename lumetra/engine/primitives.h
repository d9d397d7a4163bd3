// Retained primitives: what an entity becomes on screen. Lines, triangles, texts and points, each
// with the attribute record of the moment it was made; the object snaps recorded for drawn lines;
// and the selection lists of entity handles.
#pragma once

#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/valuelist.h"
#include "lumetra/engine/vertex.h"

#include <QString>
#include <array>
#include <deque>

namespace lumetra {

// Lighting, attribute and owner of one primitive.
class TqzvglPrimativeAttrib {
public:
    const std::array<double, 3> &LightColor() const { return F_LightColor; }
    void SetLightColorRed(double v) { F_LightColor[0] = v; }
    void SetLightColorGreen(double v) { F_LightColor[1] = v; }
    void SetLightColorBlue(double v) { F_LightColor[2] = v; }
    int LightingIndex() const { return F_LightingIndex; }
    void SetLightingIndex(int v) { F_LightingIndex = v; }
    TqzvglEntityAttrib &Attrib() { return F_Attrib; }
    const TqzvglEntityAttrib &Attrib() const { return F_Attrib; }
    // The owner of the entity handle current when the primitive was made (identity only).
    const void *Owner() const { return F_Owner; }
    void SetOwner(const void *v) { F_Owner = v; }

    void Clear();
    // The same lighting, attribute values and owner.
    bool SameAs(const TqzvglPrimativeAttrib &other) const;

private:
    std::array<double, 3> F_LightColor{0, 0, 0};
    int F_LightingIndex = -1;
    TqzvglEntityAttrib F_Attrib;
    const void *F_Owner = nullptr;
};

// The record of a primitive made outside an engine: cleared.
const TqzvglPrimativeAttrib &ClearedPrimitiveAttrib();

// The attribute records of an engine's line, triangle and point primitives. The primitives made
// from one entity carry the same record, so they share it: a record is kept once for each run of
// primitives with the same values.
class TqzvglPrimativeAttribStore {
public:
    // The record with the values of Record: the last one kept when it has them, else a new one.
    const TqzvglPrimativeAttrib *Share(const TqzvglPrimativeAttrib &record);
    // Frees every record: the primitives that carry them are emptied with them.
    void Clear();
    int Count() const { return static_cast<int>(F_Records.size()); }

private:
    std::deque<TqzvglPrimativeAttrib> F_Records;
};

// Lines, triangles and points carry a record of the engine's store (shared with the other
// primitives of their entity, valid until the engine empties its primitives), or the cleared
// record while they are not made by an engine.
class TqzvglLinePrimative {
public:
    TqzvglLinePrimative() = default;
    TqzvglLinePrimative(const TqzvglVertexObject &start, const TqzvglVertexObject &end,
                        const TqzvglPrimativeAttrib *record)
        : F_Start(start), F_End(end), F_Attrib(record)
    {
    }
    TqzvglVertexObject &Start() { return F_Start; }
    const TqzvglVertexObject &Start() const { return F_Start; }
    TqzvglVertexObject &End() { return F_End; }
    const TqzvglVertexObject &End() const { return F_End; }
    const TqzvglPrimativeAttrib &Attrib() const { return *F_Attrib; }
    void SetAttrib(const TqzvglPrimativeAttrib *record) { F_Attrib = record ? record : &ClearedPrimitiveAttrib(); }
    void Clear();

private:
    TqzvglVertexObject F_Start;
    TqzvglVertexObject F_End;
    const TqzvglPrimativeAttrib *F_Attrib = &ClearedPrimitiveAttrib();
};

class TqzvglTrianglePrimative {
public:
    TqzvglTrianglePrimative() = default;
    // Corners and, when given, normals (three each).
    TqzvglTrianglePrimative(const TqzvglVertexObject *corners, const TqzvglVertexObject *normals,
                            const TqzvglPrimativeAttrib *record)
        : F_Corners{corners[0], corners[1], corners[2]}, F_Attrib(record), F_HasNormals(normals != nullptr)
    {
        if (normals)
            F_Normals = {normals[0], normals[1], normals[2]};
    }
    TqzvglVertexObject &Corner(int i) { return F_Corners[static_cast<size_t>(i)]; }
    const TqzvglVertexObject &Corner(int i) const { return F_Corners[static_cast<size_t>(i)]; }
    TqzvglVertexObject &Normal(int i) { return F_Normals[static_cast<size_t>(i)]; }
    const TqzvglVertexObject &Normal(int i) const { return F_Normals[static_cast<size_t>(i)]; }
    const TqzvglVertexObject &Corner1() const { return F_Corners[0]; }
    const TqzvglVertexObject &Corner2() const { return F_Corners[1]; }
    const TqzvglVertexObject &Corner3() const { return F_Corners[2]; }
    const TqzvglVertexObject &Normal1() const { return F_Normals[0]; }
    const TqzvglVertexObject &Normal2() const { return F_Normals[1]; }
    const TqzvglVertexObject &Normal3() const { return F_Normals[2]; }
    bool HasNormals() const { return F_HasNormals; }
    void SetHasNormals(bool v) { F_HasNormals = v; }
    const TqzvglPrimativeAttrib &Attrib() const { return *F_Attrib; }
    void SetAttrib(const TqzvglPrimativeAttrib *record) { F_Attrib = record ? record : &ClearedPrimitiveAttrib(); }
    void Clear();

private:
    std::array<TqzvglVertexObject, 3> F_Corners{};
    std::array<TqzvglVertexObject, 3> F_Normals{};
    const TqzvglPrimativeAttrib *F_Attrib = &ClearedPrimitiveAttrib();
    bool F_HasNormals = false;
};

class TqzvglTextPrimative {
public:
    const QString &FontName() const { return F_FontName; }
    void SetFontName(const QString &v) { F_FontName = v; }
    const QString &Text() const { return F_Text; }
    void SetText(const QString &v) { F_Text = v; }
    // Text height / the glyph set's GlyphHeight.
    double Scale() const { return F_Scale; }
    void SetScale(double v) { F_Scale = v; }
    // Text width in drawing units.
    double Width() const { return F_Width; }
    void SetWidth(double v) { F_Width = v; }
    // Degrees about Z.
    double Rotation() const { return F_Rotation; }
    void SetRotation(double v) { F_Rotation = v; }
    // Start of the baseline.
    TqzvglVertexObject &InsertionPoint() { return F_InsertionPoint; }
    const TqzvglVertexObject &InsertionPoint() const { return F_InsertionPoint; }
    // Corners 0..3 of the text box.
    TqzvglVertexObject &BoxCorner(int i) { return F_Box[static_cast<size_t>(i)]; }
    const TqzvglVertexObject &BoxCorner(int i) const { return F_Box[static_cast<size_t>(i)]; }
    TqzvglPrimativeAttrib &Attrib() { return F_Attrib; }
    const TqzvglPrimativeAttrib &Attrib() const { return F_Attrib; }
    void Clear();

private:
    QString F_FontName;
    QString F_Text;
    double F_Scale = 0;
    double F_Width = 0;
    TqzvglVertexObject F_InsertionPoint;
    double F_Rotation = 0;
    std::array<TqzvglVertexObject, 4> F_Box{};
    TqzvglPrimativeAttrib F_Attrib;
};

class TqzvglPointPrimative {
public:
    TqzvglVertexObject &Vertex() { return F_Vertex; }
    const TqzvglVertexObject &Vertex() const { return F_Vertex; }
    const TqzvglPrimativeAttrib &Attrib() const { return *F_Attrib; }
    void SetAttrib(const TqzvglPrimativeAttrib *record) { F_Attrib = record ? record : &ClearedPrimitiveAttrib(); }
    void Clear();

private:
    TqzvglVertexObject F_Vertex;
    const TqzvglPrimativeAttrib *F_Attrib = &ClearedPrimitiveAttrib();
};

using TqzvglLinePrimativeList = TqzvglValueList<TqzvglLinePrimative>;
using TqzvglTrianglePrimativeList = TqzvglValueList<TqzvglTrianglePrimative>;
using TqzvglTextPrimativeList = TqzvglValueList<TqzvglTextPrimative>;
using TqzvglPointPrimativeList = TqzvglValueList<TqzvglPointPrimative>;

// Snap kinds recorded for drawn lines.
inline constexpr int kSnapEndPoint = 10;
inline constexpr int kSnapMidPoint = 20;

class TqzvglObjectSnap {
public:
    int SnapKind() const { return F_SnapKind; }
    void SetSnapKind(int v) { F_SnapKind = v; }
    TqzvglVertexObject &Vertex() { return F_Vertex; }
    const TqzvglVertexObject &Vertex() const { return F_Vertex; }
    const void *Owner() const { return F_Owner; }
    void SetOwner(const void *v) { F_Owner = v; }
    int SnapSpare() const { return F_SnapSpare; }
    void Clear() { *this = TqzvglObjectSnap(); }

private:
    TqzvglVertexObject F_Vertex;
    const void *F_Owner = nullptr;
    int F_SnapKind = -1;
    int F_SnapSpare = 0;
};

using TqzvglObjectSnapList = TqzvglValueList<TqzvglObjectSnap>;

class TqzvglSelection {
public:
    int EntityHandle() const { return F_EntityHandle; }
    void SetEntityHandle(int v)
    {
        if (F_EntityHandle != v)
            F_EntityHandle = v;
    }
    void Clear() { F_EntityHandle = -1; }

private:
    int F_EntityHandle = -1;
};

class TqzvglSelectionList : public TqzvglValueList<TqzvglSelection> {
public:
    // -1 when handle is negative or already listed; else appends it and returns its index.
    int AddUnique(int handle);
};

} // namespace lumetra
