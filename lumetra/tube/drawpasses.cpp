// The centreline steps and the small marks: centreline segments, bend arcs about their centres,
// the cross-section profiles, centreline and tangent points, the radius lines of each bend, the
// datum lines and the marks across unbent bends; and what every step shares.
#include "lumetra/tube/drawpasses.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/tube/drawpasses_support.h"
#include "lumetra/tube/tuberange.h"

#include <cmath>

namespace lumetra {

namespace drawing {

// Fills the window that every step iterates over. Rows comes from RowCount, and First and Last are
// filled through TubeRowRange's output parameters.
RowWindow Window(TqzvglTubeData &tube)
{
    RowWindow w;
    w.Rows = RowCount(tube);
    TubeRowRange(tube, w.First, w.Last);
    return w;
}

// The table has one entry per bend from 0 to RowCount, and each entry holds four slots that start
// at -1, meaning no profile found.
TBendProfiles::TBendProfiles(TqzvglTubeData &tube)
    : F_Tube(tube), F_First(static_cast<size_t>(RowCount(tube) + 1), std::array<int, 4>{-1, -1, -1, -1})
{
    const TqzvglProfilePointerList &profiles = tube.ProfilePointers();
    for (int i = 0; i < profiles.ObjectCount(); ++i) {
        const TqzvglProfilePointer &p = *profiles.Objects(i);
        const int slot = KindSlot(p.Kind());
        const int bend = p.BendNumber();
        // Skips profiles that a lookup by kind at sequence 0 could not return: another tag, a
        // later sequence, a kind outside the four tabled ones, or a bend beyond the table.
        if (p.Tag() != kProfileTag || p.Sequence() != 0 || slot < 0 || bend < 0 ||
            bend >= static_cast<int>(F_First.size()))
            continue;
        int &first = F_First[static_cast<size_t>(bend)][static_cast<size_t>(slot)];
        // Only the lowest list index of each bend and kind is kept, so a later duplicate never
        // replaces the first match.
        if (first < 0)
            first = i;
    }
}

// Maps the four tabled kinds to slots 0 to 3. Every other kind, such as arc points or OD
// modifications, gives -1 and is never tabled.
int TBendProfiles::KindSlot(int kind)
{
    switch (kind) {
    case kProfileStart: return 0;
    case kProfileFirstTangent: return 1;
    case kProfileSecondTangent: return 2;
    case kProfileEnd: return 3;
    default: return -1;
    }
}

int TBendProfiles::Find(int bend, int kind) const
{
    const int slot = KindSlot(kind);
    // A kind without a slot, or a bend outside the table, falls back to the linear search. For
    // example, Find(b, kProfileArcPoint) always searches the profile list.
    if (slot < 0 || bend < 0 || bend >= static_cast<int>(F_First.size()))
        return FindBendProfile(F_Tube, bend, kind);
    return F_First[static_cast<size_t>(bend)][static_cast<size_t>(slot)];
}

// Copies the attribute so that the slot's own attribute is never modified. A negative colour
// leaves the copy's colour as it was.
TqzvglEntityAttrib Colored(const TqzvglEntityAttrib &attrib, int color)
{
    TqzvglEntityAttrib copy;
    copy.AssignFrom(attrib);
    if (color >= 0)
        copy.SetColor(color);
    return copy;
}

// Sets flat lighting and a colour, then begins an entity whose attribute carries the same colour.
// A negative colour uses the attribute's own colour for both the engine and the entity. Any other
// value becomes the material colour and overrides the attribute through Colored.
void BeginFlat(TqzvglVectorEngine &engine, const TqzvglEntityAttrib &attrib, TqzvglEntityKind kind, int color)
{
    engine.SetLightingIndex(kLightingFlat);
    if (color >= 0)
        engine.SetMaterialColor(color);
    else
        engine.ApplyEntityColor(attrib, false);
    engine.BeginEntity(Colored(attrib, color), kind);
}

// The parameters are taken by value and the result's Z is forced to 0. The tube's stored vertices
// are therefore never altered.
TqzvglVertexObject PointTowards2D(TqzvglVertexObject p, TqzvglVertexObject q, double distance)
{
    TqzvglVertexObject result;
    VertexAtDistance2D(&p, &q, &result, distance);
    return result.WithZ(0);
}

TqzvglVertexObject Polar2D(const TqzvglVertexObject &p, double length, double angle)
{
    TqzvglVertexObject result;
    PolarVertex(result, p.X(), p.Y(), length, angle);
    return result;
}

double Direction2D(const TqzvglVertexObject &p, const TqzvglVertexObject &q)
{
    return Angle2D(p.X(), p.Y(), q.X(), q.Y());
}

// Pivot and Centre are the bend centre. The arc starts at the direction point and ends at the axis
// point. HasDXFPoints is set, but DXFPoint1 and DXFPoint2 are left unset here, so each caller must
// fill them before drawing.
TqzvglArcParams BendArc(TqzvglTubeData &tube, const TqzvglArcEntity &arc, double radius)
{
    TqzvglArcParams p;
    p.Pivot = p.Centre = Vertex(tube, arc.Centre());
    p.Radius = radius;
    p.Segments = -1;
    p.StartAngle = -90;
    p.Sweep = arc.BendAngle();
    p.DXFValue = 0;
    p.StartPoint = Vertex(tube, arc.DirectionPoint());
    p.EndPoint = Vertex(tube, arc.AxisPoint());
    p.HasDXFPoints = true;
    return p;
}

bool StartBendArcs(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TqzvglEntityAttrib &attrib)
{
    // A bend arc needs at least two vertex pointers. A disabled slot or a measuring pass also
    // stops the step before any engine state changes.
    if (!attrib.Enabled() || tube.VertexPointers().ObjectCount() < 2 || !DirectDraws(tube))
        return false;
    engine.SetLightingIndex(kLightingFlat);
    engine.ApplyEntityColor(attrib, false);
    return true;
}

} // namespace drawing

using namespace drawing;

namespace {

// Identify modes 1 to 3 mark every segment of the identified tube, of its active view, or the
// active line only.
bool Identified(TqzvglTubeIdentifyData &identify, const TqzvglTubeData &tube, int segment)
{
    // Segment numbers are 1-based, as DrawCentreline passes i + 1. Every mode requires the tube
    // number to match. Mode 2 adds the active auxiliary view, and mode 3 adds the active line.
    const int mode = identify.IdentifyMode();
    if (mode < 1 || mode > 3 || identify.IdentifyTube() != tube.TubeNumber())
        return false;
    if (mode >= 2 && identify.ActiveAuxView() != tube.TubeIndex())
        return false;
    return mode < 3 || identify.ActiveLine() == segment;
}

// Which profiles count as entry or exit ends of the drawn part: their hidden half faces away.
struct ProfileEnds {
    bool Entry = false;
    bool Exit = false;
};

// The first and last profile in the list always count as entry and exit. Other profiles count from
// their kind and the window. For example, with First 2, the start profile of bend 1 is an entry,
// because the window begins at bend + 1.
ProfileEnds EndsOf(TqzvglTubeData &tube, const TqzvglProfilePointer &p, int index, int count, const RowWindow &w)
{
    ProfileEnds e;
    e.Entry = index == 0;
    e.Exit = index == count - 1;
    const int bend = p.BendNumber();
    switch (p.Kind()) {
    case kProfileStart: e.Entry |= w.First == bend + 1 || (bend == w.First + 1 && w.Rows < 3); break;
    case kProfileFirstTangent: e.Exit |= bend == w.Last; break;
    case kProfileSecondTangent: e.Entry |= bend == w.First; break;
    case kProfileEnd: e.Exit |= w.Last == bend + 1 || (bend == w.Last && w.Rows < 3); break;
    case kProfileODMod: {
        const TqzvglVertexObject c = Vertex(tube, p.Centre());
        const auto at = [&c](const TqzvglVertexObject &r) {
            return std::abs(c.X() - r.X()) < 0.001 && std::abs(c.Y() - r.Y()) < 0.001 && std::abs(c.Z() - r.Z()) < 0.001;
        };
        // An OD modification profile is an end only on the first or last segment, and only when
        // its centre lies within 0.001 of that end row in X, Y and Z.
        e.Entry |= p.SegmentNumber() == 1 && at(RowPoint(tube, 0));
        e.Exit |= p.SegmentNumber() == w.Rows - 1 && at(RowPoint(tube, w.Rows - 1));
        break;
    }
    default: break;
    }
    return e;
}

// The attribute slot a profile is drawn with, or -1 when it is not drawn in this window.
int ProfileSlot(TqzvglTubeData &tube, const TqzvglProfilePointer &p, const RowWindow &w)
{
    // Start profiles are drawn only when the window begins at row 0, and end profiles only when it
    // reaches the last row. For example, with First 2 and Last 5, bend 2's first tangent is
    // skipped (2 < 2 fails), while its second tangent is drawn.
    if (!p.Drawn())
        return -1;
    const int bend = p.BendNumber();
    const auto on = [&tube](int slot) { return tube.Attribs(slot).Enabled(); };
    switch (p.Kind()) {
    case kProfileStart: return w.First < 1 && on(kSlotEndProfiles) ? kSlotEndProfiles : -1;
    case kProfileEnd: return w.Last >= w.Rows - 1 && on(kSlotEndProfiles) ? kSlotEndProfiles : -1;
    case kProfileFirstTangent:
        return on(kSlotTangentProfiles) && w.First < bend && bend <= w.Last ? kSlotTangentProfiles : -1;
    case kProfileSecondTangent:
        return on(kSlotTangentProfiles) && w.First <= bend && bend < w.Last ? kSlotTangentProfiles : -1;
    case kProfileArcPoint: return on(kSlotBendProfiles) && w.First < bend && bend < w.Last ? kSlotBendProfiles : -1;
    case kProfileODMod: return on(kSlotModProfiles) && w.First < bend && bend <= w.Last ? kSlotModProfiles : -1;
    default: return -1;
    }
}

// Returns true when a profile and the next one lie along the same bend: arc point then arc point,
// arc point then second tangent, or first tangent then arc point.
bool ArcPair(int kind, int nextKind)
{
    return (kind == kProfileArcPoint && (nextKind == kProfileArcPoint || nextKind == kProfileSecondTangent)) ||
           (kind == kProfileFirstTangent && nextKind == kProfileArcPoint);
}

void DrawProfile(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine, int index,
                 const RowWindow &w)
{
    TqzvglProfilePointerList &profiles = tube.ProfilePointers();
    const TqzvglProfilePointer &p = *profiles.Objects(index);
    const int count = profiles.ObjectCount();
    const int slot = ProfileSlot(tube, p, w);
    if (slot < 0)
        return;
    const TqzvglEntityAttrib &attrib = tube.Attribs(slot);

    // Custom and square sections draw their ring as separate two-point line entities, one per
    // edge. The index (k + 1) % n closes the loop back to the first ring point. These points go
    // through the sink, so they are emitted even while measuring. An empty ring draws nothing.
    if (tube.CustomProfile() || tube.SquareSection()) {
        const TqzvglSurfPointList &ring = p.Ring();
        const int n = ring.ObjectCount();
        for (int k = 0; k < n; ++k) {
            BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
            Emit(sink, tube, engine, Vertex(tube, ring.Objects(k)->VertexIndex()), kCodeProfile);
            Emit(sink, tube, engine, Vertex(tube, ring.Objects((k + 1) % n)->VertexIndex()), kCodeProfile);
            engine.EndEntity();
        }
        return;
    }
    // The round profile below is handed directly to the engine, so a measuring pass stops here.
    if (!DirectDraws(tube))
        return;

    // Direction of the tube at the profile (X-Y plane) and the points that gave it: the next
    // profile's centre inside a bend, else the profile's straight. The slope is the straight's,
    // from its first to its last row; a ring at an arc point has no straight and takes the slope
    // from its centre to the next ring's.
    const TqzvglVertexObject centre = Vertex(tube, p.Centre());
    int s = p.SegmentNumber();
    // Start and end profiles have no useful segment number of their own. They take the first
    // segment (rows 0 to 1) or the last one (rows Rows - 2 to Rows - 1).
    if (p.Kind() == kProfileStart)
        s = 1;
    else if (p.Kind() == kProfileEnd)
        s = w.Rows - 1;
    TqzvglVertexObject from = RowPoint(tube, s - 1);
    TqzvglVertexObject to = RowPoint(tube, s);
    double z1 = from.Z();
    double z2 = to.Z();
    // Requiring index < count - 1 ensures that Objects(index + 1) exists before its kind is read.
    const bool inner = index > 0 && index < count - 1;
    if (inner && ArcPair(p.Kind(), profiles.Objects(index + 1)->Kind())) {
        from = centre;
        to = Vertex(tube, profiles.Objects(index + 1)->Centre());
        // A first tangent takes its direction from the centres but keeps the straight's slope.
        // Only an arc point takes the slope between centres as well.
        if (p.Kind() == kProfileArcPoint) {
            z1 = from.Z();
            z2 = to.Z();
        }
    }
    const double direction = Direction2D(from, to);
    const ProfileEnds ends = EndsOf(tube, p, index, count, w);
    // A profile without a positive diameter of its own uses the tube's diameter.
    const double radius = (p.Diameter() > 0 ? p.Diameter() : tube.ShapeData().Diameter()) / 2;

    TqzvglArcParams arc;
    arc.Pivot = arc.Centre = centre;
    arc.Radius = radius;
    arc.Segments = -1;
    // The circle starts 90 degrees to the left of the tube's direction, at the centre's height.
    // For example, a direction of 0 puts the start at the centre plus radius in Y.
    arc.StartPoint = Polar2D(centre, radius, direction + 90).WithZ(centre.Z());
    arc.EndPoint = Vertex(tube, p.AxisPoint());
    engine.SetLightingIndex(kLightingFlat);
    engine.ApplyEntityColor(attrib, false);

    // The tube counts as sloping when its Z changes by at least 1/8192. The two points count as
    // apart when they differ by at least 1/64 in X or in Y, so that the direction is defined.
    const bool sloping = std::abs(z1 - z2) >= 1.0 / 8192;
    const bool apart = std::abs(from.X() - to.X()) >= 1.0 / 64 || std::abs(from.Y() - to.Y()) >= 1.0 / 64;
    // The ring is split into a visible and a hidden half only when hidden profiles are on and the
    // tube slopes. An entry end whose Z falls from the first point to the second, or an exit end
    // whose Z rises, is drawn as a full circle instead.
    if (tube.HiddenProfiles() && sloping && apart && !(ends.Entry && z1 > z2) && !(ends.Exit && z1 < z2)) {
        TqzvglArcParams visible = arc;
        visible.StartAngle = 0;
        visible.Sweep = 180;
        visible.DXFValue = 180;
        engine.DrawArc(visible, attrib);
        const TqzvglEntityAttrib &hidden = tube.Attribs(kSlotHiddenProfiles);
        // With the hidden slot disabled, only the visible half is drawn. The back half is then
        // omitted rather than drawn in the visible slot.
        if (hidden.Enabled()) {
            engine.ApplyEntityColor(hidden, false);
            TqzvglArcParams back = arc;
            back.StartAngle = 180;
            back.Sweep = 180;
            back.DXFValue = 360;
            engine.DrawArc(back, hidden);
        }
    } else {
        // A level ring, one whose direction points coincide, or one with hidden profiles off is
        // drawn as a whole circle.
        engine.DrawCircle(arc, attrib);
    }
}

} // namespace

void DrawCentreline(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotCentreline);
    // Identification data is required. If the engine's data is not a TqzvglTubeIdentifyData, no
    // centreline is drawn at all.
    auto *identify = dynamic_cast<TqzvglTubeIdentifyData *>(engine.Data());
    if (!attrib.Enabled() || identify == nullptr || tube.VectorPointers().ObjectCount() == 0)
        return;
    const int handle = engine.CurrentHandle();
    const RowWindow w = Window(tube);
    // Segment i joins rows i and i + 1 and is drawn under its vector pointer's handle. The
    // caller's handle is restored after the loop.
    for (int i = w.First; i < w.Last; ++i) {
        const int color = Identified(*identify, tube, i + 1) ? kIdentifiedColor : -1;
        engine.SetCurrentHandle(tube.VectorPointers().Objects(i)->Handle());
        BeginFlat(engine, attrib, TqzvglEntityKind::ekLines, color);
        Emit(sink, tube, engine, RowPoint(tube, i), kCodeCentrelineStart);
        Emit(sink, tube, engine, RowPoint(tube, i + 1), kCodeCentrelineEnd);
        engine.EndEntity();
    }
    engine.SetCurrentHandle(handle);
}

void DrawArcCentres(TqzvglTubePointSink &, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotArcCentres);
    if (!StartBendArcs(tube, engine, attrib))
        return;
    const RowWindow w = Window(tube);
    // Only bends strictly inside the window get an arc. Arc entities are indexed from bend 1,
    // hence b - 1.
    for (int b = w.First + 1; b < w.Last; ++b) {
        const TqzvglArcEntity &record = *tube.ArcEntities().Objects(b - 1);
        TqzvglArcParams arc = BendArc(tube, record, record.Radius());
        arc.DXFPoint1 = Vertex(tube, record.FirstTangent());
        arc.DXFPoint2 = Vertex(tube, record.SecondTangent());
        engine.DrawArc(arc, attrib);
    }
}

void DrawProfiles(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // The window is computed once and shared by every profile.
    const RowWindow w = Window(tube);
    for (int i = 0; i < tube.ProfilePointers().ObjectCount(); ++i)
        DrawProfile(sink, tube, engine, i, w);
}

void DrawCentrelinePoints(TqzvglTubePointSink &, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotCentrelinePoints);
    if (!attrib.Enabled() || tube.VectorPointers().ObjectCount() == 0 || !DirectDraws(tube))
        return;
    const RowWindow w = Window(tube);
    // The upper bound is inclusive, so the step draws one point per row. For example, with First 0
    // and Last 3 it draws the start of segment 1, then the ends of segments 1, 2 and 3, giving
    // rows 0 to 3.
    for (int i = w.First; i <= w.Last; ++i) {
        BeginFlat(engine, attrib, TqzvglEntityKind::ekPoints);
        engine.AddVertex(i == w.First ? SegmentStart(tube, i + 1) : SegmentEnd(tube, i));
        engine.EndEntity();
    }
}

void DrawTangentPoints(TqzvglTubePointSink &, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotTangentPoints);
    if (!attrib.Enabled() || tube.TangentPointers().ObjectCount() == 0 || !DirectDraws(tube))
        return;
    const RowWindow w = Window(tube);
    // Tangent pointers are indexed from bend 1. Each inner bend gives one point entity holding
    // both of its tangent points.
    for (int b = w.First + 1; b < w.Last; ++b) {
        const TqzvglTangentPointer &record = *tube.TangentPointers().Objects(b - 1);
        BeginFlat(engine, attrib, TqzvglEntityKind::ekPoints);
        engine.AddVertex(Vertex(tube, record.FirstTangent()));
        engine.AddVertex(Vertex(tube, record.SecondTangent()));
        engine.EndEntity();
    }
}

void DrawTangentLines(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotTangentLines);
    if (!attrib.Enabled())
        return;
    // The whole list is walked without the row window. In true point view, only the pointer whose
    // 1-based number equals ActivePoint is drawn.
    for (int i = 0; i < tube.TangentPointers().ObjectCount(); ++i) {
        if (tube.TruePointView() && i + 1 != tube.ActivePoint())
            continue;
        const TqzvglTangentPointer &record = *tube.TangentPointers().Objects(i);
        BeginFlat(engine, attrib, TqzvglEntityKind::ekOpenPolyline);
        Emit(sink, tube, engine, Vertex(tube, record.FirstTangent()), kCodeNone);
        Emit(sink, tube, engine, Vertex(tube, record.Corner()), kCodeNone);
        Emit(sink, tube, engine, Vertex(tube, record.SecondTangent()), kCodeNone);
        engine.EndEntity();
    }
}

void DrawDatumLine(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotDatumLine);
    if (!attrib.Enabled())
        return;
    // A single line entity holds both datum lines, X then Y, as two separate segments.
    BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
    for (const TqzvglVectorPointer *line : {&tube.DatumLineX(), &tube.DatumLineY()}) {
        Emit(sink, tube, engine, Vertex(tube, line->StartIndex()), kCodeNone);
        Emit(sink, tube, engine, Vertex(tube, line->EndIndex()), kCodeNone);
    }
    engine.EndEntity();
}

void DrawUnbendMarks(TqzvglTubePointSink &sink, TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const TqzvglEntityAttrib &attrib = tube.Attribs(kSlotUnbendMarks);
    if (!attrib.Enabled())
        return;
    const RowWindow w = Window(tube);
    const double r = tube.ShapeData().Diameter() / 2;
    // Unlike the arc and tangent lists, XYZRows is indexed by the bend itself.
    for (int b = w.First + 1; b < w.Last; ++b) {
        if (!tube.ShapeData().XYZRows().Objects(b)->Unbend())
            continue;
        const TqzvglVertexObject t1 = Vertex(tube, tube.VertexPointers().FindVertex(kCentrelineFirstTangent, b, 0, 0));
        const TqzvglVertexObject t2 = Vertex(tube, tube.VertexPointers().FindVertex(kCentrelineSecondTangent, b, 0, 0));
        const double theta = Direction2D(t1, t2);
        BeginFlat(engine, attrib, TqzvglEntityKind::ekLines);
        // The lines cross the tube's width between the two tangent points and form an X. With
        // theta 0, the first line runs from t1 shifted +r in Y to t2 shifted -r, and the second
        // from t1 shifted -r to t2 shifted +r.
        Emit(sink, tube, engine, Polar2D(t1, r, theta + 90), kCodeNone);
        Emit(sink, tube, engine, Polar2D(t2, r, theta - 90), kCodeNone);
        Emit(sink, tube, engine, Polar2D(t1, r, theta - 90), kCodeNone);
        Emit(sink, tube, engine, Polar2D(t2, r, theta + 90), kCodeNone);
        engine.EndEntity();
    }
}

} // namespace lumetra
