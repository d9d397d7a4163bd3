/*
 * Builds the tube's surface from its centreline. BuildProfiles lays down rings of vertices
 * (profiles) in list order: a start ring, then for each bend a first tangent ring, arc rings and a
 * second tangent ring, with optional outside-diameter rings along the straights, and finally an
 * end ring. Each ring after the start is a copy of the current source ring that is then rescaled,
 * placed and turned. A bend is built in its own canonical frame: the vertices it reads are moved
 * into that frame, its rings are made there, and everything is moved back out. BuildFaces joins
 * consecutive rings with bands of triangles and writes index markers; ComputeVertexNormals then
 * averages, at each ring point, the normals of the faces that BuildFaces recorded there.
 */
#include "lumetra/tube/profiles.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/engine/planealign.h"
#include "lumetra/tube/centreline.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubepoints.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <optional>
#include <vector>

namespace lumetra {

namespace {

// Tags that BuildFaces writes into the index markers: 22 for the bands of the first straight, 24
// for those of later straights, 41 for each ring pair of a bend, and 40 for a bend's entry in list
// 3.
constexpr int kFirstStraightTag = 22;
constexpr int kStraightTag = 24;
constexpr int kBendTag = 40;
constexpr int kBendPairTag = 41;

// Rows closer than this on both axes of a plane have no direction in it.
constexpr double kSameRowTolerance = 0.005;

// Bounds-checked lookup; gives null for any index outside the list, including the -1 that stands
// for "no vertex".
TqzvglVertexObject *VertexAt(TqzvglTubeData &tube, int index)
{
    return index >= 0 && index < tube.Vertices().ObjectCount() ? tube.Vertices().Objects(index) : nullptr;
}

// The vertex's coordinates, the origin for an index outside the list.
TqzvglVertexObject VertexOrOrigin(TqzvglTubeData &tube, int index)
{
    const TqzvglVertexObject *v = VertexAt(tube, index);
    return v ? *v : TqzvglVertexObject();
}

// Bounds-checked like VertexAt: any index outside the profile list gives null.
TqzvglProfilePointer *ProfileAt(TqzvglTubeData &tube, int index)
{
    return index >= 0 && index < tube.ProfilePointers().ObjectCount() ? tube.ProfilePointers().Objects(index)
                                                                       : nullptr;
}

// Every vertex of the profile: centre, axis point, up point and the ring.
template <typename F>
void ForEachProfileVertex(TqzvglTubeData &tube, const TqzvglProfilePointer &p, F &&f)
{
    // Indices with no vertex are skipped, so a profile without an axis or up point is still walked
    // safely.
    const auto visit = [&](int index) {
        if (TqzvglVertexObject *v = VertexAt(tube, index))
            f(*v);
    };
    visit(p.Centre());
    visit(p.AxisPoint());
    visit(p.UpPoint());
    for (int k = 0; k < p.Ring().ObjectCount(); ++k)
        visit(p.Ring().Objects(k)->VertexIndex());
}

// A new empty profile with its identification.
int AddProfile(TqzvglTubeData &tube, int tag, int sequence, int kind, int bend)
{
    // The record is fetched after Add, because adding to the list may move its records.
    const int index = tube.ProfilePointers().Add();
    TqzvglProfilePointer &p = *tube.ProfilePointers().Objects(index);
    p.SetTag(tag);
    p.SetBendNumber(bend);
    p.SetKind(kind);
    p.SetSequence(sequence);
    return index;
}

void AddRingPoint(TqzvglProfilePointer &p, int vertex)
{
    p.Ring().Objects(p.Ring().Add())->SetVertexIndex(vertex);
}

// A square section always has 4 points. Otherwise, render modes up to 2 use the shaded facet count
// and all others the plain count. A count of zero or less falls back to the matching default.
int RingPointCount(const TqzvglTubeData &tube)
{
    if (tube.SquareSection())
        return 4;
    const bool shaded = tube.RenderMode() <= 2;
    const int n = shaded ? tube.ShadedFacets() : tube.Facets();
    return n > 0 ? n : (shaded ? kDefaultShadedFacets : kDefaultFacets);
}

// Angle2D with "no direction" as an empty answer.
std::optional<double> Direction(const TqzvglVertexObject &from, const TqzvglVertexObject &to)
{
    // Angle2D signals "no direction" with a value below -180; here that becomes an empty optional.
    const double a = Angle2D(from.X(), from.Y(), to.X(), to.Y());
    return a < -180 ? std::nullopt : std::optional<double>(a);
}

void MoveCentreTo(TqzvglTubeData &tube, int profile, const TqzvglVertexObject &target)
{
    const TqzvglProfilePointer *p = ProfileAt(tube, profile);
    if (!p)
        return;
    // The shift is target minus the current centre. A profile whose centre index has no vertex is
    // measured as if its centre were at the origin.
    const TqzvglVertexObject d = target - VertexOrOrigin(tube, p->Centre());
    TranslateProfile(tube, profile, d.X(), d.Y(), d.Z());
}

// ScaleProfile with the centre kept where it was.
void RescaleInPlace(TqzvglTubeData &tube, int profile, double s)
{
    const TqzvglProfilePointer *p = ProfileAt(tube, profile);
    if (!p)
        return;
    // ScaleProfile scales every coordinate, which moves the centre as well. So the centre is
    // recorded first and the profile is moved back onto it afterwards, leaving only its size
    // changed.
    const TqzvglVertexObject centre = VertexOrOrigin(tube, p->Centre());
    ScaleProfile(tube, profile, s);
    MoveCentreTo(tube, profile, centre);
}

// Turns the profile about its own centre.
void TurnAboutCentre(TqzvglTubeData &tube, int profile, double a2)
{
    const TqzvglProfilePointer *p = ProfileAt(tube, profile);
    if (!p)
        return;
    const TqzvglVertexObject c = VertexOrOrigin(tube, p->Centre());
    // The turn uses only the second angle, with the profile's own centre as pivot.
    RotateProfile(tube, profile, 0, a2, 0, c.X(), c.Y(), c.Z());
}

void SetPlacement(TqzvglTubeData &tube, int profile, double diameter, int segment)
{
    // An index with no profile is ignored.
    if (TqzvglProfilePointer *p = ProfileAt(tube, profile)) {
        p->SetDiameter(diameter);
        p->SetSegmentNumber(segment);
    }
}

// A turn about a pivot as VertexRotate makes it, its terms worked out once for many points.
class TTurn {
public:
    // The angles are normalised and the rotation terms are combined once, so that Apply can run
    // cheaply over many points. If all three angles are zero after normalising, Apply leaves
    // points untouched.
    TTurn(double a1, double a2, double a3, const TqzvglVertexObject &pivot) : F_Pivot(pivot)
    {
        a1 = NormalizeAngle(a1);
        a2 = NormalizeAngle(a2);
        a3 = NormalizeAngle(a3);
        F_None = a1 == 0 && a2 == 0 && a3 == 0;
        if (!F_None)
            F_Terms = TqzvglRotationTerms::Combined(a1, a2, a3);
    }
    void Apply(TqzvglVertexObject &v) const
    {
        if (!F_None)
            v = F_Terms.Apply(v - F_Pivot) + F_Pivot;
    }

private:
    TqzvglVertexObject F_Pivot;
    TqzvglRotationTerms F_Terms;
    bool F_None = true;
};

// A bend's frame: the canonical frame of rows i - 1, i, i + 1, where the straight into the bend
// runs along +X and the bend turns towards +Y.
class TBendFrame {
public:
    // In takes off the origin and then turns by the negated angles as one combined turn. Out
    // applies the angles one at a time, third first, and then adds the origin back. BuildBend
    // moves vertices In before it builds and Out afterwards.
    TBendFrame(const TqzvglAlignAngles &a, const TqzvglVertexObject &origin)
        : F_Origin(origin), F_In(-a.Angle1, -a.Angle2, -a.Angle3, {}), F_Out{TTurn(0, 0, a.Angle3, {}),
                                                                             TTurn(0, a.Angle2, 0, {}),
                                                                             TTurn(a.Angle1, 0, 0, {})}
    {
    }
    void In(TqzvglVertexObject &v) const
    {
        v -= F_Origin;
        F_In.Apply(v);
    }
    void Out(TqzvglVertexObject &v) const
    {
        for (const TTurn &turn : F_Out)
            turn.Apply(v);
        v += F_Origin;
    }

private:
    TqzvglVertexObject F_Origin;
    TTurn F_In;
    std::array<TTurn, 3> F_Out;
};

// The direction (X-Y, degrees) from the radius corner to the second tangent point of tangent
// record Index.
double RecordAngle(TqzvglTubeData &tube, int index)
{
    // Index must name an existing record. A corner or second tangent vertex that is missing is
    // read as the origin.
    const TqzvglTangentPointer *record = tube.TangentPointers().Objects(index);
    const TqzvglVertexObject corner = VertexOrOrigin(tube, record->Corner());
    const TqzvglVertexObject t2 = VertexOrOrigin(tube, record->SecondTangent());
    return Angle2D(corner.X(), corner.Y(), t2.X(), t2.Y());
}

// What the builder looks up again and again by bend number, found in one pass each: the first
// tangent marker of a bend, the vertices of its first and second tangent points (the answers of
// FindMarker and FindVertex), and its first tangent record, kept up as records are added.
class TBendLookups {
public:
    explicit TBendLookups(TqzvglTubeData &tube) : F_Tube(tube)
    {
        // Each table has rows + 1 slots, so any bend number from 0 to the row count indexes it
        // directly; -1 means none. Every scan runs from the last entry to the first, so when
        // several entries share a bend number the lowest index wins.
        const size_t size = static_cast<size_t>(tube.ShapeData().XYZRows().ObjectCount() + 1);
        F_Marker.assign(size, -1);
        F_FirstTangent.assign(size, -1);
        F_SecondTangent.assign(size, -1);
        F_Record.assign(size, -1);
        const TqzvglIndexMarkerList &markers = tube.IndexMarkers(1);
        for (int i = markers.ObjectCount() - 1; i >= 0; --i)
            if (const int n = markers.Objects(i)->Number(); Known(n))
                F_Marker[static_cast<size_t>(n)] = i;
        const TqzvglVertexPointerList &pointers = tube.VertexPointers();
        for (int i = pointers.ObjectCount() - 1; i >= 0; --i) {
            const TqzvglVertexPointer &p = *pointers.Objects(i);
            // Only pointers with marker 0 and sequence 0 are cached, the same criteria as the
            // FindVertex calls in AddTangentRecord.
            if (!Known(p.BendNumber()) || p.Marker() != 0 || p.Sequence() != 0)
                continue;
            if (p.Kind() == kCentrelineFirstTangent)
                F_FirstTangent[static_cast<size_t>(p.BendNumber())] = p.VertexIndex();
            else if (p.Kind() == kCentrelineSecondTangent)
                F_SecondTangent[static_cast<size_t>(p.BendNumber())] = p.VertexIndex();
        }
        for (int i = tube.TangentPointers().ObjectCount() - 1; i >= 0; --i)
            NoteRecord(i);
    }
    // FindMarker on the tangent markers.
    void Marker(int bend, int &first, int &last) const
    {
        // A bend number outside the tables falls back to the list's own search.
        if (!Known(bend)) {
            F_Tube.IndexMarkers(1).FindMarker(bend, first, last);
            return;
        }
        const int index = F_Marker[static_cast<size_t>(bend)];
        // With no marker, first is set to -1 and last is left as the caller had it.
        if (index < 0)
            first = -1;
        else
            F_Tube.IndexMarkers(1).MarkerRange(index, first, last);
    }
    // AddTangentRecord.
    int AddRecord(int bend)
    {
        const bool known = Known(bend);
        // For a bend number inside the tables, the record is built from the cached tangent
        // vertices instead of searching the pointer list.
        const int corner = known ? AddTangentRecordAt(F_Tube, bend, F_FirstTangent[static_cast<size_t>(bend)],
                                                      F_SecondTangent[static_cast<size_t>(bend)])
                                 : AddTangentRecord(F_Tube, bend);
        // The record is noted only when the bend has none yet. This keeps the lowest-index record,
        // the same one that TangentRecordAngle's forward search finds.
        if (known && F_Record[static_cast<size_t>(bend)] < 0)
            NoteRecord(F_Tube.TangentPointers().ObjectCount() - 1);
        return corner;
    }
    // TangentRecordAngle.
    double RecordAngleOf(int bend) const
    {
        if (!Known(bend))
            return TangentRecordAngle(F_Tube, bend);
        const int index = F_Record[static_cast<size_t>(bend)];
        // Gives -1 when the bend has no record, matching TangentRecordAngle.
        return index < 0 ? -1 : RecordAngle(F_Tube, index);
    }

private:
    bool Known(int bend) const { return bend >= 0 && static_cast<size_t>(bend) < F_Marker.size(); }
    void NoteRecord(int index)
    {
        const int bend = F_Tube.TangentPointers().Objects(index)->BendNumber();
        if (Known(bend))
            F_Record[static_cast<size_t>(bend)] = index;
    }

    TqzvglTubeData &F_Tube;
    std::vector<int> F_Marker, F_FirstTangent, F_SecondTangent, F_Record;
};

// An outside-diameter node: its distance along the straight and its diameter.
double NodeDistance(const TqzvglODModNode &node) { return node.Value1(); }
double NodeDiameter(const TqzvglODModNode &node) { return node.Value2(); }

// The rings of one tube, in list order: start, [OD], per bend T1, arc rings, T2, [OD], end.
class TProfileBuilder {
public:
    // F_ODDiameter starts at the shape's diameter and F_ODScale at 1. Both stay there until a node
    // in AddODProfiles changes them.
    explicit TProfileBuilder(TqzvglTubeData &tube)
        : F_Tube(tube), F_Lookups(tube), F_ODDiameter(tube.ShapeData().Diameter())
    {
    }

    void BuildStraightTube();
    void BuildBentTube();

private:
    int Copy(int kind, int bend, int sequence = 0)
    {
        // Copies the current source ring and tags the copy with kProfileTag.
        return CopyProfile(F_Tube, F_Source, sequence, kind, bend, kProfileTag);
    }
    // A copy of the source at the current outside diameter, centred on target.
    int PlacedCopy(int kind, int bend, int sequence, const TqzvglVertexObject &target, int segment)
    {
        // The copy is rescaled in place first, while it still sits where the source was, and only
        // then moved onto the target.
        const int p = Copy(kind, bend, sequence);
        RescaleInPlace(F_Tube, p, F_ODScale);
        MoveCentreTo(F_Tube, p, target);
        SetPlacement(F_Tube, p, F_ODDiameter, segment);
        return p;
    }
    double NodeScale(const TqzvglODModNode &node) const
    {
        const double d = NodeDiameter(node);
        // A custom profile takes the node's diameter directly as its scale. Otherwise the scale is
        // the ratio to the shape's diameter, e.g. a node of 25 on a 20 tube gives 1.25. A zero
        // shape diameter would give a value that is not finite, so the scale falls back to 1.
        const double scale = F_Tube.CustomProfile() ? d : d / F_Tube.ShapeData().Diameter();
        return std::isfinite(scale) ? scale : 1.0;
    }
    const TqzvglODModNodeList *NodeList(int straight)
    {
        // Gives null when outside-diameter changes are disabled or when the straight has no node
        // list.
        if (!F_Tube.ODModsEnabled())
            return nullptr;
        const int list = F_Tube.ODMods().FindNodeList(straight);
        return list < 0 ? nullptr : F_Tube.ODMods().Objects(list);
    }
    int MakeStartProfile();
    int MakeEndProfile(int bend, int segment);
    void AddODProfiles(int straight, const TqzvglVertexObject &a, const TqzvglVertexObject &b,
                       const TqzvglVertexObject &c, const TqzvglVertexObject &d);
    void BuildBend(int bend, int lastBend);

    TqzvglTubeData &F_Tube;
    TBendLookups F_Lookups;
    // The ring that the next copies are made from: the start ring, and after each bend that bend's
    // second tangent ring.
    int F_Source = -1;
    // The start ring, kept so that BuildBend can rescale it once the first straight's nodes are
    // known.
    int F_Start = -1;
    // The current outside diameter. Each node sets it, and the rings that follow keep the diameter
    // of the last node seen.
    double F_ODScale = 1.0;
    double F_ODDiameter;
};

int TProfileBuilder::MakeStartProfile()
{
    // The start ring moves to the start extension point only when there is one. Its diameter is
    // always the shape's own, and it becomes the source for the next copies.
    F_Start = CreateProfile(F_Tube, kProfileTag, 0, kProfileStart, 1);
    TqzvglVertexObject at;
    if (StartExtensionPoint(F_Tube, at))
        MoveCentreTo(F_Tube, F_Start, at);
    SetPlacement(F_Tube, F_Start, F_Tube.ShapeData().Diameter(), 1);
    F_Source = F_Start;
    return F_Start;
}

int TProfileBuilder::MakeEndProfile(int bend, int segment)
{
    const int p = Copy(kProfileEnd, bend);
    TqzvglVertexObject at;
    if (EndExtensionPoint(F_Tube, at))
        MoveCentreTo(F_Tube, p, at);
    // Rescaled after the move, in place, so the end ring keeps the extension point as its centre.
    // Its diameter is the shape's diameter times the current scale, e.g. 20 × 1.25 = 25.
    RescaleInPlace(F_Tube, p, F_ODScale);
    SetPlacement(F_Tube, p, F_Tube.ShapeData().Diameter() * F_ODScale, segment);
    return p;
}

void TProfileBuilder::AddODProfiles(int straight, const TqzvglVertexObject &a, const TqzvglVertexObject &b,
                                    const TqzvglVertexObject &c, const TqzvglVertexObject &d)
{
    const TqzvglODModNodeList *nodes = NodeList(straight);
    if (!nodes)
        return;
    // One ring per node, with the node's position in the list as its sequence number. Each node
    // also updates the current scale and diameter for the rings that follow.
    for (int j = 0; j < nodes->ObjectCount(); ++j) {
        const TqzvglODModNode &node = *nodes->Objects(j);
        F_ODScale = NodeScale(node);
        F_ODDiameter = NodeDiameter(node);
        const int p = Copy(kProfileODMod, straight, j);
        // A plain ScaleProfile is enough here, because the centre is moved onto the node's point
        // straight afterwards. PointOnSegment picks that point from a to d according to the node's
        // mode and distance.
        ScaleProfile(F_Tube, p, F_ODScale);
        MoveCentreTo(F_Tube, p, PointOnSegment(node.Mode(), a, b, c, d, NodeDistance(node)));
        SetPlacement(F_Tube, p, F_ODDiameter, straight);
    }
}

void TProfileBuilder::BuildStraightTube()
{
    // Turn the straight onto +X about its first row, build there, and turn everything back.
    F_Tube.SetReferencePoint(1);
    // The pivot is the reference point of row 1. The straight is turned about it and every profile
    // is later turned back about it.
    const TqzvglVertexObject pivot = F_Tube.ReferencePoint();
    const TqzvglVectorPointer *segment = F_Tube.VectorPointers().Objects(0);
    const int endIndex = segment->EndIndex();
    const TqzvglVertexObject first = VertexOrOrigin(F_Tube, segment->StartIndex());
    // Nothing is built when the straight has no end vertex.
    if (!VertexAt(F_Tube, endIndex))
        return;
    // Looked up at each use: making profiles appends vertices, which may move them.
    const auto endVertex = [this, endIndex]() -> TqzvglVertexObject & { return *VertexAt(F_Tube, endIndex); };
    const TqzvglVertexObject r0 = RowPoint(F_Tube, 0), r1 = RowPoint(F_Tube, 1);
    // Two rows count as having no direction only when both differences are below the tolerance,
    // e.g. 0.003 and 0.004. In that case the heading is taken as 0.
    const auto apart = [](double a, double b) {
        return std::abs(a) >= kSameRowTolerance || std::abs(b) >= kSameRowTolerance;
    };
    // When Angle2D finds no direction the turn is 0; otherwise the angle is normalised.
    const auto turn = [](double x0, double y0, double x1, double y1) {
        const double a = Angle2D(x0, y0, x1, y1);
        return a < -180 ? 0.0 : NormalizeAngle(a);
    };
    const double axy = apart(r1.X() - r0.X(), r1.Y() - r0.Y()) ? turn(r0.X(), r0.Y(), r1.X(), r1.Y()) : 0.0;
    VertexRotate(endVertex(), 0, axy, 0, pivot.X(), pivot.Y(), pivot.Z());
    // The elevation is read from the straight as turned, so that the ring stands square to it.
    const TqzvglVertexObject &end = endVertex();
    const double axz = axy == 0 || apart(end.X() - pivot.X(), end.Z() - pivot.Z())
                           ? turn(pivot.X(), pivot.Z(), end.X(), end.Z())
                           : 0.0;
    // After the heading and elevation turns, the end vertex lies on the straight as turned onto
    // +X. The outside-diameter rings are placed between it and the first row.
    VertexRotate(endVertex(), -axz, 0, 0, pivot.X(), pivot.Y(), pivot.Z());

    MakeStartProfile();
    const TqzvglVertexObject last = endVertex();
    AddODProfiles(1, first, last, first, last);
    MakeEndProfile(1, 1);

    // Every profile in the list is turned back, elevation first and then heading, which is the
    // reverse order of the turns applied to the end vertex.
    for (int p = 0; p < F_Tube.ProfilePointers().ObjectCount(); ++p) {
        RotateProfile(F_Tube, p, axz, 0, 0, pivot.X(), pivot.Y(), pivot.Z());
        RotateProfile(F_Tube, p, 0, -axy, 0, pivot.X(), pivot.Y(), pivot.Z());
    }
    // The end vertex is restored in the same order, so the centreline is left as it was found.
    VertexRotate(endVertex(), axz, 0, 0, pivot.X(), pivot.Y(), pivot.Z());
    VertexRotate(endVertex(), 0, -axy, 0, pivot.X(), pivot.Y(), pivot.Z());
}

void TProfileBuilder::BuildBentTube()
{
    // Bends are numbered 1 to rows - 2. Bend i sits at row i, between straight i - 1 and straight
    // i (vector pointers i - 1 and i).
    const int lastBend = F_Tube.ShapeData().XYZRows().ObjectCount() - 2;
    for (int i = 1; i <= lastBend; ++i)
        BuildBend(i, lastBend);
}

void TProfileBuilder::BuildBend(int i, int lastBend)
{
    // The source ring before this bend: -1 for the first bend, otherwise the previous bend's
    // second tangent ring.
    const int previous = F_Source;
    F_Tube.SetReferencePoint(i + 1);
    TqzvglVertexObject o = RowPoint(F_Tube, i - 1), b = RowPoint(F_Tube, i), c = RowPoint(F_Tube, i + 1), p1, origin;
    // Only the angles and origin are used to build the frame; p1 is not read afterwards.
    const TqzvglAlignAngles angles = PlaneAlignAngles(p1, o, b, c, origin);
    const TBendFrame frame(angles, origin);

    // What this bend reads: the row copies of the straights on both sides, the bend's own
    // centreline points, the next bend's first tangent point, and the ring copied from.
    const TqzvglVectorPointer *before = F_Tube.VectorPointers().Objects(i - 1);
    const TqzvglVectorPointer *after = F_Tube.VectorPointers().Objects(i);
    std::vector<int> moved{before->StartIndex(), before->EndIndex(), after->StartIndex(), after->EndIndex()};
    int firstPointer = -1, lastPointer = -1;
    F_Lookups.Marker(i, firstPointer, lastPointer);
    // With no marker, last is set to -2 so that the loop below adds nothing.
    if (firstPointer < 0)
        lastPointer = -2;
    for (int k = firstPointer; k <= lastPointer; ++k)
        moved.push_back(F_Tube.VertexPointers().Objects(k)->VertexIndex());
    int nextFirst = -1, nextLast = -1;
    // The next bend's first tangent point bounds this bend's outside-diameter rings, so it has to
    // be moved into the frame as well.
    if (i < lastBend) {
        F_Lookups.Marker(i + 1, nextFirst, nextLast);
        moved.push_back(F_Tube.VertexPointers().Objects(nextFirst)->VertexIndex());
    }
    // The source ring is moved in because the copies made from it must start in this frame.
    if (const TqzvglProfilePointer *source = ProfileAt(F_Tube, previous))
        ForEachProfileVertex(F_Tube, *source, [&](TqzvglVertexObject &v) { frame.In(v); });
    // Duplicates are removed, for example a vertex shared by two straights; otherwise that vertex
    // would be moved into the frame twice.
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    for (const int index : moved)
        if (TqzvglVertexObject *v = VertexAt(F_Tube, index))
            frame.In(*v);
    // Every vertex appended from here on is created inside the frame and is moved out at the end.
    const int mark = F_Tube.Vertices().ObjectCount();

    const TqzvglVertexObject rowBefore = VertexOrOrigin(F_Tube, before->StartIndex());
    const auto pointerVertex = [&](int pointer) {
        return pointer < 0 ? TqzvglVertexObject()
                           : VertexOrOrigin(F_Tube, F_Tube.VertexPointers().Objects(pointer)->VertexIndex());
    };
    const TqzvglVertexObject t1 = pointerVertex(firstPointer);
    // The first bend also makes the start ring and the outside-diameter rings of straight 1,
    // placed between the rows of the straight before it and the first tangent point.
    if (i == 1) {
        MakeStartProfile();
        AddODProfiles(1, rowBefore, VertexOrOrigin(F_Tube, before->EndIndex()), rowBefore, t1);
    }
    // The tangent record's corner is computed in this frame: length t back along X and the radius
    // up along Y from the row. That makes it the centre that the arc rings are turned against.
    const TqzvglVertexObject corner = VertexOrOrigin(F_Tube, F_Lookups.AddRecord(i));
    PlacedCopy(kProfileFirstTangent, i, 0, t1, i);

    // The arc rings face along the arc: a ring facing +X is turned by 270 - theta about its centre,
    // theta being the direction from the arc centre to the ring's point. A bend of no radius has
    // no such direction: its rings turn by their share of the bend angle instead.
    const double bendAngle = F_Tube.ArcEntities().Objects(i - 1)->BendAngle();
    // Steps is at least 1, so there is no division by zero when first and last are equal. Example:
    // first 10, last 14 and a 90 bend; point 12 with no direction gives theta 90 × 2 / 4 - 90 =
    // -45, so it turns by 315.
    const int steps = std::max(1, lastPointer - firstPointer);
    for (int k = firstPointer + 1; k < lastPointer; ++k) {
        const TqzvglVertexPointer *pointer = F_Tube.VertexPointers().Objects(k);
        // Pointers inside the range that are not arc points of this bend are skipped.
        if (pointer->Kind() != kCentrelineArcPoint || pointer->BendNumber() != i)
            continue;
        const TqzvglVertexObject point = pointerVertex(k);
        const double theta = Direction(corner, point).value_or(bendAngle * (k - firstPointer) / steps - 90);
        // Arc rings get segment -1; the tangent rings carry the numbers of their straights.
        const int p = PlacedCopy(kProfileArcPoint, i, k, point, -1);
        TurnAboutCentre(F_Tube, p, 270 - theta);
    }

    const TqzvglVertexObject t2 = pointerVertex(lastPointer);
    const int second = PlacedCopy(kProfileSecondTangent, i, 0, t2, i + 1);
    // Unbend rows leave the second tangent ring unturned. When the corner and second tangent have
    // no direction in X-Y, the turn falls back to bendAngle - 90, e.g. 0 for a 90 bend, which
    // gives a turn of 270.
    if (!F_Tube.ShapeData().XYZRows().Objects(i)->Unbend()) {
        const double angle = F_Lookups.RecordAngleOf(i);
        TurnAboutCentre(F_Tube, second, 270 - (angle < -180 ? bendAngle - 90 : angle));
    }
    // The start ring is rescaled only after this bend's rings have been copied from their source,
    // so the copies are not affected. It takes the scale of the first node on straight 1.
    if (i == 1) {
        if (const TqzvglODModNodeList *nodes = NodeList(1)) {
            const double scale = NodeScale(*nodes->Objects(0));
            RescaleInPlace(F_Tube, F_Start, scale);
            SetPlacement(F_Tube, F_Start, F_Tube.ShapeData().Diameter() * scale, 1);
        }
    }
    // The next bend copies from this second tangent ring.
    F_Source = second;

    const TqzvglVertexObject rowAfter = VertexOrOrigin(F_Tube, after->EndIndex());
    // After the last bend there is no next tangent point, so the row at the end of the straight is
    // used instead.
    const TqzvglVertexObject next = i < lastBend ? pointerVertex(nextFirst) : rowAfter;
    AddODProfiles(i + 1, VertexOrOrigin(F_Tube, after->StartIndex()), rowAfter, t2, next);
    if (i == lastBend)
        MakeEndProfile(i, i + 1);

    // Back into the world: the points moved in, the ring copied from, and all made since.
    for (const int index : moved)
        if (TqzvglVertexObject *v = VertexAt(F_Tube, index))
            frame.Out(*v);
    if (const TqzvglProfilePointer *source = ProfileAt(F_Tube, previous))
        ForEachProfileVertex(F_Tube, *source, [&](TqzvglVertexObject &v) { frame.Out(v); });
    // Covers everything appended since mark: the new rings and the vertices of the tangent record.
    for (int index = mark; index < F_Tube.Vertices().ObjectCount(); ++index)
        frame.Out(*F_Tube.Vertices().Objects(index));
}

// Appends the triangle of the three (profile, ring position) corners with its face normal.
void AddTriangle(TqzvglTubeData &tube, const std::array<std::pair<int, int>, 3> &corners)
{
    // The new face's index is the face count before it is added. Each corner's ring point records
    // that face, so ComputeVertexNormals can find it later. A missing vertex is read as the
    // origin.
    const int face = tube.FacePointers().ObjectCount();
    std::array<int, 3> vertices;
    std::array<const TqzvglVertexObject *, 3> points;
    const TqzvglVertexObject origin;
    for (size_t c = 0; c < 3; ++c) {
        const auto [profile, position] = corners[c];
        TqzvglSurfPoint &point = *tube.ProfilePointers().Objects(profile)->Ring().Objects(position);
        vertices[c] = point.VertexIndex();
        point.AddFaceIndex(face);
        points[c] = tube.Vertices().InRange(vertices[c]) ? tube.Vertices().Objects(vertices[c]) : &origin;
    }
    TqzvglVertexObject normal;
    PlaneNormal(normal, *points[0], *points[1], *points[2]);
    // The normal is stored once, and the face keeps both its index and the ring corners it was
    // made from.
    tube.FacePointers().Emplace(vertices, corners, tube.FaceNormals().Emplace(normal));
}

// Two triangles per ring position between ring a and the later ring b.
void AddBand(TqzvglTubeData &tube, int a, int b)
{
    // Only as many positions as the shorter ring has are joined. The last position wraps to 0;
    // with n = 4, position 3 pairs with 0.
    const int n = std::min(tube.ProfilePointers().Objects(a)->Ring().ObjectCount(),
                           tube.ProfilePointers().Objects(b)->Ring().ObjectCount());
    for (int k = 0; k < n; ++k) {
        const int next = k + 1 < n ? k + 1 : 0;
        // The two triangles split the quad between a[k], a[next], b[k] and b[next] along its
        // b[k]–a[next] diagonal.
        AddTriangle(tube, {{{a, k}, {b, k}, {a, next}}});
        AddTriangle(tube, {{{a, next}, {b, k}, {b, next}}});
    }
}

void AddMarker(TqzvglIndexMarkerList &markers, int first, int last, int tag, int number)
{
    TqzvglIndexMarker &m = *markers.Objects(markers.Add());
    m.SetFirst(first);
    m.SetLast(last);
    m.SetTag(tag);
    m.SetNumber(number);
}

} // namespace

double SectionDiameter(const TqzvglTubeData &tube, double d)
{
    // A square section uses d / sin 45°, about 1.414 d, so a 4-point ring of that diameter has
    // corners forming a square of side d, e.g. 10 becomes about 14.14.
    return tube.SquareSection() ? d / std::sin(45 * kDegToRad) : d;
}

int CreateProfile(TqzvglTubeData &tube, int tag, int sequence, int kind, int bend)
{
    const int index = AddProfile(tube, tag, sequence, kind, bend);
    TqzvglProfilePointer &p = *tube.ProfilePointers().Objects(index);
    const double roll = tube.SectionAngle();
    const TqzvglVertexObjectList &custom = tube.Profile().Vertices();
    // A custom ring has a centre at the origin and the profile's own points, padded with the
    // origin up to at least 3. It is turned by the roll about the second axis and then by 90 about
    // the first axis.
    if (tube.CustomProfile() && custom.ObjectCount() > 0) {
        p.SetCentre(AppendVertex(tube, TqzvglVertexObject()));
        const int n = std::max(3, custom.ObjectCount());
        for (int k = 0; k < n; ++k)
            AddRingPoint(p, AppendVertex(tube, k < custom.ObjectCount() ? *custom.Objects(k) : TqzvglVertexObject()));
        RotateProfile(tube, index, 0, roll, 0, 0, 0, 0);
        RotateProfile(tube, index, 90, 0, 0, 0, 0, 0);
        return index;
    }
    const int n = RingPointCount(tube);
    // A round ring is laid in the X-Y plane at the section diameter. It is turned about the third
    // axis by the roll, plus 45 for a square section so that its sides line up with the axes.
    const std::vector<TqzvglVertexObject> ring = CirclePointsInPlane(
        {TqzvglVertexObject(0, 0, 0), TqzvglVertexObject(1, 0, 0), TqzvglVertexObject(0, 1, 0)},
        SectionDiameter(tube, tube.ShapeData().Diameter()), n - 1);
    p.SetCentre(AppendVertex(tube, TqzvglVertexObject(0, 0, 0)));
    p.SetAxisPoint(AppendVertex(tube, TqzvglVertexObject(1, 0, 0)));
    p.SetUpPoint(AppendVertex(tube, TqzvglVertexObject(0, 0, 1)));
    for (const TqzvglVertexObject &v : ring)
        AddRingPoint(p, AppendVertex(tube, v));
    RotateProfile(tube, index, 0, 0, roll + (tube.SquareSection() ? 45 : 0), 0, 0, 0);
    return index;
}

int CopyProfile(TqzvglTubeData &tube, int source, int sequence, int kind, int bend, int tag)
{
    // Gives -1 and adds nothing when the source does not exist.
    if (!ProfileAt(tube, source))
        return -1;
    const int index = AddProfile(tube, tag, sequence, kind, bend);
    // Taken after the new profile is added, which may have moved the list's records.
    const TqzvglProfilePointer *from = ProfileAt(tube, source);
    TqzvglProfilePointer &p = *tube.ProfilePointers().Objects(index);
    p.SetScale(from->Scale());
    p.SetDiameter(from->Diameter());
    // Each copy gets new vertices with the same coordinates. An index of -1 stays -1, so missing
    // axis or up points remain missing.
    const auto copyOf = [&](int vertex) { return vertex < 0 ? -1 : AppendVertex(tube, VertexOrOrigin(tube, vertex)); };
    p.SetCentre(copyOf(from->Centre()));
    p.SetAxisPoint(copyOf(from->AxisPoint()));
    p.SetUpPoint(copyOf(from->UpPoint()));
    p.Ring().Reserve(from->Ring().ObjectCount());
    for (int k = 0; k < from->Ring().ObjectCount(); ++k)
        AddRingPoint(p, copyOf(from->Ring().Objects(k)->VertexIndex()));
    const double turn = tube.ProfileCopyTurn();
    // A positive copy turn rotates the new ring about the first axis, using its last ring point as
    // pivot.
    if (turn > 0 && p.Ring().ObjectCount() > 0) {
        const int lastPoint = p.Ring().Objects(p.Ring().ObjectCount() - 1)->VertexIndex();
        const TqzvglVertexObject last = VertexOrOrigin(tube, lastPoint);
        RotateProfile(tube, index, turn, 0, 0, last.X(), last.Y(), last.Z());
    }
    return index;
}

void TranslateProfile(TqzvglTubeData &tube, int profile, double dx, double dy, double dz)
{
    // Every vertex of the profile, ring points included, moves by the same amount.
    if (const TqzvglProfilePointer *p = ProfileAt(tube, profile))
        ForEachProfileVertex(tube, *p, [&](TqzvglVertexObject &v) { VertexTranslate(v, dx, dy, dz); });
}

void RotateProfile(TqzvglTubeData &tube, int profile, double a1, double a2, double a3, double px, double py,
                   double pz)
{
    // Returns before any normalising, so only exact zeros are skipped here; TTurn separately skips
    // angles that normalise to zero.
    if (a1 == 0 && a2 == 0 && a3 == 0)
        return;
    const TTurn turn(a1, a2, a3, TqzvglVertexObject(px, py, pz));
    if (const TqzvglProfilePointer *p = ProfileAt(tube, profile))
        ForEachProfileVertex(tube, *p, [&](TqzvglVertexObject &v) { turn.Apply(v); });
}

void ScaleProfile(TqzvglTubeData &tube, int profile, double s)
{
    TqzvglProfilePointer *p = ProfileAt(tube, profile);
    if (!p)
        return;
    // s is the scale to reach, not a factor: from a recorded scale of 1.25, s = 1.5 gives a factor
    // of 1.2. A factor that is not finite, as with a recorded scale of 0, changes nothing and
    // leaves the scale record as it was.
    const double factor = s / p->Scale();
    if (!std::isfinite(factor))
        return;
    // A factor of 1 leaves every coordinate as it is.
    if (factor != 1)
        ForEachProfileVertex(tube, *p, [&](TqzvglVertexObject &v) { VertexScale(v, factor, factor, factor); });
    p->SetScale(s);
}

int AddTangentRecord(TqzvglTubeData &tube, int bend)
{
    // Finds the first and second tangent vertices by searching the pointer list; TBendLookups
    // reaches the same vertices through its cache.
    return AddTangentRecordAt(tube, bend, tube.VertexPointers().FindVertex(kCentrelineFirstTangent, bend, 0, 0),
                              tube.VertexPointers().FindVertex(kCentrelineSecondTangent, bend, 0, 0));
}

int AddTangentRecordAt(TqzvglTubeData &tube, int bend, int firstTangent, int secondTangent)
{
    // t is the tangent length for the bend's radius and the angle at row bend. The corner uses X
    // and Y in the way the bend's canonical frame lays them out, so it holds where BuildBend calls
    // it.
    const TqzvglVertexObject p0 = RowPoint(tube, bend - 1), p1 = RowPoint(tube, bend), p2 = RowPoint(tube, bend + 1);
    const double radius = tube.ShapeData().XYZRows().Objects(bend)->Radius();
    const double t =
        TangentLength(radius, AngleBetween(p0.X(), p0.Y(), p0.Z(), p1.X(), p1.Y(), p1.Z(), p2.X(), p2.Y(), p2.Z()));

    // Three vertices are appended: copies of both tangent points and the new corner. The corner's
    // index is returned.
    TqzvglTangentPointer &record = *tube.TangentPointers().Objects(tube.TangentPointers().Add());
    record.SetBendNumber(bend);
    record.SetFirstTangent(AppendVertex(tube, VertexOrOrigin(tube, firstTangent)));
    const TqzvglVertexObject row = VertexOrOrigin(tube, tube.VectorPointers().Objects(bend - 1)->EndIndex());
    const int corner = AppendVertex(tube, TqzvglVertexObject(row.X() - t, row.Y() + radius, row.Z()));
    record.SetCorner(corner);
    record.SetSecondTangent(AppendVertex(tube, VertexOrOrigin(tube, secondTangent)));
    return corner;
}

double TangentRecordAngle(TqzvglTubeData &tube, int bend)
{
    // A linear search that returns the first record with this bend number, or -1 when there is
    // none.
    for (int i = 0; i < tube.TangentPointers().ObjectCount(); ++i)
        if (tube.TangentPointers().Objects(i)->BendNumber() == bend)
            return RecordAngle(tube, i);
    return -1;
}

void BuildProfiles(TqzvglTubeData &tube, TqzvglVectorEngine &)
{
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    // Needs at least 2 rows, a vector pointer per straight and an arc entity per bend; otherwise
    // nothing is built. The engine is not used.
    if (rows < 2 || tube.VectorPointers().ObjectCount() < rows - 1 || tube.ArcEntities().ObjectCount() < rows - 2)
        return;
    TProfileBuilder builder(tube);
    // Two rows make one straight with no bend.
    if (rows == 2)
        builder.BuildStraightTube();
    else
        builder.BuildBentTube();
}

void BuildFaces(TqzvglTubeData &tube)
{
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    if (rows < 2)
        return;
    const int lastBend = rows - 2;
    // The rings the bands run between: the start, each bend's tangent rings and the end.
    std::vector<int> firstTangent(static_cast<size_t>(rows), -1), secondTangent(static_cast<size_t>(rows), -1);
    int start = -1, end = -1;
    // A straight tube's end ring carries bend number 1, as set by MakeEndProfile(1, 1); a bent
    // tube's carries the last bend.
    const int endBend = rows == 2 ? 1 : lastBend;
    // The scan runs from the last profile to the first, so for each role the lowest-index ring
    // with sequence 0 wins.
    for (int p = tube.ProfilePointers().ObjectCount() - 1; p >= 0; --p) {
        const TqzvglProfilePointer &profile = *tube.ProfilePointers().Objects(p);
        const int bend = profile.BendNumber();
        if (profile.Tag() != kProfileTag || profile.Sequence() != 0)
            continue;
        if (profile.Kind() == kProfileStart && bend == 1)
            start = p;
        else if (profile.Kind() == kProfileEnd && bend == endBend)
            end = p;
        else if (bend >= 1 && bend <= lastBend && profile.Kind() == kProfileFirstTangent)
            firstTangent[static_cast<size_t>(bend)] = p;
        else if (bend >= 1 && bend <= lastBend && profile.Kind() == kProfileSecondTangent)
            secondTangent[static_cast<size_t>(bend)] = p;
    }

    // Straight s runs from the ring before it to the ring after it through the outside-diameter
    // rings between them in the list, one band and one marker per pair.
    for (int s = 1; s <= rows - 1; ++s) {
        // The bands depend on the builder's list order: every profile between from and to,
        // outside-diameter rings included, is joined to the next one. A straight whose rings are
        // missing or out of order gets no bands.
        const int from = s == 1 ? start : secondTangent[static_cast<size_t>(s - 1)];
        const int to = s <= lastBend ? firstTangent[static_cast<size_t>(s)] : end;
        if (from < 0 || to <= from)
            continue;
        for (int p = from; p < to; ++p) {
            const int first = tube.FacePointers().ObjectCount();
            AddBand(tube, p, p + 1);
            // Each ring pair gets its own marker, numbered s - 1 and covering just that pair's
            // faces.
            AddMarker(tube.IndexMarkers(2), first, tube.FacePointers().ObjectCount() - 1,
                      s == 1 ? kFirstStraightTag : kStraightTag, s - 1);
        }
    }
    for (int i = 1; i <= lastBend; ++i) {
        const int from = firstTangent[static_cast<size_t>(i)], to = secondTangent[static_cast<size_t>(i)];
        if (from < 0 || to <= from)
            continue;
        // first is fixed before the loop, so each pair marker of a bend covers all of that bend's
        // faces so far. List 3 then points at the bend's last pair marker.
        const int first = tube.FacePointers().ObjectCount();
        for (int p = from; p < to; ++p) {
            AddBand(tube, p, p + 1);
            AddMarker(tube.IndexMarkers(4), first, tube.FacePointers().ObjectCount() - 1, kBendPairTag, i);
        }
        const int lastPair = tube.IndexMarkers(4).ObjectCount() - 1;
        AddMarker(tube.IndexMarkers(3), lastPair, lastPair, kBendTag, i);
    }
}

void ComputeVertexNormals(TqzvglTubeData &tube)
{
    // Each ring point's normal is the normalised mean of the normals of the faces it belongs to.
    // Points without faces get no normal index.
    for (int p = 0; p < tube.ProfilePointers().ObjectCount(); ++p) {
        TqzvglSurfPointList &ring = tube.ProfilePointers().Objects(p)->Ring();
        for (int k = 0; k < ring.ObjectCount(); ++k) {
            TqzvglSurfPoint &point = *ring.Objects(k);
            const int count = point.FaceCount();
            if (count == 0)
                continue;
            TqzvglVertexObject sum;
            for (int j = 0; j < count; ++j)
                sum += *tube.FaceNormals().Objects(tube.FacePointers().Objects(point.Face(j))->NormalIndex());
            point.SetNormalIndex(tube.VertexNormals().Emplace((sum / count).Normalised()));
        }
    }
}

} // namespace lumetra
