// Arcs and circles: the automatic point count that follows the arc's size on screen, the layout
// of an arc in any plane, and its solid or dashed primitives, or the lines and dots of a page.
#include "lumetra/engine/vectorengine.h"

#include "lumetra/engine/arcframe.h"
#include "lumetra/engine/geometry.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace lumetra {

namespace {

// True only when the radius, both angles and all four points are finite. The layout and the page
// outputs draw nothing for any other arc.
bool ArcIsFinite(const TqzvglArcParams &arc)
{
    return std::isfinite(arc.Radius) && std::isfinite(arc.StartAngle) && std::isfinite(arc.Sweep) &&
           arc.Pivot.IsFinite() && arc.Centre.IsFinite() && arc.StartPoint.IsFinite() && arc.EndPoint.IsFinite();
}

// The negated test sends NaN to lowest as well as values below it: BoundedCount(NaN, 2) and
// BoundedCount(1.4, 2) both give 2. Values above kMaxArcPoints give that cap, and the rest are
// rounded.
int BoundedCount(double value, int lowest)
{
    if (!(value >= lowest))
        return lowest;
    return value > kMaxArcPoints ? kMaxArcPoints : PixelRound(value);
}

} // namespace

// Rewrites the caller's StartPoint, Centre and EndPoint. The three points are turned flat, the
// start point is set square to the axis, and all three are turned back. The plane angles are then
// taken again from the corrected points, and only the reverse turns are kept for PointAt.
TqzvglArcFrame::TqzvglArcFrame(TqzvglArcParams &arc) : F_Pivot(arc.Pivot), F_Radius(arc.Radius)
{
    const TqzvglVertexObject &pivot = F_Pivot;
    ArcPlaneAngles(arc.Centre, arc.StartPoint, arc.EndPoint, F_O1, F_O2, F_O3);
    TqzvglVertexObject *const frame[3] = {&arc.StartPoint, &arc.Centre, &arc.EndPoint};
    // Each turn's terms worked out once for the three points (VertexRotate turns the same way).
    auto turnAll = [&](double a1, double a2, double a3) {
        const TqzvglPivotTurn turn(a1, a2, a3);
        for (TqzvglVertexObject *v : frame)
            *v = turn.Apply(*v, pivot);
    };
    // The turns back at 348 to 350 undo these in reverse order; swapping any pair would leave the
    // points out of their plane.
    turnAll(0, F_O1, 0);
    turnAll(F_O2, 0, 0);
    turnAll(0, 0, F_O3);
    // t is what the start-centre-end angle lacks of a right angle: at 60 degrees the start point
    // is turned by 30 about the pivot.
    const double t = 90 - AngleBetween(arc.StartPoint.X(), arc.StartPoint.Y(), arc.StartPoint.Z(), arc.Centre.X(),
                                       arc.Centre.Y(), arc.Centre.Z(), arc.EndPoint.X(), arc.EndPoint.Y(),
                                       arc.EndPoint.Z());
    VertexRotate(arc.StartPoint, t, 0, 0, pivot.X(), pivot.Y(), pivot.Z());
    turnAll(0, 0, -F_O3);
    turnAll(-F_O2, 0, 0);
    turnAll(0, -F_O1, 0);
    ArcPlaneAngles(arc.Centre, arc.StartPoint, arc.EndPoint, F_O1, F_O2, F_O3);
    F_Turns = {TqzvglPivotTurn(0, 0, -F_O3), TqzvglPivotTurn(-F_O2, 0, 0), TqzvglPivotTurn(0, -F_O1, 0)};
}

// A point at the given angle on the flat circle of F_Radius around the pivot, at the pivot's Z,
// carried into the arc's plane by the stored turns.
TqzvglVertexObject TqzvglArcFrame::PointAt(double angle) const
{
    const TqzvglVertexObject &pivot = F_Pivot;
    TqzvglVertexObject v;
    PolarVertex(v, pivot.X(), pivot.Y(), F_Radius, angle);
    v.SetZ(pivot.Z());
    for (const TqzvglPivotTurn &turn : F_Turns)
        v = turn.Apply(v, pivot);
    return v;
}

// The last frame is kept. It is rebuilt only when the pivot, the three points or the radius change
// bit for bit. Either way the turned points are written back into arc, so a reused frame leaves
// arc as a fresh build would.
const TqzvglArcFrame &TqzvglVectorEngine::ArcFrameFor(TqzvglArcParams &arc)
{
    TArcFrameMemo &memo = F_ArcFrameMemo;
    const std::array<TqzvglVertexObject, 4> in{arc.Pivot, arc.Centre, arc.StartPoint, arc.EndPoint};
    // Bit for bit: -0 is not 0 here.
    const bool same = memo.Frame && std::memcmp(in.data(), memo.In.data(), sizeof in) == 0 &&
                      std::bit_cast<std::uint64_t>(arc.Radius) == std::bit_cast<std::uint64_t>(memo.Radius);
    if (!same) {
        memo.In = in;
        memo.Radius = arc.Radius;
        memo.Frame.emplace(arc);
        memo.Out = {arc.Centre, arc.StartPoint, arc.EndPoint};
    }
    arc.Centre = memo.Out[0];
    arc.StartPoint = memo.Out[1];
    arc.EndPoint = memo.Out[2];
    return *memo.Frame;
}

// m points make m-1 lines, each joining neighbours. The points are cleared afterwards so the next
// run starts empty.
void TqzvglVectorEngine::ArcRun(TRecordSource &source, TqzvglEntityOutput *target)
{
    if (target) {
        for (size_t i = 0; i + 1 < F_ArcPoints.size(); ++i)
            target->Line(F_ArcPoints[i], F_ArcPoints[i + 1], source.Attrib);
    } else {
        AddRunOfLines(F_ArcPoints, source);
    }
    F_ArcPoints.clear();
}

void TqzvglVectorEngine::ArcDot(const TqzvglVertexObject &v, TRecordSource &source, TqzvglEntityOutput *target)
{
    if (target)
        target->Point(v, source.Attrib);
    else
        AddPointRecord(v, source);
}

// DXF and print use fixed counts; the screen count follows q, the smaller side of the cull
// rectangle over the diameter. With a 600 side: radius 10 gives q = 30 and 8 segments, radius 400
// gives q = 0.75 and 50. A negative radius gives a negative q and 80.
int TqzvglVectorEngine::ArcSegmentCount(double radius)
{
    if (F_OutputMode == TqzvglOutputMode::DXF)
        return 100;
    if (F_OutputMode == TqzvglOutputMode::Print)
        return 35;
    const TqzvglRect r = GetCullRect();
    const double span = std::min(r.XMax - r.XMin, r.YMax - r.YMin);
    const double q = span / (2 * radius);
    if (q >= 30)
        return 8;
    if (q >= 15)
        return 12;
    if (q >= 6)
        return 20;
    if (q >= 2)
        return 30;
    if (q >= 1)
        return 35;
    if (q >= 0.5)
        return 50;
    return 80;
}

void TqzvglVectorEngine::DrawCircle(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    if (F_SupressOutput)
        return;
    if (F_OutputMode == TqzvglOutputMode::Screen) {
        // The screen draws the full circle from a copy, and only the turned start point goes back
        // to the caller.
        TqzvglArcParams circle = arc;
        circle.StartAngle = 0;
        circle.Sweep = 360;
        DrawScreenArc(circle, attrib);
        arc.StartPoint = circle.StartPoint;
    } else if (TqzvglEntityOutput *out = ModeOutput()) {
        if (ArcIsFinite(arc))
            out->Circle(arc, attrib);
    }
}

void TqzvglVectorEngine::DrawArc(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    if (F_SupressOutput)
        return;
    if (F_OutputMode == TqzvglOutputMode::Screen)
        DrawScreenArc(arc, attrib);
    else if (TqzvglEntityOutput *out = ModeOutput())
        if (ArcIsFinite(arc))
            out->Arc(arc, attrib);
}

void TqzvglVectorEngine::DrawScreenArc(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    LayOutArc(arc, attrib, nullptr);
}

void TqzvglVectorEngine::LayOutArc(TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib, TqzvglEntityOutput *target)
{
    F_ArcPoints.clear();
    if (!ArcIsFinite(arc))
        return;
    const TqzvglVertexObject &pivot = arc.Pivot;
    const double radius = arc.Radius;
    // A negative Segments asks for the automatic count.
    const int segments = arc.Segments < 0 ? ArcSegmentCount(radius) : arc.Segments;
    // The points follow the sweep's share of the whole circle: 30 segments over 90 degrees give
    // 7.5 points.
    double points = segments / 360.0 * arc.Sweep;

    const TqzvglArcFrame &frame = ArcFrameFor(arc);
    auto pointAt = [&](double angle) { return frame.PointAt(angle); };
    // Every primitive of the arc carries the same record.
    TRecordSource source{attrib};
    // A run of m points from angle a to angle b, evenly spaced, as consecutive lines.
    auto run = [&](double a, double b, int m) {
        F_ArcPoints.clear();
        for (int k = 0; k < m; ++k)
            F_ArcPoints.push_back(pointAt(k == m - 1 ? b : a + (b - a) / (m - 1) * k));
        ArcRun(source, target);
    };

    // On screen, culled by the square that holds the whole circle; a target takes every arc.
    const double r = std::fabs(radius);
    const TqzvglVertexObject square[4] = {{pivot.X() - r, pivot.Y() - r, pivot.Z()},
                                          {pivot.X() + r, pivot.Y() - r, pivot.Z()},
                                          {pivot.X() + r, pivot.Y() + r, pivot.Z()},
                                          {pivot.X() - r, pivot.Y() + r, pivot.Z()}};
    if (!target && CullCorners(square, 4))
        return;

    const double start = arc.StartAngle;
    const double sweep = arc.Sweep;
    const double arcLength = ArcLengthFromAngle(sweep, radius);
    // NaN also ends at 3.
    if (!(points >= 3))
        points = 3;
    points = std::min(points, static_cast<double>(kMaxArcPoints));
    const int n = BoundedCount(points, 3);

    ReadDashPattern(ResolveLineType(attrib), F_CallPattern);
    const double pattern = F_CallPattern.Total;
    // A solid run is drawn when line types are off, when the pattern has no finite positive
    // length, or when the arc is shorter than one pattern.
    if (F_DisableLineTypes || !std::isfinite(pattern) || !(pattern > 0) || !std::isfinite(arcLength) ||
        arcLength < pattern) {
        // With line types off, 8 points give a step of sweep/7 with 6 inner points, 8 in all.
        // Otherwise the step is sweep/8 with 7 inner points, and the end point follows at 7/8 of
        // the sweep.
        const double step = F_DisableLineTypes ? sweep / (points - 1) : sweep / points;
        const int inner = F_DisableLineTypes ? n - 2 : n - 1;
        F_ArcPoints.push_back(pointAt(start));
        for (int k = 1; k <= inner; ++k)
            F_ArcPoints.push_back(pointAt(start + k * step));
        F_ArcPoints.push_back(pointAt(start + sweep));
        ArcRun(source, target);
        return;
    }

    const std::vector<double> &pieces = F_CallPattern.Lengths;
    const int segmentCount = static_cast<int>(pieces.size());
    const double firstLength = pieces[0];
    const double first = std::fabs(firstLength);
    // A piece gets points by its share of the pattern, never fewer than 2.
    auto pieceCount = [&](double len) { return BoundedCount(std::fabs(len) / pattern * points, 2); };
    // Primitives one repetition makes: the bound on pieces limits the repetitions.
    int perRepetition = 0;
    for (int j = 0; j < segmentCount; ++j) {
        const double len = pieces[static_cast<size_t>(j)];
        // A dash of m points makes m-1 lines, a dot makes one and a gap makes none.
        perRepetition += len > 0 ? pieceCount(len) - 1 : len == 0 ? 1 : 0;
    }
    const double whole = std::floor(arcLength / pattern);
    // The number of repetitions is limited so that their primitives stay near kMaxDashPieces.
    const int cap = std::max(1, kMaxDashPieces / std::max(perRepetition, 1));
    const bool capped = whole > cap;
    const int count = capped ? cap : static_cast<int>(whole);
    double half = 0;
    if (!capped) {
        // With arcLength 25, pattern 10 and first piece 4: count is 2, rest is 25 - 16 = 9, and
        // 4.5 is left at each end.
        const double rest = arcLength - (count * pattern - first);
        half = rest > 0 ? rest / 2 : 0;
    }
    const double leadAngle = start + ArcAngle(radius, capped ? first : half);
    double cur = leadAngle;
    for (int i = 1; i <= count; ++i) {
        // The first repetition skips piece 0, whose length the lead angle already covers.
        for (int j = (i == 1 ? 1 : 0); j < segmentCount; ++j) {
            const double len = pieces[static_cast<size_t>(j)];
            const double next = len != 0 ? cur + ArcAngle(radius, std::fabs(len)) : cur;
            if (len > 0)
                run(cur, next, pieceCount(len));
            else if (len == 0 && !((i == 1 || i == count) && half != 0))
                ArcDot(pointAt(cur), source, target);
            cur = next;
        }
    }
    const double end = start + sweep;
    // When capped, the lead piece is drawn, then one run covers whatever lies between the last
    // repetition and the end, with points by its share of the sweep.
    if (capped) {
        if (firstLength > 0)
            run(start, leadAngle, pieceCount(first));
        else if (firstLength == 0)
            ArcDot(pointAt(start), source, target);
        run(cur, end, BoundedCount((end - cur) / sweep * points, 2));
    } else if (firstLength > 0) {
        run(start, leadAngle, pieceCount(first));
        // Both ends get a dash of the first piece's point count, one from the start and one up to
        // the end.
        run(cur, end, pieceCount(first));
    } else if (firstLength == 0) {
        ArcDot(pointAt(start), source, target);
        ArcDot(pointAt(end), source, target);
    }
}

} // namespace lumetra
