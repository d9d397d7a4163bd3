/*
 * Builds a tube's centreline from its XYZ rows. Each interior row becomes a bend, with tangent
 * points, interior arc points, an index marker and an arc record. Each pair of consecutive rows
 * becomes a straight segment record that gets an entity handle from the engine. Every point is
 * appended as a new vertex, so a shared point such as a tangent point is stored more than once.
 * The extension-point functions read the segment and tangent records that BuildCentreline leaves
 * behind, so they are only meaningful after a build.
 */
#include "lumetra/tube/centreline.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/engine/planealign.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubepoints.h"
#include "lumetra/tube/tuberange.h"

#include <cmath>
#include <vector>

namespace lumetra {

namespace {

constexpr int kArcMarker = 42;
constexpr int kTangentMarkerTag = 44;
constexpr int kBendArcTag = 42;
constexpr int kStraightKind = 200;

int AddPointer(TqzvglTubeData &tube, int vertex, int kind, int bend, int marker, int sequence)
{
    const int index = tube.VertexPointers().Add();
    TqzvglVertexPointer *p = tube.VertexPointers().Objects(index);
    p->SetVertexIndex(vertex);
    p->SetKind(kind);
    p->SetBendNumber(bend);
    p->SetMarker(marker);
    p->SetSequence(sequence);
    return index;
}

void BuildBend(TqzvglTubeData &tube, int i)
{
    const TqzvglXYZDataRow *row = tube.ShapeData().XYZRows().Objects(i);
    const double radius = row->Radius();
    // Both tangent points start at the corner, and BendTangentPoints then fills them in.
    TqzvglVertexObject t1 = RowPoint(tube, i), t2 = t1;
    BendTangentPoints(tube.ShapeData(), i, t1, t2);

    const TqzvglVertexObject p0 = RowPoint(tube, i - 1), p1 = RowPoint(tube, i), p2 = RowPoint(tube, i + 1);
    double angle = 0;
    TqzvglBendArc arc;
    // Without a computed arc, the record keeps the corner as its centre, axis and direction point,
    // with angle 0.
    arc.Centre = arc.NormalPoint = arc.TangentPoint = p1;
    if (!row->Unbend()) {
        const double a = AngleBetween(p0.X(), p0.Y(), p0.Z(), p1.X(), p1.Y(), p1.Z(), p2.X(), p2.Y(), p2.Z());
        // A corner without a direction or bent right back has no arc: it stays a corner.
        if (a >= 0 && a < 180) {
            angle = a;
            // Render modes up to 2 use the shaded arc step.
            const bool shaded = tube.RenderMode() <= 2;
            // For a 90-degree bend at step 20, 90 / 20 + 1 = 5.5 rounds to 6 points. For 30
            // degrees, 2.5 rounds to 2 and is raised to the minimum of 3.
            const int n = BendArcPointCount(angle, shaded ? tube.ShadedArcStep() : tube.ArcStep(), shaded);
            arc = BendArcPoints({p0, p1, p2}, radius, n - 1);
            // When an arc of the wrong length comes back, the bend keeps only its two tangent
            // points.
            if (static_cast<int>(arc.Arc.size()) != n)
                arc.Arc.clear();
        }
    }

    const int firstPointer = AddPointer(tube, AppendVertex(tube, t1), kCentrelineFirstTangent, i, 0, 0);
    // The arc's end points are skipped, because the tangent points t1 and t2 stand for them.
    for (int k = 1; k + 1 < static_cast<int>(arc.Arc.size()); ++k)
        AddPointer(tube, AppendVertex(tube, arc.Arc[static_cast<size_t>(k)]), kCentrelineArcPoint, i, kArcMarker, k);
    const int secondPointer = AddPointer(tube, AppendVertex(tube, t2), kCentrelineSecondTangent, i, 0, 0);

    // The marker in container 1 spans the bend's pointers, from the first tangent to the second.
    TqzvglIndexMarker *marker = tube.IndexMarkers(1).Objects(tube.IndexMarkers(1).Add());
    marker->SetFirst(firstPointer);
    marker->SetLast(secondPointer);
    marker->SetTag(kTangentMarkerTag);
    marker->SetNumber(i);

    TqzvglArcEntity *record = tube.ArcEntities().Objects(tube.ArcEntities().Add());
    record->SetTag(kBendArcTag);
    record->SetBendNumber(i);
    record->SetBendAngle(angle);
    record->SetRadius(radius);
    record->SetCentre(AppendVertex(tube, arc.Centre));
    record->SetAxisPoint(AppendVertex(tube, arc.NormalPoint));
    record->SetDirectionPoint(AppendVertex(tube, arc.TangentPoint));
    record->SetFirstTangent(AppendVertex(tube, t1));
    record->SetSecondTangent(AppendVertex(tube, t2));
}

} // namespace

int BendArcPointCount(double angle, int step, bool shaded)
{
    if (step <= 0)
        step = shaded ? kDefaultShadedArcStep : kDefaultArcStep;
    // Rounding follows the current rounding mode, which by default rounds half to even. A
    // non-finite result falls back to 3.
    const double n = std::nearbyint(angle / step + 1);
    return std::isfinite(n) && n > 3 ? static_cast<int>(n) : 3;
}

void BuildCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    if (rows < 2)
        return;
    // Rows 0 and rows - 1 are the tube's ends, so only rows 1 to rows - 2 are bends. Four rows
    // give bends 1 and 2.
    for (int i = 1; i <= rows - 2; ++i)
        BuildBend(tube, i);
    // Segment s runs from row s - 1 to row s, so four rows give segments 1 to 3.
    for (int s = 1; s <= rows - 1; ++s) {
        const int start = AppendVertex(tube, RowPoint(tube, s - 1));
        const int end = AppendVertex(tube, RowPoint(tube, s));
        const int index = tube.VectorPointers().Add();
        TqzvglVectorPointer *segment = tube.VectorPointers().Objects(index);
        segment->SetStartIndex(start);
        segment->SetEndIndex(end);
        segment->SetKind(kStraightKind);
        segment->SetSegmentNumber(s);
        segment->SetExtra(0, 0);
        segment->SetExtra(1, 0);
        // The handle's owner is the segment record itself, and ReleaseSegmentHandles checks for
        // that.
        segment->SetHandle(
            engine.EntityHandles().AddHandle(tube.TubeNumber(), tube.TubeIndex(), kStraightKind, segment));
    }
}

void ReleaseSegmentHandles(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    TqzvglEntityHandleList &handles = engine.EntityHandles();
    std::vector<int> released;
    for (int s = 0; s < tube.VectorPointers().ObjectCount(); ++s) {
        const TqzvglVectorPointer *segment = tube.VectorPointers().Objects(s);
        const int handle = segment->Handle();
        // Out-of-range handles, and handles the table now gives to another owner, are left alone.
        if (handle >= 0 && handle < handles.ObjectCount() && handles.Objects(handle)->Owner() == segment)
            released.push_back(handle);
    }
    // The matching handles are released in a single call.
    handles.ReleaseHandles(released);
}

bool StartExtensionPoint(TqzvglTubeData &tube, TqzvglVertexObject &v)
{
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    const TqzvglVectorPointer *first = tube.VectorPointers().Objects(0);
    const int a = first->StartIndex();
    // With bends present, the first straight is measured toward bend 1's first tangent point. With
    // only two rows there is no bend, so the segment's own end is used.
    const int b = rows > 2 ? tube.VertexPointers().FindVertex(kCentrelineFirstTangent, 1, 0, 0) : first->EndIndex();
    if (a < 0 || b < 0 || tube.VectorPointers().ObjectCount() == 0)
        return false;
    // The negative distance places the point on the a-b line away from b, by the start extension.
    v = PointAtDistance(*tube.Vertices().Objects(a), *tube.Vertices().Objects(b), -tube.StartExtension());
    return true;
}

bool EndExtensionPoint(TqzvglTubeData &tube, TqzvglVertexObject &v)
{
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    const int count = tube.VectorPointers().ObjectCount();
    const TqzvglVectorPointer *lastSegment = tube.VectorPointers().Objects(count - 1);
    const int a = lastSegment->EndIndex();
    const int b =
        rows > 2 ? tube.VertexPointers().FindVertex(kCentrelineSecondTangent, rows - 2, 0, 0) : lastSegment->StartIndex();
    if (a < 0 || b < 0 || count == 0)
        return false;
    v = PointAtDistance(*tube.Vertices().Objects(a), *tube.Vertices().Objects(b), -tube.EndExtension());
    return true;
}

} // namespace lumetra
