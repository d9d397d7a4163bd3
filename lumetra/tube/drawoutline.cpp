// The flat outline drawing: silhouette and wall lines between outline nodes (as separate lines
// or as polylines), the true arcs of bends that lie flat, and the circles of straights seen
// end-on.
#include "lumetra/engine/geometry.h"
#include "lumetra/tube/drawpasses.h"
#include "lumetra/tube/drawpasses_support.h"
#include "lumetra/tube/tuberange.h"

#include <optional>

namespace lumetra {

using namespace drawing;

namespace {

// Which points a walk joins: the outer (silhouette) or the inner (wall) points.
enum class Walk { Outer, Inner };

const TqzvglOutlineNode &Node(TqzvglTubeData &tube, int n) { return *tube.OutlineNodes().Objects(n); }
// Kind and bend are read from the node's value slots.
int KindOf(const TqzvglOutlineNode &node) { return node.Value(kOutlineKindValue); }
int BendOf(const TqzvglOutlineNode &node) { return node.Value(kOutlineBendValue); }

// Whether the pair (n, n + 1) is drawn on the side: both nodes have the side on, and node n lies
// in the row window.
bool PairInWindow(TqzvglTubeData &tube, int n, int side, const RowWindow &w)
{
    // A pair is drawn on a side only when both of its nodes carry that side's flag.
    const TqzvglOutlineNode &a = Node(tube, n), &b = Node(tube, n + 1);
    if (!a.Flag(side) || !b.Flag(side))
        return false;
    const int bend = BendOf(a);
    // A pair is in the window when its bend lies strictly inside the window, or when it is a
    // straight starting at the window's first row. A two-row tube admits every flagged pair.
    return (w.First < bend && bend < w.Last) || (bend == w.First && KindOf(a) == kOutlineStraight) || w.Rows == 2;
}

// The slot a pair is drawn in and its highlight colour; no value when the pair is not drawn.
struct PairStyle {
    int Slot = kSlotOutlineStraights;
    int Color = -1;
};

std::optional<PairStyle> StyleOf(TqzvglTubeData &tube, int n, Walk walk, bool highlight)
{
    const TqzvglOutlineNode &a = Node(tube, n), &b = Node(tube, n + 1);
    const bool arc = KindOf(a) == kOutlineArc;
    PairStyle style;
    if (walk == Walk::Outer) {
        // Outer walks use the silhouette slots. Inner walks use the wall slots.
        style.Slot = arc ? kSlotOutlineArcs : kSlotOutlineStraights;
    } else {
        style.Slot = arc ? kSlotOutlineArcEdges : kSlotOutlineEdges;
        // With marked edges only, an inner pair is drawn only when both nodes are marked edge
        // nodes and the pair is not an arc.
        if (tube.MarkedEdgesOnly() && (arc || !a.Flag(kOutlineEdgeNode) || !b.Flag(kOutlineEdgeNode)))
            return std::nullopt;
    }
    // Arc pairs of flat bends are skipped, because DrawFlatBendArcs draws those bends as true
    // arcs.
    if (arc && IsFlatBend(tube, BendOf(a)))
        return std::nullopt;
    if (!tube.Attribs(style.Slot).Enabled())
        return std::nullopt;
    // The highlight colour applies only when both nodes belong to the highlighted bend. Node kinds
    // other than arc and straight keep the default colour of -1.
    if (highlight && BendOf(a) == tube.HighlightBend() && BendOf(b) == tube.HighlightBend()) {
        if (arc)
            style.Color = kHighlightBendColor;
        else if (KindOf(a) == kOutlineStraight)
            style.Color = kHighlightStraightColor;
    }
    return style;
}

const TqzvglVertexObject &SidePoint(const TqzvglOutlineNode &node, Walk walk, int side)
{
    // Side 1 maps to the first outer or inner point of the node, and any other side maps to the
    // second.
    if (walk == Walk::Outer)
        return node.Point(side == kOutlineSide1 ? kOutlineOuter1 : kOutlineOuter2);
    return node.Point(side == kOutlineSide1 ? kOutlineInner1 : kOutlineInner2);
}

// Every drawn pair as one line entity.
void DrawPairs(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine, Walk walk)
{
    const int count = tube.OutlineNodes().ObjectCount();
    if (count < 2)
        return;
    const RowWindow w = Window(tube);
    // Each side is walked separately, so every node pair can yield up to two lines.
    for (const int side : {kOutlineSide1, kOutlineSide2}) {
        for (int n = 0; n + 1 < count; ++n) {
            if (!PairInWindow(tube, n, side, w))
                continue;
            const std::optional<PairStyle> style = StyleOf(tube, n, walk, true);
            if (!style)
                continue;
            // Each pair gets its own lines entity, which lets its highlight colour apply to it
            // alone.
            BeginFlat(engine, tube.Attribs(style->Slot), TqzvglEntityKind::ekLines, style->Color);
            Emit(sink, tube, engine, SidePoint(Node(tube, n), walk, side), kCodeOutline);
            Emit(sink, tube, engine, SidePoint(Node(tube, n + 1), walk, side), kCodeOutline);
            engine.EndEntity();
        }
    }
}

bool SameRun(const TqzvglOutlineNode &a, const TqzvglOutlineNode &b)
{
    return KindOf(a) == KindOf(b) && BendOf(a) == BendOf(b);
}

// The drawn pairs joined into polyline entities, one per run of nodes of one kind and bend.
void DrawPolylines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine, Walk walk)
{
    const int count = tube.OutlineNodes().ObjectCount();
    if (count < 2)
        return;
    const RowWindow w = Window(tube);
    for (const int side : {kOutlineSide1, kOutlineSide2}) {
        bool open = false;
        int previous = -1;
        for (int n = 0; n + 1 < count; ++n) {
            const std::optional<PairStyle> style =
                PairInWindow(tube, n, side, w) ? StyleOf(tube, n, walk, false) : std::nullopt;
            if (!style) {
                // A gap ends the polyline, so it never bridges pairs that are not drawn.
                if (open)
                    engine.EndEntity();
                open = false;
                continue;
            }
            // A pair continues the open polyline only when both of its nodes are in the same run
            // as the previous pair's nodes.
            const bool samePair = previous >= 0 && SameRun(Node(tube, n), Node(tube, previous)) &&
                                  SameRun(Node(tube, n + 1), Node(tube, previous + 1));
            // A new polyline starts at the pair's first node. When a run changes, the pair that
            // crosses the change becomes its own short polyline, and the new run then starts again
            // from its first node.
            if (!open || !samePair) {
                if (open)
                    engine.EndEntity();
                BeginFlat(engine, tube.Attribs(style->Slot), TqzvglEntityKind::ekPolylineEntity);
                Emit(sink, tube, engine, SidePoint(Node(tube, n), walk, side), kCodeOutline);
                open = true;
            }
            Emit(sink, tube, engine, SidePoint(Node(tube, n + 1), walk, side), kCodeOutline);
            previous = n;
            // The polyline ends when the next node starts a new run, or when no further node
            // exists.
            if (n + 2 >= count || !SameRun(Node(tube, n + 2), Node(tube, n + 1))) {
                engine.EndEntity();
                open = false;
            }
        }
        if (open)
            engine.EndEntity();
    }
}

// The outer or inner arcs of every flat bend: half the section (or half the bore) outside and
// inside the centreline arc.
void DrawFlatBendArcs(TqzvglTubeData &tube, TqzvglVectorEngine &engine, int slot, bool bore)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(slot);
    if (!StartBendArcs(tube, engine, attrib))
        return;
    const RowWindow w = Window(tube);
    // The profiles give each bend's section diameter at its first tangent point.
    const TBendProfiles profiles(tube);
    for (int b = w.First + 1; b < w.Last; ++b) {
        if (!IsFlatBend(tube, b))
            continue;
        const int profile = profiles.Find(b, kProfileFirstTangent);
        // Without a profile at the bend, the tube's nominal diameter is used.
        const double d = profile >= 0 ? tube.ProfilePointers().Objects(profile)->Diameter() : tube.ShapeData().Diameter();
        // With diameter 20 and wall 2, the section half-width is 10 and the bore half-width is 8.
        const double h = bore ? (d - 2 * tube.ShapeData().WallThickness()) / 2 : d / 2;
        // Arc records are stored in bend order from bend 1, so bend b uses record b - 1.
        const TqzvglArcEntity &record = *tube.ArcEntities().Objects(b - 1);
        const TqzvglVertexObject centre = Vertex(tube, record.Centre());
        const TqzvglVertexObject t1 = Vertex(tube, record.FirstTangent());
        const TqzvglVertexObject t2 = Vertex(tube, record.SecondTangent());
        for (const double offset : {h, -h}) {
            // The outer arc's radius is the bend radius + h, and the inner arc's is the radius -
            // h.
            TqzvglArcParams arc = BendArc(tube, record, record.Radius() + offset);
            // The DXF end points are shifted by the same offset along each tangent-to-centre line,
            // so they sit on the offset arc.
            arc.DXFPoint1 = PointAtDistance(t1, centre, -offset);
            arc.DXFPoint2 = PointAtDistance(t2, centre, -offset);
            engine.DrawArc(arc, attrib);
        }
    }
}

} // namespace

void DrawOutlineLines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawPairs(sink, tube, engine, Walk::Outer);
}

void DrawOutlineEdges(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawPairs(sink, tube, engine, Walk::Inner);
}

void DrawOutlinePolylines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawPolylines(sink, tube, engine, Walk::Outer);
}

void DrawOutlineEdgePolylines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawPolylines(sink, tube, engine, Walk::Inner);
}

void DrawOutlineArcs(TqzvglTubePointSink &, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawFlatBendArcs(tube, engine, kSlotOutlineArcs, false);
}

void DrawOutlineArcEdges(TqzvglTubePointSink &, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // Arc edges are left out under marked edges only, which matches StyleOf rejecting inner arc
    // pairs in that mode.
    if (!tube.MarkedEdgesOnly())
        DrawFlatBendArcs(tube, engine, kSlotOutlineArcEdges, true);
}

void DrawEndViews(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const RowWindow w = Window(tube);
    for (int i = 0; i < tube.NormalizedArcs().ObjectCount(); ++i) {
        const TqzvglNormalizedArcPointer &view = *tube.NormalizedArcs().Objects(i);
        const int row = view.Value(kEndViewRowValue);
        // An end view is drawn only when its row lies from the window's first row up to, but not
        // including, its last row, and only when it has points.
        if (row < w.First || row >= w.Last || view.Points().ObjectCount() == 0)
            continue;
        // End views are drawn with the straights' attributes, as one polyline each.
        BeginFlat(engine, tube.Attribs(kSlotOutlineStraights), TqzvglEntityKind::ekPolylineEntity);
        for (int k = 0; k < view.Points().ObjectCount(); ++k)
            Emit(sink, tube, engine, *view.Points().Objects(k), kCodeEndView);
        engine.EndEntity();
    }
}

} // namespace lumetra
