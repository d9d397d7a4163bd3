// Construction lines of the true-point and rotation views, drawn flat in the X-Y plane: cross
// lines at the tangent and intersection points, lines parallel to the straights, and the arrow
// of the active bend's plane. Every point is worked out on copies, so the tube's own vertices
// keep their Z.
#include "lumetra/engine/geometry.h"
#include "lumetra/tube/drawpasses.h"
#include "lumetra/tube/drawpasses_support.h"
#include "lumetra/tube/tuberange.h"

namespace lumetra {

using namespace drawing;

namespace {

// Construction lines appear only in the true-point and rotation views.
bool ExtensionView(const TqzvglTubeData &tube) { return tube.TruePointView() || tube.RotationView(); }

// Zeroing Z on a copy flattens a point into the X-Y plane without touching the stored vertex.
TqzvglVertexObject Flat(const TqzvglVertexObject &v) { return v.WithZ(0); }

// The line across direction theta at p, w to either side.
void CrossLine(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
               const TqzvglVertexObject &p, double theta, double w)
{
    // The two points lie w to either side of p, perpendicular to the direction theta in degrees.
    // As one pair in a lines entity, they draw a single line.
    Emit(sink, tube, engine, Polar2D(p, w, theta + 90), kCodeNone);
    Emit(sink, tube, engine, Polar2D(p, w, theta - 90), kCodeNone);
}

// The line through p along the direction from p to towards, from length beyond p to length
// before it.
void LineThrough(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine,
                 const TqzvglVertexObject &p, const TqzvglVertexObject &towards, double length)
{
    // The two points lie length along the p-towards line on opposite sides of p, so they make one
    // line centred on p.
    Emit(sink, tube, engine, PointTowards2D(p, towards, length), kCodeNone);
    Emit(sink, tube, engine, PointTowards2D(p, towards, -length), kCodeNone);
}

// The tangent record of a bend: copies of its tangent points and its arc centre.
const TqzvglTangentPointer *TangentRecord(TqzvglTubeData &tube, int bend)
{
    // This is a linear search that returns the first record with the bend number, or null when no
    // record has it.
    for (int i = 0; i < tube.TangentPointers().ObjectCount(); ++i)
        if (tube.TangentPointers().Objects(i)->BendNumber() == bend)
            return tube.TangentPointers().Objects(i);
    return nullptr;
}

// The run of one extension step over the selected bend or every bend from 1 to last.
void ForBends(TqzvglTubeData &tube, int last, const TBendStep &step)
{
    // The true-point view draws only the active bend. Other views draw bends 1 to last in order.
    if (tube.TruePointView()) {
        step(tube.ActivePoint());
        return;
    }
    for (int b = 1; b <= last; ++b)
        step(b);
}

} // namespace

void DrawTangentExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TBendStep &step)
{
    if (!ExtensionView(tube) || !tube.Attribs(kSlotTangentExtensions).Enabled())
        return;
    // Flat lighting is set before the true-point check below, so it is set even when nothing is
    // then drawn.
    engine.SetLightingIndex(kLightingFlat);
    // In the true-point view there is nothing to draw without tangent records or without an active
    // bend of 1 or more.
    if (tube.TruePointView() && (tube.TangentPointers().ObjectCount() == 0 || tube.ActivePoint() < 1))
        return;
    // The last bend is rows - 2, since rows 0 and rows - 1 are the tube's ends.
    ForBends(tube, RowCount(tube) - 2, step);
}

void DrawIntersectionExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &, const TBendStep &step)
{
    if (!ExtensionView(tube) || !tube.Attribs(kSlotIntersectionExtensions).Enabled())
        return;
    // Here the bends run up to RowCount - 1.
    ForBends(tube, RowCount(tube) - 1, step);
}

void DrawParallelExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &, const TBendStep &step)
{
    if (!ExtensionView(tube) || !tube.Attribs(kSlotParallelExtensions).Enabled())
        return;
    ForBends(tube, RowCount(tube) - 1, step);
}

void DrawTangentExtensions(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // Each overload binds the sink into the step and leaves the view and slot checks to the
    // step-taking overload.
    DrawTangentExtensions(tube, engine, [&](int b) { DrawTangentExtension(sink, b, tube, engine); });
}

void DrawIntersectionExtensions(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawIntersectionExtensions(tube, engine, [&](int b) { DrawIntersectionExtension(sink, b, tube, engine); });
}

void DrawParallelExtensions(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    DrawParallelExtensions(tube, engine, [&](int b) { DrawParallelExtension(sink, b, tube, engine); });
}

void DrawTangentExtension(TqzvglTubePointSink &sink, int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotTangentExtensions);
    const int rows = RowCount(tube);
    const double r = tube.ShapeData().Diameter() / 2;
    const double l = r + tube.TangentOffset();
    const double w = tube.ExtensionStyle() == 1 ? r : l;
    const auto row = [&tube](int i) { return Flat(RowPoint(tube, i)); };

    // Only the first bend draws the cross line at the tube's start row, across the first straight.
    if (bend == 1) {
        BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
        CrossLine(sink, tube, engine, row(0), Direction2D(row(0), row(1)), w);
        engine.EndEntity();
    }
    // The straight before this bend gets a line through the previous bend's second tangent point,
    // aimed at its corner. This only happens when that bend lies flat.
    if (const TqzvglTangentPointer *before = TangentRecord(tube, bend - 1); bend > 1 && before && IsFlatBend(tube, bend - 1)) {
        BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
        LineThrough(sink, tube, engine, Flat(Vertex(tube, before->SecondTangent())), Flat(Vertex(tube, before->Corner())), w);
        engine.EndEntity();
    }
    if (const TqzvglTangentPointer *record = TangentRecord(tube, bend)) {
        const TqzvglVertexObject t1 = Flat(Vertex(tube, record->FirstTangent()));
        const TqzvglVertexObject t2 = Flat(Vertex(tube, record->SecondTangent()));
        const TqzvglVertexObject centre = Flat(Vertex(tube, record->Corner()));
        // Style 1 joins both tangent sides through the corner in one open polyline. Other styles
        // draw two separate lines, each through a tangent point and aimed at the corner.
        if (tube.ExtensionStyle() == 1) {
            BeginFlat(engine, attrib, TqzvglEntityKind::ekOpenPolyline);
            Emit(sink, tube, engine, PointTowards2D(t1, centre, -l), kCodeNone);
            Emit(sink, tube, engine, centre, kCodeNone);
            Emit(sink, tube, engine, PointTowards2D(t2, centre, -l), kCodeNone);
        } else {
            BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
            LineThrough(sink, tube, engine, t1, centre, l);
            LineThrough(sink, tube, engine, t2, centre, l);
        }
        engine.EndEntity();
    }
    // A bend that is not the last one gets a cross line at the next bend's first tangent point.
    // The last bend, rows - 2, instead gets one at the tube's end row.
    if (bend < rows - 2) {
        const TqzvglVertexObject t1 = Flat(Vertex(tube, tube.VertexPointers().FindVertex(kCentrelineFirstTangent, bend + 1, 0, 0)));
        BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
        CrossLine(sink, tube, engine, t1, Direction2D(row(bend), row(bend + 1)), w);
        engine.EndEntity();
    } else if (bend == rows - 2) {
        BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
        CrossLine(sink, tube, engine, row(rows - 1), Direction2D(row(rows - 2), row(rows - 1)), w);
        engine.EndEntity();
    }
}

void DrawIntersectionExtension(TqzvglTubePointSink &sink, int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const int rows = RowCount(tube);
    const double r = tube.ShapeData().Diameter() / 2;
    // Style 1 uses the bare radius. Other styles add the intersection offset.
    const double w = tube.ExtensionStyle() == 1 ? r : r + tube.IntersectionOffset();
    const auto row = [&tube](int i) { return Flat(RowPoint(tube, i)); };
    BeginFlat(engine, tube.Attribs(kSlotIntersectionExtensions), TqzvglEntityKind::ekLines);
    // The cross line before the bend lies at the previous row, across the straight leading into
    // this bend.
    if (bend > 1)
        CrossLine(sink, tube, engine, row(bend - 1), Direction2D(row(bend - 1), row(bend)), w);
    // The cross line after the bend follows the bend drawn, so that every bend of the rotation
    // view gets its own.
    if (bend < rows - 2)
        CrossLine(sink, tube, engine, row(bend + 1), Direction2D(row(bend), row(bend + 1)), w);
    engine.EndEntity();
}

void DrawParallelExtension(TqzvglTubePointSink &sink, int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const int rows = RowCount(tube);
    const double r = tube.ShapeData().Diameter() / 2;
    const double length = tube.ParallelExtension();
    // A nonzero setting starts each parallel at the tangent point instead of at the row.
    const bool fromTangent = tube.ParallelFromTangent() != 0;
    const auto row = [&tube](int i) { return Flat(RowPoint(tube, i)); };
    const auto tangent = [&tube](int kind, int b) {
        return Flat(Vertex(tube, tube.VertexPointers().FindVertex(kind, b, 0, 0)));
    };
    BeginFlat(engine, tube.Attribs(kSlotParallelExtensions), TqzvglEntityKind::ekLines);
    // Both sides of the straight with direction theta, from s to e.
    const auto sides = [&](const TqzvglVertexObject &s, const TqzvglVertexObject &e, double theta) {
        for (const double turn : {90.0, -90.0}) {
            Emit(sink, tube, engine, Polar2D(s, r, theta + turn), kCodeNone);
            Emit(sink, tube, engine, Polar2D(e, r, theta + turn), kCodeNone);
        }
    };
    if (bend > 1) {
        const TqzvglVertexObject t2 = tangent(kCentrelineSecondTangent, bend - 1);
        const TqzvglVertexObject a = fromTangent ? t2 : row(bend - 1);
        // The straight before the bend runs from length past its start point up to 0.0625 from the
        // previous bend's second tangent point.
        sides(PointTowards2D(a, row(bend), -length), PointTowards2D(t2, row(bend), -0.0625),
              Direction2D(row(bend - 1), row(bend)));
    }
    // When the active point is 1, the first straight also gets parallels from the start row.
    if (tube.ActivePoint() == 1 && length != 0)
        sides(PointTowards2D(row(0), row(1), -length), PointTowards2D(row(0), row(1), -0.0625),
              Direction2D(row(0), row(1)));
    // The straight after the bend ends 0.0625 from the next bend's first tangent point.
    if (bend < rows - 2) {
        const TqzvglVertexObject t1 = tangent(kCentrelineFirstTangent, bend + 1);
        const TqzvglVertexObject a = fromTangent ? t1 : row(bend + 1);
        sides(PointTowards2D(a, row(bend), -length), PointTowards2D(t1, row(bend), -0.0625),
              Direction2D(row(bend), row(bend + 1)));
    }
    // The last bend also draws parallels at the tube's end row, when the length is nonzero.
    if (bend == rows - 2 && length != 0)
        sides(PointTowards2D(row(rows - 1), row(rows - 2), -length),
              PointTowards2D(row(rows - 1), row(rows - 2), -0.0625), Direction2D(row(rows - 2), row(rows - 1)));
    engine.EndEntity();
}

void DrawPlaneVector(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotPlaneVector);
    // The vector needs the true-point view, an active point of 2 or more, and a built centreline.
    if (!attrib.Enabled() || !tube.TruePointView() || tube.ActivePoint() < 2 ||
        tube.VectorPointers().ObjectCount() == 0)
        return;
    // This is the segment that ends at the active row, that is, the straight leading into it.
    const TqzvglVertexObject e = Flat(SegmentEnd(tube, tube.ActivePoint() - 1));
    const TqzvglVertexObject s = Flat(SegmentStart(tube, tube.ActivePoint() - 1));
    const double theta = Direction2D(s, e);
    const double d = tube.ShapeData().Diameter();
    // The arrow's head v lies 2d from e against the straight's direction. With d = 10, v is 20
    // back from e, v1 and v2 are 10 out from v at plus and minus 10 degrees, and v3 is 6.7 from v
    // toward e.
    const TqzvglVertexObject v = Polar2D(e, -2 * d, theta);
    const TqzvglVertexObject v1 = Polar2D(v, d, theta + 10);
    const TqzvglVertexObject v2 = Polar2D(v, d, theta - 10);
    const TqzvglVertexObject v3 = PointTowards2D(v, e, 0.67 * d);
    BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
    // Taken in pairs, these ten points draw five lines: the shaft e-v, the two barbs v-v1 and
    // v-v2, and the cross pieces v3-v2 and v3-v1.
    for (const TqzvglVertexObject *p : {&e, &v, &v, &v1, &v, &v2, &v3, &v2, &v3, &v1})
        Emit(sink, tube, engine, *p, kCodeNone);
    engine.EndEntity();
}

} // namespace lumetra
