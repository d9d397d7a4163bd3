// The tube's surface: shaded triangles of the straights and bends (open triangle outlines in the
// mesh mode) and the wire mesh along the ring points, with the chosen bend red and the straight
// after it blue.
#include "lumetra/tube/drawpasses.h"
#include "lumetra/tube/drawpasses_support.h"

#include <array>
#include <vector>

namespace lumetra {

using namespace drawing;

namespace {

constexpr int kSmoothShade = 10;
constexpr int kFlatShade = 20;

// Starts the entity of faces in the slot's colour or the highlight colour: lit triangles, or in
// the mesh mode an unlit open outline.
void BeginFaces(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TqzvglEntityAttrib &attrib, int color)
{
    const bool mesh = tube.RenderMode() == 0;
    engine.SetShadeModel(tube.RenderMode() == 2 ? kFlatShade : kSmoothShade);
    engine.SetLightingIndex(mesh ? kLightingFlat : kLightingShaded);
    engine.BeginEntity(Colored(attrib, color), mesh ? TqzvglEntityKind::ekOpenPolyline : TqzvglEntityKind::ekTriangles);
    if (color >= 0)
        engine.SetMaterialColor(color);
    else
        engine.ApplyEntityColor(attrib, false);
}

// While the tube is measured, a point given once more changes no extent: each vertex of the
// faces is given the first time it comes, in the order the faces give them.
class TSeenVertices {
public:
    explicit TSeenVertices(TqzvglTubeData &tube)
    {
        if (tube.Measuring())
            F_Seen.assign(static_cast<size_t>(tube.Vertices().ObjectCount()), 0);
    }
    // True the first time for a vertex, and always for an index outside the vertices.
    bool FirstSight(int vertex)
    {
        if (vertex < 0 || static_cast<size_t>(vertex) >= F_Seen.size()) {
            F_LastGiven = kOutside;
            return true;
        }
        F_Last = vertex;
        if (F_Seen[static_cast<size_t>(vertex)])
            return false;
        F_Seen[static_cast<size_t>(vertex)] = 1;
        F_LastGiven = vertex;
        return true;
    }
    // Gives the vertex again when it was passed over, so that the sink's last point is it.
    void EndWith(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine, int vertex)
    {
        if (vertex == F_Last && vertex != F_LastGiven)
            Emit(sink, tube, engine, Vertex(tube, vertex), kCodeFace);
        F_LastGiven = vertex;
    }

private:
    static constexpr int kOutside = -2;
    std::vector<unsigned char> F_Seen;
    int F_Last = -1;
    int F_LastGiven = -1;
};

// The corners of a face and the normals of their ring points.
struct TFace {
    std::array<const TqzvglVertexObject *, 3> Corners;
    std::array<const TqzvglVertexObject *, 3> Normals;
    bool Finite() const
    {
        for (int c = 0; c < 3; ++c)
            if (!Corners[static_cast<size_t>(c)]->IsFinite() || !Normals[static_cast<size_t>(c)]->IsFinite())
                return false;
        return true;
    }
};

TFace FaceAt(TqzvglTubeData &tube, int face)
{
    const TqzvglFacePointer &f = *tube.FacePointers().Objects(face);
    TFace result;
    for (int c = 0; c < 3; ++c) {
        const TqzvglProfilePointer &profile = *tube.ProfilePointers().Objects(f.CornerProfile(c));
        const int normal = profile.Ring().Objects(f.CornerRingPosition(c))->NormalIndex();
        result.Corners[static_cast<size_t>(c)] = &Vertex(tube, f.CornerVertex(c));
        result.Normals[static_cast<size_t>(c)] = tube.VertexNormals().Objects(normal);
    }
    return result;
}

// The three corners of a face into the open entity, each after its ring point's normal unless in
// the mesh mode.
void AddFace(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TFace &face)
{
    const bool mesh = tube.RenderMode() == 0;
    for (size_t c = 0; c < 3; ++c) {
        if (!mesh)
            engine.AddNormal(*face.Normals[c]);
        Emit(sink, tube, engine, *face.Corners[c], kCodeFace);
    }
}

// Faces first to last of a marker, in one colour. Lit faces are one entity of triangles: the
// engine makes a triangle primitive of every three corners, with the record a face of its own
// would get. A face with a corner or normal that is not a finite number is an entity of its own,
// which the engine drops, so that the faces around it stay. In the mesh mode every face is an
// outline of its own. While the tube is measured only the corners count: they go to the sink
// alone.
void DrawFaces(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
               const TqzvglEntityAttrib &attrib, int first, int last, int color, TSeenVertices &seen)
{
    if (tube.Measuring()) {
        for (int f = first; f <= last; ++f) {
            const TqzvglFacePointer &face = *tube.FacePointers().Objects(f);
            for (int c = 0; c < 3; ++c)
                if (seen.FirstSight(face.CornerVertex(c)))
                    Emit(sink, tube, engine, Vertex(tube, face.CornerVertex(c)), kCodeFace);
        }
        // The last point given is the last corner, as when every corner is given.
        if (first <= last)
            seen.EndWith(sink, tube, engine, tube.FacePointers().Objects(last)->CornerVertex(2));
        return;
    }
    const bool mesh = tube.RenderMode() == 0;
    // The corners and normals of the lit faces go to the entity in runs.
    constexpr size_t kRun = 64;
    std::array<TqzvglVertexObject, 3 * kRun> corners, normals;
    size_t gathered = 0;
    const auto flush = [&] {
        const int count = static_cast<int>(3 * gathered);
        engine.AddNormals(normals.data(), count);
        sink.AddPoints(tube, kCodeFace, &engine, corners.data(), count);
        gathered = 0;
    };
    bool open = false;
    for (int f = first; f <= last; ++f) {
        const TFace face = FaceAt(tube, f);
        if (mesh || !face.Finite()) {
            if (open) {
                flush();
                engine.EndEntity();
                open = false;
            }
            BeginFaces(tube, engine, attrib, color);
            AddFace(sink, tube, engine, face);
            engine.EndEntity();
            continue;
        }
        if (!open) {
            BeginFaces(tube, engine, attrib, color);
            open = true;
        }
        for (size_t c = 0; c < 3; ++c) {
            corners[3 * gathered + c] = *face.Corners[c];
            normals[3 * gathered + c] = *face.Normals[c];
        }
        if (++gathered == kRun)
            flush();
    }
    if (open) {
        flush();
        engine.EndEntity();
    }
}

// The ring of a profile as one closed loop of an open polyline.
void DrawRingLoop(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
                  const TqzvglEntityAttrib &attrib, int profile)
{
    const TqzvglSurfPointList &ring = tube.ProfilePointers().Objects(profile)->Ring();
    BeginFlat(engine, attrib, TqzvglEntityKind::ekOpenPolyline);
    for (int k = 0; k <= ring.ObjectCount() && ring.ObjectCount() > 0; ++k)
        Emit(sink, tube, engine, Vertex(tube, ring.Objects(k % ring.ObjectCount())->VertexIndex()), kCodeFace);
    engine.EndEntity();
}

// One wire along ring position k through every profile from first to last.
void DrawWire(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
              const TqzvglEntityAttrib &attrib, int k, int first, int last, int color)
{
    if (first < 0 || last < 0)
        return;
    const auto point = [&](int p) -> const TqzvglVertexObject & {
        return Vertex(tube, tube.ProfilePointers().Objects(p)->Ring().Objects(k)->VertexIndex());
    };
    // While the tube is measured only the points count, and each line starts where the one
    // before ended: that point is not given again.
    if (tube.Measuring()) {
        if (first < last)
            Emit(sink, tube, engine, point(first), kCodeNone);
        for (int p = first; p < last; ++p)
            Emit(sink, tube, engine, point(p + 1), kCodeNone);
        return;
    }
    BeginFlat(engine, attrib, TqzvglEntityKind::ekLines, color);
    for (int p = first; p < last; ++p) {
        Emit(sink, tube, engine, point(p), kCodeNone);
        Emit(sink, tube, engine, point(p + 1), kCodeNone);
    }
    engine.EndEntity();
}

} // namespace

void DrawStraightFaces(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotStraightFaces);
    TqzvglIndexMarkerList &markers = tube.IndexMarkers(2);
    if (!attrib.Enabled() || markers.ObjectCount() == 0)
        return;
    const RowWindow w = Window(tube);
    TSeenVertices seen(tube);
    for (int i = 0; i < markers.ObjectCount(); ++i) {
        const TqzvglIndexMarker &m = *markers.Objects(i);
        // A marker without faces means the faces are not all there: the step ends here, the
        // mesh mode's start ring included.
        if (m.First() < 0)
            return;
        if (m.Number() < w.First || m.Number() >= w.Last)
            continue;
        const int color = m.Number() == tube.HighlightBend() ? kHighlightStraightColor : -1;
        DrawFaces(sink, tube, engine, attrib, m.First(), m.Last(), color, seen);
    }
    if (tube.RenderMode() != 0)
        return;
    int start = FindBendProfile(tube, 1, kProfileStart);
    if ((tube.TruePointView() || tube.RotationView()) && w.First >= 1)
        start = FindBendProfile(tube, w.First, kProfileSecondTangent);
    if (start >= 0)
        DrawRingLoop(sink, tube, engine, attrib, start);
}

void DrawArcFaces(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotArcFaces);
    TqzvglIndexMarkerList &bends = tube.IndexMarkers(3);
    TqzvglIndexMarkerList &pairs = tube.IndexMarkers(4);
    if (!attrib.Enabled() || bends.ObjectCount() == 0)
        return;
    const RowWindow w = Window(tube);
    TSeenVertices seen(tube);
    for (int a = w.First; a <= w.Last - 2; ++a) {
        int first = -1, last = -1;
        bends.MarkerRange(a, first, last);
        if (first < 0)
            break;
        for (int m = first; m <= last; ++m) {
            int firstFace = -1, lastFace = -1;
            pairs.MarkerRange(m, firstFace, lastFace);
            if (firstFace < 0)
                return;
            const int color = pairs.Objects(m)->Number() == tube.HighlightBend() ? kHighlightBendColor : -1;
            DrawFaces(sink, tube, engine, attrib, firstFace, lastFace, color, seen);
        }
    }
}

namespace {

// One wire's run of profiles along a straight or bend, and its colour.
struct WireSpan {
    int First = -1, Last = -1, Color = -1;
};

// Draws the wires of every ring position k in turn along each span: the profile lookups are done
// once per span rather than once per wire.
void DrawWireSpans(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
                   const TqzvglEntityAttrib &attrib, const std::vector<WireSpan> &spans)
{
    const int n = tube.ProfilePointers().Objects(0)->Ring().ObjectCount();
    for (int k = 0; k < n; ++k)
        for (const WireSpan &s : spans)
            DrawWire(sink, tube, engine, attrib, k, s.First, s.Last, s.Color);
}

} // namespace

void DrawStraightWires(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotStraightWires);
    if (!attrib.Enabled() || tube.ProfilePointers().ObjectCount() == 0)
        return;
    const RowWindow w = Window(tube);
    const bool partial = tube.TrueBendView() || tube.TruePointView() || tube.RotationView();
    const TBendProfiles profiles(tube);
    std::vector<WireSpan> spans;
    for (int j = w.First; j <= w.Last; ++j) {
        if (j == 0) {
            const int end = w.Rows == 2 ? profiles.Find(1, kProfileEnd) : profiles.Find(1, kProfileFirstTangent);
            spans.push_back({profiles.Find(1, kProfileStart), end, -1});
        } else if (j == w.Rows - 1) {
            if (w.Rows == 2)
                continue;
            const int color = j == tube.HighlightBend() + 1 ? kHighlightStraightColor : -1;
            spans.push_back({profiles.Find(j - 1, kProfileSecondTangent), profiles.Find(j - 1, kProfileEnd), color});
        } else {
            if (partial && j == w.Last)
                continue;
            const int color = j == tube.HighlightBend() ? kHighlightStraightColor : -1;
            spans.push_back({profiles.Find(j, kProfileSecondTangent), profiles.Find(j + 1, kProfileFirstTangent), color});
        }
    }
    DrawWireSpans(sink, tube, engine, attrib, spans);
}

void DrawArcWires(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotArcWires);
    if (!attrib.Enabled() || tube.ProfilePointers().ObjectCount() == 0)
        return;
    const RowWindow w = Window(tube);
    const TBendProfiles profiles(tube);
    std::vector<WireSpan> spans;
    for (int j = w.First + 1; j < w.Last; ++j) {
        if (j <= 0 || j >= w.Rows - 1)
            continue;
        const int color = j == tube.HighlightBend() ? kHighlightBendColor : -1;
        spans.push_back({profiles.Find(j, kProfileFirstTangent), profiles.Find(j, kProfileSecondTangent), color});
    }
    DrawWireSpans(sink, tube, engine, attrib, spans);
}

} // namespace lumetra
