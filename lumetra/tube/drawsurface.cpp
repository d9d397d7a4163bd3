// The tube's surface: shaded triangles of the straights and bends (open triangle outlines in the
// mesh mode) and the wire mesh along the ring points, with the chosen bend red and the straight
// after it blue.
#include "lumetra/tube/drawpasses.h"
#include "lumetra/tube/drawpasses_support.h"

#include <vector>

namespace lumetra {

using namespace drawing;

namespace {

constexpr int kSmoothShade = 10;
constexpr int kFlatShade = 20;

// One face (triangle) in the slot's colour or the highlight colour: lit triangles with the ring
// points' normals, or in the mesh mode an unlit open outline of its three corners.
void DrawFace(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
              const TqzvglEntityAttrib &attrib, int face, int color)
{
    const bool mesh = tube.RenderMode() == 0;
    engine.SetShadeModel(tube.RenderMode() == 2 ? kFlatShade : kSmoothShade);
    engine.SetLightingIndex(mesh ? kLightingFlat : kLightingShaded);
    engine.BeginEntity(Colored(attrib, color), mesh ? TqzvglEntityKind::ekOpenPolyline : TqzvglEntityKind::ekTriangles);
    if (color >= 0)
        engine.SetMaterialColor(color);
    else
        engine.ApplyEntityColor(attrib, false);
    const TqzvglFacePointer &f = *tube.FacePointers().Objects(face);
    for (int c = 0; c < 3; ++c) {
        if (!mesh) {
            const TqzvglProfilePointer &profile = *tube.ProfilePointers().Objects(f.CornerProfile(c));
            const int normal = profile.Ring().Objects(f.CornerRingPosition(c))->NormalIndex();
            engine.AddNormal(*tube.VertexNormals().Objects(normal));
        }
        Emit(sink, tube, engine, Vertex(tube, f.CornerVertex(c)), kCodeFace);
    }
    engine.EndEntity();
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
    BeginFlat(engine, attrib, TqzvglEntityKind::ekLines, color);
    for (int p = first; p < last; ++p) {
        Emit(sink, tube, engine, Vertex(tube, tube.ProfilePointers().Objects(p)->Ring().Objects(k)->VertexIndex()),
             kCodeNone);
        Emit(sink, tube, engine,
             Vertex(tube, tube.ProfilePointers().Objects(p + 1)->Ring().Objects(k)->VertexIndex()), kCodeNone);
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
    for (int i = 0; i < markers.ObjectCount(); ++i) {
        const TqzvglIndexMarker &m = *markers.Objects(i);
        if (m.First() < 0)
            break;
        if (m.Number() < w.First || m.Number() >= w.Last)
            continue;
        const int color = m.Number() == tube.HighlightBend() ? kHighlightStraightColor : -1;
        for (int f = m.First(); f <= m.Last(); ++f)
            DrawFace(sink, tube, engine, attrib, f, color);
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
            for (int f = firstFace; f <= lastFace; ++f)
                DrawFace(sink, tube, engine, attrib, f, color);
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
    std::vector<WireSpan> spans;
    for (int j = w.First; j <= w.Last; ++j) {
        if (j == 0) {
            const int end = w.Rows == 2 ? FindBendProfile(tube, 1, kProfileEnd)
                                        : FindBendProfile(tube, 1, kProfileFirstTangent);
            spans.push_back({FindBendProfile(tube, 1, kProfileStart), end, -1});
        } else if (j == w.Rows - 1) {
            if (w.Rows == 2)
                continue;
            const int color = j == tube.HighlightBend() + 1 ? kHighlightStraightColor : -1;
            spans.push_back({FindBendProfile(tube, j - 1, kProfileSecondTangent),
                             FindBendProfile(tube, j - 1, kProfileEnd), color});
        } else {
            if (partial && j == w.Last)
                continue;
            const int color = j == tube.HighlightBend() ? kHighlightStraightColor : -1;
            spans.push_back({FindBendProfile(tube, j, kProfileSecondTangent),
                             FindBendProfile(tube, j + 1, kProfileFirstTangent), color});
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
    std::vector<WireSpan> spans;
    for (int j = w.First + 1; j < w.Last; ++j) {
        if (j <= 0 || j >= w.Rows - 1)
            continue;
        const int color = j == tube.HighlightBend() ? kHighlightBendColor : -1;
        spans.push_back({FindBendProfile(tube, j, kProfileFirstTangent), FindBendProfile(tube, j, kProfileSecondTangent),
                         color});
    }
    DrawWireSpans(sink, tube, engine, attrib, spans);
}

} // namespace lumetra
