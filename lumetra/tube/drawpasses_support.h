// What the drawing steps share: vertex and row lookups that give the default point for a missing
// index, the row window, the attribute slots, and the highlight colour carried by an entity.
#pragma once

#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/engine/vertex.h"
#include "lumetra/tube/centreline.h"
#include "lumetra/tube/outline.h"
#include "lumetra/tube/pointsink.h"
#include "lumetra/tube/profiles.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubepoints.h"

#include <array>
#include <vector>

namespace lumetra::drawing {

// Attribute slots of the tube's elements.
enum Slot : int {
    kSlotCentreline = 0,
    kSlotArcCentres = 1,
    kSlotOutlineStraights = 2,
    kSlotOutlineArcs = 3,
    kSlotOutlineEdges = 4,
    kSlotOutlineArcEdges = 5,
    kSlotCentrelinePoints = 6,
    kSlotTangentPoints = 7,
    kSlotIntersectionExtensions = 8,
    kSlotTangentExtensions = 9,
    kSlotParallelExtensions = 10,
    kSlotPlaneVector = 11,
    kSlotEndProfiles = 12,
    kSlotBendProfiles = 13,
    kSlotTangentProfiles = 14,
    kSlotModProfiles = 15,
    kSlotHiddenProfiles = 16,
    kSlotUnbendMarks = 17,
    kSlotDatumLine = 18,
    kSlotTangentLines = 19,
    kSlotStraightFaces = 20,
    kSlotArcFaces = 21,
    kSlotStraightWires = 22,
    kSlotArcWires = 23,
    kSlotPointLabels = 24,
    kSlotTangentLabels = 25,
    kSlotBendLabels = 26,
    kSlotDepthLabels = 27,
};

// Highlight colours (ACI): the chosen bend red, the straight after it blue.
inline constexpr int kHighlightBendColor = 1;
inline constexpr int kHighlightStraightColor = 5;

// Colour of an identified centreline segment.
inline constexpr int kIdentifiedColor = 255;

// Point codes passed with each point; nothing reads them.
inline constexpr int kCodeNone = -1;
inline constexpr int kCodeProfile = 110;
inline constexpr int kCodeEndView = 160;
inline constexpr int kCodeFace = 180;
inline constexpr int kCodeOutline = 190;
inline constexpr int kCodeCentrelineStart = 210;
inline constexpr int kCodeCentrelineEnd = 220;

// The tube's vertex at index (the default vertex for a missing index).
inline const TqzvglVertexObject &Vertex(TqzvglTubeData &tube, int index) { return *tube.Vertices().Objects(index); }

// Start and end vertex of centreline segment s (joining rows s - 1 and s).
inline const TqzvglVertexObject &SegmentStart(TqzvglTubeData &tube, int s)
{
    return Vertex(tube, tube.VectorPointers().Objects(s - 1)->StartIndex());
}
inline const TqzvglVertexObject &SegmentEnd(TqzvglTubeData &tube, int s)
{
    return Vertex(tube, tube.VectorPointers().Objects(s - 1)->EndIndex());
}

// The rows a step draws: First and Last, and the row count.
struct RowWindow {
    int First = 0;
    int Last = -1;
    int Rows = 0;
};
RowWindow Window(TqzvglTubeData &tube);

// The profile of a bend by kind (sequence 0); -1 when there is none.
inline int FindBendProfile(TqzvglTubeData &tube, int bend, int kind)
{
    return tube.ProfilePointers().FindProfile(kProfileTag, bend, kind, 0);
}

// The start, tangent and end profiles of every bend, found in one pass over the profiles: the
// answers of FindBendProfile, for a step that asks for many bends.
class TBendProfiles {
public:
    explicit TBendProfiles(TqzvglTubeData &tube);
    int Find(int bend, int kind) const;

private:
    static int KindSlot(int kind);
    TqzvglTubeData &F_Tube;
    // By bend: the first profile of each of the four kinds.
    std::vector<std::array<int, 4>> F_First;
};

// The slot's attribute, carrying the colour in place of the slot's own when colour is not
// negative, so that the replay (which takes the colour from each primitive's attribute) shows it.
TqzvglEntityAttrib Colored(const TqzvglEntityAttrib &attrib, int color);

// The arc of a bend about its centre at radius, from its first to its second tangent point's
// side: StartAngle -90 from the incoming direction, through the bend angle, about the bend's axis.
// The DXF points are left for the caller.
TqzvglArcParams BendArc(TqzvglTubeData &tube, const TqzvglArcEntity &arc, double radius);

// While the handler measures, only points through the sink count: what a step hands to the engine
// directly (arcs, circles, points, texts) is left out, so a measuring pass leaves no primitives.
inline bool DirectDraws(const TqzvglTubeData &tube) { return !tube.Measuring(); }

// Whether a step that draws arcs at the bends runs: its slot is on and the centreline has bend
// points, and the tube is not being measured. When it does, flat lighting and the slot's colour are set.
bool StartBendArcs(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TqzvglEntityAttrib &attrib);

// Sets flat lighting and the slot's colour (or the given colour) and begins an entity.
void BeginFlat(TqzvglVectorEngine &engine, const TqzvglEntityAttrib &attrib, TqzvglEntityKind kind,
               int color = -1);

// Emits a point of the tube through the sink.
inline void Emit(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
                 const TqzvglVertexObject &v, int code)
{
    sink.AddVertexPoint(tube, v, &engine, code);
}

// The point at distance from p towards q, both taken in the X-Y plane (Z = 0); copies, so the
// tube's own vertices keep their Z.
TqzvglVertexObject PointTowards2D(TqzvglVertexObject p, TqzvglVertexObject q, double distance);
// p + length at angle (degrees) in the X-Y plane, Z = 0.
TqzvglVertexObject Polar2D(const TqzvglVertexObject &p, double length, double angle);
// Direction (degrees, X-Y plane) from p to q.
double Direction2D(const TqzvglVertexObject &p, const TqzvglVertexObject &q);

} // namespace lumetra::drawing
