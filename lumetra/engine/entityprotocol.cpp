// The entity protocol of the vector engine: collecting an entity, dispatching it by kind to the
// drawers, the colour and material calls that go with it, culling against the screen-sized
// rectangle around the view, and the primitives the drawers make in screen output.
#include "lumetra/engine/vectorengine.h"

#include "lumetra/engine/geometry.h"

#include <algorithm>

namespace lumetra {

// ---- collecting ----

void TqzvglVectorEngine::BeginEntity(const TqzvglEntityAttrib &attrib, TqzvglEntityKind kind)
{
    // BeginEntityAttrib may reset and copy the attributes, so the kind is set afterwards to make
    // the one given here the one in force.
    BeginEntityAttrib(attrib);
    F_EntityAttrib.SetEntityKind(kind);
}

void TqzvglVectorEngine::BeginEntityAttrib(const TqzvglEntityAttrib &attrib)
{
    // A non-negative kind means an entity was begun and never ended; it is discarded without being
    // drawn. F_EntityCount counts every begin, including discarded ones.
    if (static_cast<int>(F_EntityAttrib.EntityKind()) >= 0)
        ResetEntity();
    F_EntityAttrib.AssignFrom(attrib);
    ++F_EntityCount;
}

void TqzvglVectorEngine::AddVertices(const TqzvglVertexObject *vertices, int count)
{
    // With count zero or negative, vertices is not read.
    if (count <= 0)
        return;
    F_EntityVertices.insert(F_EntityVertices.end(), vertices, vertices + count);
    for (int i = 0; i < count; ++i) {
        // Finite vertices grow the finite extents. A single non-finite one marks the whole entity,
        // and DrawCurrentEntity then drops it.
        if (vertices[i].IsFinite())
            GrowFiniteExtents(vertices[i]);
        else
            F_EntityFinite = false;
    }
}

void TqzvglVectorEngine::AddNormals(const TqzvglVertexObject *normals, int count)
{
    if (count <= 0)
        return;
    // After any normals have been added, DrawCurrentEntity needs exactly one normal per vertex.
    // Non-finite normals also drop the entity, but normals do not touch the extents.
    F_EntityHasNormals = true;
    F_EntityNormals.insert(F_EntityNormals.end(), normals, normals + count);
    for (int i = 0; i < count; ++i)
        if (!normals[i].IsFinite())
            F_EntityFinite = false;
}

void TqzvglVectorEngine::EndEntity()
{
    // The reset runs even when DrawCurrentEntity returns early, so the next entity always starts
    // empty.
    DrawCurrentEntity();
    ResetEntity();
}

void TqzvglVectorEngine::ResetEntity()
{
    // Material, colour scratch and lighting are per-entity. A colour set for one entity does not
    // carry into the next.
    F_EntityAttrib.Clear();
    F_EntityHasNormals = false;
    F_EntityFinite = true;
    F_EntityVertices.clear();
    F_EntityNormals.clear();
    F_ArcPoints.clear();
    F_Material.Clear();
    F_ColorScratch.Clear();
    F_LightingIndex = kLightingFlat;
    if (F_OutputMode == TqzvglOutputMode::Selection)
        NormalizeSelectionWindow();
}

void TqzvglVectorEngine::RotateEntity(double a1, double a2, double a3, double px, double py, double pz)
{
    // The vertices, normals and arc points are all turned by the same angles about the same pivot.
    for (auto *list : {&F_EntityVertices, &F_EntityNormals, &F_ArcPoints})
        for (TqzvglVertexObject &v : *list)
            VertexRotate(v, a1, a2, a3, px, py, pz);
}

void TqzvglVectorEngine::ClearPrimitives()
{
    F_LinePrimitives.Clear();
    F_TrianglePrimitives.Clear();
    F_TextPrimitives.Clear();
    F_PointPrimitives.Clear();
    F_ObjectSnaps.Clear();
    F_PrimitiveRecords.Clear();
}

void TqzvglVectorEngine::HoldTables()
{
    // Holds nest. The lookup caches are cleared on the first hold and on the last release, and a
    // release without a hold is ignored.
    if (F_TablesHeld++ == 0)
        ForgetTableLookups();
}

void TqzvglVectorEngine::ReleaseTables()
{
    if (F_TablesHeld > 0 && --F_TablesHeld == 0)
        ForgetTableLookups();
}

void TqzvglVectorEngine::ForgetTableLookups()
{
    F_LayerCache.clear();
    F_LineTypeCache.clear();
}

TqzvglEntityOutput *TqzvglVectorEngine::ModeOutput() const
{
    // Only DXF and Print modes have an output object. For every other mode the result is null, and
    // each drawer handles Screen on its own branch.
    if (F_OutputMode == TqzvglOutputMode::DXF)
        return F_DXFOutput;
    if (F_OutputMode == TqzvglOutputMode::Print)
        return F_PrintOutput;
    return nullptr;
}

void TqzvglVectorEngine::DrawCurrentEntity()
{
    // While output is suppressed (a caller measuring what it would draw) nothing is output.
    if (static_cast<int>(F_EntityAttrib.EntityKind()) < 0 || F_OutputMode == TqzvglOutputMode::None ||
        F_SupressOutput)
        return;
    // Example: six vertices with three normals draw nothing.
    if (F_EntityHasNormals && F_EntityNormals.size() != F_EntityVertices.size())
        return;
    // Nothing non-finite enters the primitives, the DXF text or the page.
    if (!F_EntityFinite)
        return;
    // The primitives of the entity share one record and one dash pattern.
    TRecordSource source{F_EntityAttrib};
    // F_EntitySource points at a local. TDone's destructor clears the pointer on every way out of
    // this method, so no drawer can keep it.
    F_EntitySource = &source;
    // Clearing the flag makes this entity read its dash pattern afresh.
    F_EntityPatternRead = false;
    struct TDone {
        TqzvglVectorEngine &Engine;
        ~TDone() { Engine.F_EntitySource = nullptr; }
    } done{*this};
    // Kinds not listed here are ignored.
    switch (F_EntityAttrib.EntityKind()) {
    case TqzvglEntityKind::ekPoints: DrawPoints(); break;
    case TqzvglEntityKind::ekLines: DrawLines(); break;
    case TqzvglEntityKind::ekOpenPolyline: DrawPolyline(); break;
    case TqzvglEntityKind::ekClosedPolyline: DrawClosedPolyline(); break;
    case TqzvglEntityKind::ekTriangles: DrawTriangles(); break;
    case TqzvglEntityKind::ekPolylineEntity: DrawPolylineEntity(); break;
    default: break;
    }
}

// ---- drawers ----

void TqzvglVectorEngine::DrawPoints()
{
    for (const TqzvglVertexObject &v : F_EntityVertices) {
        // On screen, each point that is not culled becomes a six-line cross. Other modes make one
        // Point call per vertex.
        if (F_OutputMode == TqzvglOutputMode::Screen) {
            if (!CullVertex(v))
                AddPointCross(v, *F_EntitySource);
        } else if (TqzvglEntityOutput *out = ModeOutput()) {
            out->Point(v, F_EntityAttrib);
        }
    }
}

void TqzvglVectorEngine::DrawLines()
{
    const size_t n = F_EntityVertices.size();
    // Vertices are taken in pairs (0-1, 2-3, ...); an odd last vertex is ignored. Example: five
    // vertices draw two lines.
    for (size_t i = 0; i + 1 < n; i += 2)
        DrawLine(F_EntityVertices[i], F_EntityVertices[i + 1]);
}

void TqzvglVectorEngine::DrawPolyline()
{
    const size_t n = F_EntityVertices.size();
    // n vertices give n-1 segments. Writing the test as i + 1 < n keeps n = 0 from wrapping the
    // unsigned size.
    for (size_t i = 0; i + 1 < n; ++i)
        DrawLine(F_EntityVertices[i], F_EntityVertices[i + 1]);
}

void TqzvglVectorEngine::DrawClosedPolyline()
{
    // With exactly two vertices, the same segment is drawn twice, once forward and once as the
    // closing line. Three vertices give three segments.
    if (F_EntityVertices.size() < 2)
        return;
    DrawPolyline();
    DrawLine(F_EntityVertices.front(), F_EntityVertices.back());
}

void TqzvglVectorEngine::DrawTriangles()
{
    const size_t n = F_EntityVertices.size();
    // Leftover vertices after the last whole triangle are ignored. The normals are read at the
    // same index, which the size check in DrawCurrentEntity keeps in range. Print mode gets
    // nothing here.
    for (size_t i = 0; i + 2 < n; i += 3) {
        const TqzvglVertexObject *corners = &F_EntityVertices[i];
        if (F_OutputMode == TqzvglOutputMode::Screen) {
            if (!CullCorners(corners, 3))
                AddTrianglePrimitive(corners, F_EntityHasNormals ? &F_EntityNormals[i] : nullptr, *F_EntitySource);
        } else if (F_OutputMode == TqzvglOutputMode::DXF && F_DXFOutput) {
            F_DXFOutput->Face(corners[0], corners[1], corners[2], F_EntityAttrib);
        }
    }
}

void TqzvglVectorEngine::DrawPolylineEntity()
{
    const size_t n = F_EntityVertices.size();
    if (n < 2)
        return;
    if (F_OutputMode == TqzvglOutputMode::Screen) {
        // Each segment is culled on its own and added through AddEntityLine directly, so, unlike
        // DrawLine, it makes no object snaps.
        for (size_t i = 0; i + 1 < n; ++i)
            if (!CullLine(F_EntityVertices[i], F_EntityVertices[i + 1]))
                AddEntityLine(F_EntityVertices[i], F_EntityVertices[i + 1]);
    } else if (TqzvglEntityOutput *out = ModeOutput()) {
        // Outside the screen, the whole vertex list goes out in one Polyline call.
        out->Polyline(F_EntityVertices, F_EntityAttrib);
    }
}

void TqzvglVectorEngine::DrawLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2)
{
    if (F_OutputMode == TqzvglOutputMode::Screen) {
        // A culled line makes neither a primitive nor snaps.
        if (CullLine(v1, v2))
            return;
        const void *owner = CurrentOwner();
        const TqzvglVertexObject mid = Midpoint(v1, v2);
        // Each visible line adds three snaps, at both ends and the midpoint, all owned by the
        // current handle's owner.
        for (const auto &[v, kind] : {std::pair{v1, kSnapEndPoint}, std::pair{v2, kSnapEndPoint},
                                      std::pair{mid, kSnapMidPoint}}) {
            TqzvglObjectSnap *snap = F_ObjectSnaps.Objects(F_ObjectSnaps.Add());
            snap->SetSnapKind(kind);
            snap->Vertex() = v;
            snap->SetOwner(owner);
        }
        AddEntityLine(v1, v2);
    } else if (TqzvglEntityOutput *out = ModeOutput()) {
        out->Line(v1, v2, F_EntityAttrib);
    }
}

// ---- primitive makers ----

const void *TqzvglVectorEngine::CurrentOwner() const
{
    return F_EntityHandles.Objects(F_CurrentHandle)->Owner();
}

void TqzvglVectorEngine::RecordPrimitiveAttrib(TqzvglPrimativeAttrib &record, const TqzvglEntityAttrib &attrib)
{
    // The light colour is the material's ambient colour as last set by SetMaterialColor or
    // SetUniformColor.
    record.SetLightColorRed(F_Material.Ambient()[0]);
    record.SetLightColorGreen(F_Material.Ambient()[1]);
    record.SetLightColorBlue(F_Material.Ambient()[2]);
    record.SetLightingIndex(F_LightingIndex);
    record.Attrib().AssignFrom(attrib);
    // The current handle is written into the record's copy and also stamped on the caller's
    // attributes.
    record.Attrib().SetHandle(F_CurrentHandle);
    attrib.StampHandle(F_CurrentHandle);
    record.SetOwner(CurrentOwner());
}

const TqzvglPrimativeAttrib *TqzvglVectorEngine::SharedRecord(TRecordSource &source)
{
    // Only the entity's first primitive builds and shares a record; later ones reuse the pointer.
    // A colour change after that first primitive does not reach the record.
    if (!source.Record) {
        RecordPrimitiveAttrib(F_RecordScratch, source.Attrib);
        source.Record = F_PrimitiveRecords.Share(F_RecordScratch);
    }
    return source.Record;
}

void TqzvglVectorEngine::AddLineRecord(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2,
                                       TRecordSource &source)
{
    // Non-finite ends are skipped before SharedRecord, so they never build a record.
    if (!v1.IsFinite() || !v2.IsFinite())
        return;
    F_LinePrimitives.Emplace(v1, v2, SharedRecord(source));
}

void TqzvglVectorEngine::AddPointRecord(const TqzvglVertexObject &v, TRecordSource &source)
{
    if (!v.IsFinite())
        return;
    TqzvglPointPrimative *point = F_PointPrimitives.Objects(F_PointPrimitives.Add());
    point->Vertex() = v;
    point->SetAttrib(SharedRecord(source));
}

void TqzvglVectorEngine::AddRunOfLines(const std::vector<TqzvglVertexObject> &points, TRecordSource &source)
{
    // Fewer than two points add no lines.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        AddLineRecord(points[i], points[i + 1], source);
}

void TqzvglVectorEngine::AddPointCross(const TqzvglVertexObject &v, TRecordSource &source)
{
    const double x = v.X(), y = v.Y(), z = v.Z();
    const double s = F_PointSize;
    const double h = s / 2;
    // The cross has two strokes of half-length s along X and Y, plus a diamond at half size.
    // Example: v = (10,10,0) and s = 4 give (6,10)-(14,10), (10,6)-(10,14) and a diamond through
    // (8,10), (10,12), (12,10), (10,8).
    const TqzvglVertexObject ends[6][2] = {
        {{x - s, y, z}, {x + s, y, z}}, {{x, y - s, z}, {x, y + s, z}}, {{x - h, y, z}, {x, y + h, z}},
        {{x, y + h, z}, {x + h, y, z}}, {{x + h, y, z}, {x, y - h, z}}, {{x, y - h, z}, {x - h, y, z}},
    };
    for (const auto &e : ends)
        AddLineRecord(e[0], e[1], source);
}

void TqzvglVectorEngine::AddTrianglePrimitive(const TqzvglVertexObject *corners, const TqzvglVertexObject *normals,
                                              TRecordSource &source)
{
    // normals is null for an entity without normals.
    F_TrianglePrimitives.Emplace(corners, normals, SharedRecord(source));
}

// ---- colour and material ----

void TqzvglVectorEngine::ApplyEntityColor(const TqzvglEntityAttrib &attrib, bool uniform)
{
    int color = attrib.Color();
    // A by-layer colour is replaced by its layer's colour before it is applied.
    if (color == kColorByLayer)
        color = LayerForId(attrib.Layer())->Color();
    if (uniform)
        SetUniformColor(color);
    else
        SetMaterialColor(color);
}

void TqzvglVectorEngine::ApplyMaterial()
{
    Sink().SetMaterial(F_Material);
}

const TqzvglColor3 &TqzvglVectorEngine::AciColor(int aci)
{
    // Colour 7 is worked out again on every call. Colours 1..255 are cached on first use, so
    // F_AciKnown and F_AciTable need 256 entries.
    if (aci == 7) {
        F_Colors.AciToRgb(aci, F_LastRgb, true);
    } else if (aci >= 1 && aci <= 255) {
        // Every colour but 7 is fixed: each is worked out once.
        const auto index = static_cast<size_t>(aci);
        if (!F_AciKnown[index]) {
            F_Colors.AciToRgb(aci, F_AciTable[index], false);
            F_AciKnown[index] = true;
        }
        // The result is a reference to F_LastRgb, which the next call overwrites, so callers must
        // copy it first.
        F_LastRgb = F_AciTable[index];
    }
    // Other numbers leave the colour of the call before, as the colour table does.
    return F_LastRgb;
}

void TqzvglVectorEngine::SetMaterialColor(int aci)
{
    const TqzvglColor3 &c = AciColor(aci);
    // The scratch copy carries the colour table's alpha, while the material itself stays opaque.
    // The material is always sent to the sink.
    F_ColorScratch.Ambient() = {c[0], c[1], c[2], F_Colors.Alpha()};
    F_Material.Ambient() = {c[0], c[1], c[2], 1};
    F_Material.Specular() = F_MaterialBaseColor;
    F_Material.Diffuse() = F_MaterialBaseColor;
    ApplyMaterial();
}

void TqzvglVectorEngine::SetUniformColor(int aci)
{
    const TqzvglColor3 &c = AciColor(aci);
    auto differs = [&c](const TqzvglColor4 &m) { return c[0] != m[0] || c[1] != m[1] || c[2] != m[2]; };
    // Only RGB is compared, not alpha. Setting the same colour twice sends the material to the
    // sink only once.
    const bool changed = differs(F_Material.Ambient()) || differs(F_Material.Specular()) || differs(F_Material.Diffuse());
    const TqzvglColor4 scratch{c[0], c[1], c[2], F_Colors.Alpha()};
    F_ColorScratch.Ambient() = F_ColorScratch.Specular() = F_ColorScratch.Diffuse() = scratch;
    const TqzvglColor4 opaque{c[0], c[1], c[2], 1};
    F_Material.Ambient() = F_Material.Specular() = F_Material.Diffuse() = opaque;
    if (changed)
        ApplyMaterial();
}

// ---- culling ----

TqzvglRect TqzvglVectorEngine::GetCullRect()
{
    const double cx = F_CurrentView.XCentre();
    const double cy = F_CurrentView.YCentre();
    // Only the view centre is compared. Screen width and height take effect only when the
    // rectangle is rebuilt.
    if (!F_CullRectValid || cx != F_CullCentreX || cy != F_CullCentreY) {
        F_CullRect = F_ViewMaths.CullRect(cx, cy, F_ScreenWidth, F_ScreenHeight);
        F_CullCentreX = cx;
        F_CullCentreY = cy;
        F_CullRectValid = true;
    }
    return F_CullRect;
}

bool TqzvglVectorEngine::CullVertex(const TqzvglVertexObject &v)
{
    // With culling disabled, nothing is ever culled.
    if (F_DisableCulling)
        return false;
    bool outside = false;
    PointOutsideRect(outside, GetCullRect(), v.X(), v.Y(), v.Z());
    return outside;
}

bool TqzvglVectorEngine::CullLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2)
{
    if (F_DisableCulling)
        return false;
    bool outside = false;
    SegmentOutsideRect(true, outside, GetCullRect(), v1.X(), v1.Y(), v1.Z(), v2.X(), v2.Y(), v2.Z());
    return outside;
}

bool TqzvglVectorEngine::CullCorners(const TqzvglVertexObject *corners, int count)
{
    if (F_DisableCulling)
        return false;
    // A triangle is culled only when all its corners lie beyond the same edge; Z is ignored.
    // Example with XMin 0: x = -5, -3, -1 is culled, but x = -5, -3, 2 is kept.
    const TqzvglRect r = GetCullRect();
    auto all = [&](auto beyond) { return std::all_of(corners, corners + count, beyond); };
    return all([&](const TqzvglVertexObject &v) { return v.X() < r.XMin; }) ||
           all([&](const TqzvglVertexObject &v) { return v.X() > r.XMax; }) ||
           all([&](const TqzvglVertexObject &v) { return v.Y() < r.YMin; }) ||
           all([&](const TqzvglVertexObject &v) { return v.Y() > r.YMax; });
}

} // namespace lumetra
