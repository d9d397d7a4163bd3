#include "lumetra/tube/outline.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/engine/intersections.h"
#include "lumetra/tube/tubedata.h"

#include <algorithm>
#include <cmath>

namespace lumetra {

namespace {

// Profile kinds the runs are found by.
constexpr int kStartProfile = 10;
constexpr int kFirstTangentProfile = 20;
constexpr int kSecondTangentProfile = 50;
constexpr int kEndProfile = 60;

// The first profile from index `from` on whose kind is one of the two; -1 when none.
int NextProfile(const TqzvglProfilePointerList &profiles, int from, int kindA, int kindB)
{
    for (int i = std::max(from, 0); i < profiles.ObjectCount(); ++i) {
        const int kind = profiles.Objects(i)->Kind();
        if (kind == kindA || kind == kindB)
            return i;
    }
    return -1;
}

// The first profile of the kind that belongs to the bend (any bend for a bend below 0); -1
// when none.
int FindProfileOfBend(const TqzvglProfilePointerList &profiles, int kind, int bend)
{
    for (int i = 0; i < profiles.ObjectCount(); ++i) {
        const TqzvglProfilePointer *p = profiles.Objects(i);
        if (p->Kind() == kind && (bend < 0 || p->BendNumber() == bend))
            return i;
    }
    return -1;
}

// Builds the nodes of one tube run by run.
class TOutlineNodeBuilder {
public:
    explicit TOutlineNodeBuilder(TqzvglTubeData &tube)
        : F_Tube(tube), F_Profiles(tube.ProfilePointers()), F_Nodes(tube.OutlineNodes())
    {
    }

    void Build()
    {
        const int count = F_Profiles.ObjectCount();
        const bool twoRows = F_Tube.ShapeData().XYZRows().ObjectCount() == 2;
        int first = 0;
        bool firstStraight = true;
        int bend = 1;
        for (;;) {
            // A straight ends at the next bend's first tangent profile or at the end profile.
            int last = NextProfile(F_Profiles, first + 1, kFirstTangentProfile, kEndProfile);
            if (last < 0)
                last = count - 1;
            const bool lastStraight = F_Profiles.Objects(last)->Kind() != kFirstTangentProfile;
            const int kind = firstStraight && !twoRows ? kOutlineFirstStraight : kOutlineStraight;
            const bool edge = !twoRows && (firstStraight || lastStraight);
            StraightRun(first, last, kind, bend, edge);
            if (lastStraight)
                return;

            // The bend's arc runs from the profile before its first tangent profile to the one
            // before its second; the straight after it starts at the second.
            const int t1 = last;
            const int t2 = NextProfile(F_Profiles, t1 + 1, kSecondTangentProfile, kSecondTangentProfile);
            if (t2 < 0)
                return;
            int following = NextProfile(F_Profiles, t2 + 1, kFirstTangentProfile, kEndProfile);
            if (following < 0)
                following = count - 1;
            ArcRun(t1 - 1, t2 - 1, F_Profiles.Objects(t1)->BendNumber(), Centre(t2), Centre(following));
            first = t2;
            firstStraight = false;
            bend = F_Profiles.Objects(t2)->BendNumber();
        }
    }

private:
    const TqzvglVertexObject &Centre(int profile)
    {
        return *F_Tube.Vertices().Objects(F_Profiles.Objects(profile)->Centre());
    }

    TqzvglOutlineOffsets PairOffsets(int p, int q, double side, const TqzvglVertexObject &f1,
                                     const TqzvglVertexObject &f2)
    {
        return OutlineOffsets(F_Tube, Centre(p), Centre(q), F_Profiles.Objects(p)->Diameter(),
                              F_Profiles.Objects(q)->Diameter(), side, f1, f2);
    }

    bool EndOn(int p, int q)
    {
        const TqzvglVertexObject &a = Centre(p);
        const TqzvglVertexObject &b = Centre(q);
        return IsPerpendicular(a.X(), a.Y(), a.Z(), b.X(), b.Y(), b.Z());
    }

    // Appends a node with the offset points at one end of the pair; a pair seen end-on draws
    // neither side.
    TqzvglOutlineNode &AddNode(const TqzvglOutlineOffsets &offsets, int end, int kind, int bend, bool edge,
                               bool endOn)
    {
        TqzvglOutlineNode &node = *F_Nodes.Objects(F_Nodes.Add());
        const auto e = static_cast<size_t>(end);
        node.Point(kOutlineOuter1) = offsets.Outer[0][e];
        node.Point(kOutlineOuter2) = offsets.Outer[1][e];
        node.Point(kOutlineInner1) = offsets.Inner[0][e];
        node.Point(kOutlineInner2) = offsets.Inner[1][e];
        node.SetFlag(kOutlineSide1, endOn ? 0 : 1);
        node.SetFlag(kOutlineSide2, endOn ? 0 : 1);
        node.SetFlag(kOutlineEdgeNode, edge ? 1 : 0);
        node.SetValue(kOutlineKindValue, kind);
        node.SetValue(kOutlineBendValue, bend);
        return node;
    }

    void StraightRun(int first, int last, int kind, int bend, bool edge)
    {
        for (int p = first; p < last; ++p) {
            const double side = QuarterTurnSign(Centre(first), Centre(p), Centre(p + 1));
            const TqzvglOutlineOffsets offsets = PairOffsets(p, p + 1, side, Centre(first), Centre(last));
            const bool endOn = EndOn(p, p + 1);
            if (p == first) {
                if (F_Nodes.ObjectCount() > 0)
                    F_Nodes.Objects(F_Nodes.ObjectCount() - 1)->SetFlag(kOutlineRunEnd, 1);
                AddNode(offsets, 0, kind, bend, edge, endOn).SetFlag(kOutlineRunStart, 1);
            }
            TqzvglOutlineNode &node = AddNode(offsets, 1, kind, bend, edge, endOn);
            if (p + 1 == last)
                node.SetFlag(kOutlineRunEnd, 1);
        }
    }

    void ArcRun(int first, int last, int bend, const TqzvglVertexObject &f1, const TqzvglVertexObject &f2)
    {
        for (int p = first; p < last; ++p) {
            TqzvglOutlineNode &node = AddNode(PairOffsets(p, p + 1, 90, f1, f2), 1, kOutlineArc, bend, false,
                                              EndOn(p, p + 1));
            if (p == first)
                node.SetFlag(kOutlineRunStart, 1);
            if (p + 1 == last)
                node.SetFlag(kOutlineRunEnd, 1);
        }
    }

    TqzvglTubeData &F_Tube;
    TqzvglProfilePointerList &F_Profiles;
    TqzvglOutlineNodeList &F_Nodes;
};

// Appends an end view about the point: count points on a circle of the radius, one degree apart
// from the start angle.
void AddEndView(TqzvglTubeData &tube, int row, const TqzvglXYZDataRow &centre, double radius, double start,
                int count)
{
    TqzvglNormalizedArcPointer &arc = *tube.NormalizedArcs().Objects(tube.NormalizedArcs().Add());
    arc.SetValue(kEndViewTagValue, kEndViewTag);
    arc.SetValue(kEndViewRowValue, row);
    for (int k = 0; k < count; ++k) {
        TqzvglVertexObject v;
        PolarVertex(v, centre.X(), centre.Y(), radius, start + k);
        arc.Points().Add(&v);
    }
}

// The half circle of the straight from row i seen end-on whose near end the straight to row R
// covers, and the arc of radius c that the covering straight's silhouette leaves free.
void AddPartialEndView(TqzvglTubeData &tube, int i, const TqzvglXYZDataRow &row, const TqzvglXYZDataRow &next,
                       double c)
{
    const double half = tube.ShapeData().Diameter() / 2;
    const double l = Angle2D(row.X(), row.Y(), next.X(), next.Y());
    AddEndView(tube, i, row, half, l + 90, 181);

    TqzvglPoint2D o;
    TqzvglPoint2D w;
    PolarPoint(o, row.X(), row.Y(), half, l + 90);
    PolarPoint(w, next.X(), next.Y(), half, l + 90);
    TqzvglPoint2D p1;
    TqzvglPoint2D p2;
    double sweep = -1;
    LineCircleIntersect({row.X(), row.Y()}, w, o, c, p1, p2, sweep);
    // The sweep lies in 180..360 when the line cuts the circle and is -1 when it misses or
    // touches it; anything else (a circle of no size) is held to one turn.
    const int count = sweep >= 0 ? static_cast<int>(std::nearbyint(std::min(sweep, 360.0))) + 1 : 0;
    double m = 0;
    if (count > 0)
        m = l + 180 - AngleBetween(next.X(), next.Y(), 0, row.X(), row.Y(), 0, p1.X, p1.Y, 0);
    AddEndView(tube, i, row, c, m, count);
}

} // namespace

TqzvglOutlineOffsets OutlineOffsets(double wall, const TqzvglVertexObject &c1, const TqzvglVertexObject &c2,
                                    double d1, double d2, double side, const TqzvglVertexObject &f1,
                                    const TqzvglVertexObject &f2)
{
    double theta = Angle2D(c1.X(), c1.Y(), c2.X(), c2.Y());
    if (theta < -360)
        theta = Angle2D(f1.X(), f1.Y(), f2.X(), f2.Y());
    TqzvglOutlineOffsets result;
    const double directions[2] = {theta + side, theta - side};
    for (size_t s = 0; s < 2; ++s) {
        PolarVertex(result.Outer[s][0], c1.X(), c1.Y(), d1 / 2, directions[s]);
        PolarVertex(result.Outer[s][1], c2.X(), c2.Y(), d2 / 2, directions[s]);
        PolarVertex(result.Inner[s][0], c1.X(), c1.Y(), d1 / 2 - wall, directions[s]);
        PolarVertex(result.Inner[s][1], c2.X(), c2.Y(), d2 / 2 - wall, directions[s]);
    }
    return result;
}

TqzvglOutlineOffsets OutlineOffsets(const TqzvglTubeData &tube, const TqzvglVertexObject &c1,
                                    const TqzvglVertexObject &c2, double d1, double d2, double side,
                                    const TqzvglVertexObject &f1, const TqzvglVertexObject &f2)
{
    return OutlineOffsets(tube.ShapeData().WallThickness(), c1, c2, d1, d2, side, f1, f2);
}

void BuildOutlineNodes(TqzvglTubeData &tube)
{
    if (tube.ProfilePointers().ObjectCount() == 0)
        return;
    TOutlineNodeBuilder(tube).Build();
}

void BuildEndViews(TqzvglTubeData &tube)
{
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    const int n = rows.ObjectCount();
    if (n < 2)
        return;
    TqzvglProfilePointerList &profiles = tube.ProfilePointers();
    for (int i = 0; i <= n - 2; ++i) {
        const TqzvglXYZDataRow &r0 = *rows.Objects(i);
        const TqzvglXYZDataRow &r1 = *rows.Objects(i + 1);
        if (!IsPerpendicular(r0.X(), r0.Y(), r0.Z(), r1.X(), r1.Y(), r1.Z()))
            continue;
        const bool first = i == 0;
        const bool last = i == n - 2;
        // The straight's profiles: from its start (or the second tangent profile of the bend
        // before it) to its end (or the first tangent profile of the bend after it).
        const int from = first ? FindProfileOfBend(profiles, kStartProfile, -1)
                               : FindProfileOfBend(profiles, kSecondTangentProfile, i);
        const int to = last ? FindProfileOfBend(profiles, kEndProfile, -1)
                            : FindProfileOfBend(profiles, kFirstTangentProfile, i + 1);
        const bool found = from >= 0 && to >= from;
        const double c = found ? profiles.MaxDiameter(from, to) / 2 : tube.ShapeData().Diameter() / 2;

        const double z0 = r0.Z();
        const double z1 = r1.Z();
        const bool nearStart = (first && z0 >= z1) || (last && !first && z0 <= z1);
        if (nearStart) {
            AddEndView(tube, i, r0, c, 0, 361);
            continue;
        }
        if (found) {
            for (int p = from; p <= to; ++p)
                profiles.Objects(p)->SetDrawn(0);
        }
        if (n == 2)
            continue;
        const int neighbour = first || (!last && z0 <= z1) ? i + 2 : i - 1;
        AddPartialEndView(tube, i, r0, *rows.Objects(neighbour), c);
    }
}

} // namespace lumetra
