/*
 * Implements the standard geometry handler: regeneration rebuilds a tube's built lists from its
 * shape rows and then measures the result by a silent draw, and drawing sends either the outline
 * passes or the solid passes to the vector engine. Build, draw and move members mostly forward to
 * free functions in other modules, and the draw forwards pass the handler itself so that its own
 * member steps are used. The handler keeps its own corner box, which AddPoint and AddPoints widen
 * together with the tube's ModelMin and ModelMax, and DrawTube resets it at the start of every
 * pass. Regeneration must come before drawing, because drawing reads only the built lists.
 */
#include "lumetra/tube/tubehandler.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/centreline.h"
#include "lumetra/tube/drawpasses.h"
#include "lumetra/tube/outline.h"
#include "lumetra/tube/profiles.h"
#include "lumetra/tube/tubemoves.h"
#include "lumetra/tube/tubepoints.h"

#include <cmath>
#include <utility>

namespace lumetra {

namespace {

// The inverted box given to a tube's ModelMin and ModelMax when it is empty or has not been
// measured yet.
constexpr double kEmptyMin = 999999;
constexpr double kEmptyMax = -999999;
// The much wider inverted box that ResetExtents gives to the handler's own corners.
constexpr double kResetMin = 1e200;
constexpr double kResetMax = -1e200;
// In this identify mode, building stops after the centreline, with no profiles, faces, outline
// nodes or datum lines.
constexpr int kIdentifyCentrelineOnly = 4;

// Runs the action when the scope ends, also by an exception.
template <typename TAction>
class TScopeExit {
public:
    explicit TScopeExit(TAction action) : F_Action(std::move(action)) {}
    ~TScopeExit() { F_Action(); }
    TScopeExit(const TScopeExit &) = delete;
    TScopeExit &operator=(const TScopeExit &) = delete;

private:
    TAction F_Action;
};

// Modes 0, 1 and 2 are the shaded modes; 3 is outline and 4 is wire mesh.
bool ShadedMode(const TqzvglTubeData &tube) { return tube.RenderMode() <= 2; }

void SetModelBox(TqzvglViewVolume &view, const TqzvglVertexObject &lo, const TqzvglVertexObject &hi)
{
    view.SetXMin(lo.X());
    view.SetYMin(lo.Y());
    view.SetZMin(lo.Z());
    view.SetXMax(hi.X());
    view.SetYMax(hi.Y());
    view.SetZMax(hi.Z());
}

// ModelSize and ModelCentre from ModelMin and ModelMax.
void SetModelSizes(TqzvglTubeData &tube)
{
    const TqzvglTubeExtent &lo = tube.ModelMin();
    const TqzvglTubeExtent &hi = tube.ModelMax();
    TqzvglTubeExtent &size = tube.ModelSize();
    size.X = TqzvglViewVolume::AxisSize(lo.X, hi.X);
    size.Y = TqzvglViewVolume::AxisSize(lo.Y, hi.Y);
    size.Z = TqzvglViewVolume::AxisSize(lo.Z, hi.Z);
    tube.ModelCentre().SetXYZ(size.X / 2 + lo.X, size.Y / 2 + lo.Y, size.Z / 2 + lo.Z);
}

// Rejects NaN, the infinities and any value whose magnitude is above kMaxTubeCoordinate.
bool Buildable(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxTubeCoordinate; }

// The two ends of a datum line along one axis: from the rows' smallest value minus the diameter
// to their largest plus the diameter, reaching out to the datum point when it lies beyond them.
void DatumLineEnds(double datum, double lowest, double highest, double d, double &from, double &to)
{
    if (datum >= lowest && datum <= highest) {
        from = lowest - d;
        to = highest + d;
    } else if (datum > highest) {
        from = lowest - d;
        to = datum + d;
    } else {
        from = datum - d;
        to = highest + d;
    }
}

} // namespace

// Checks the X, Y, Z, Radius and UnbendAngle of every row, then the diameter. With no rows, only
// the diameter decides the result.
bool TubeRowsBuildable(const TqzvglTubeData &tube)
{
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    for (int i = 0; i < rows.ObjectCount(); ++i) {
        const TqzvglXYZDataRow *row = rows.Objects(i);
        if (!Buildable(row->X()) || !Buildable(row->Y()) || !Buildable(row->Z()) || !Buildable(row->Radius()) ||
            !Buildable(row->UnbendAngle()))
            return false;
    }
    return Buildable(tube.ShapeData().Diameter());
}

TqzvglTubeDataHandler::TqzvglTubeDataHandler()
{
    // Starts with an empty scratch point and inverted corners.
    Clear();
}

TqzvglTubeDataHandler::~TqzvglTubeDataHandler() = default;

TqzvglTubeIdentifyData *TqzvglTubeDataHandler::IdentifyData(TqzvglVectorEngine &engine)
{
    // dynamic_cast gives null when the engine's Data is null or is not an identification context.
    return dynamic_cast<TqzvglTubeIdentifyData *>(engine.Data());
}

int TqzvglTubeDataHandler::IdentifyMode(TqzvglVectorEngine &engine)
{
    const TqzvglTubeIdentifyData *data = IdentifyData(engine);
    // With no context the mode is 0, and mode 0 means the full drawing.
    return data ? data->IdentifyMode() : 0;
}

// ---- extents and point sink ----

void TqzvglTubeDataHandler::Clear()
{
    F_Scratch = TqzvglVertexObject();
    // After this, MinCorner and MaxCorner reflect only the points added since.
    ResetExtents();
}

void TqzvglTubeDataHandler::ResetExtents()
{
    F_MinCorner.SetXYZ(kResetMin, kResetMin, kResetMin);
    F_MaxCorner.SetXYZ(kResetMax, kResetMax, kResetMax);
}

namespace {

// A value below (above) the bound replaces it; an equal one, or one that is not a number, does not.
inline double Lower(double bound, double value) { return value < bound ? value : bound; }
inline double Higher(double bound, double value) { return value > bound ? value : bound; }

// The box from lo to hi widened by the point.
inline void Widen(TqzvglVertexObject &lo, TqzvglVertexObject &hi, double x, double y, double z)
{
    // Each axis is widened on its own, so a point that lies outside the box only in X moves only
    // the X bounds.
    lo.SetXYZ(Lower(lo.X(), x), Lower(lo.Y(), y), Lower(lo.Z(), z));
    hi.SetXYZ(Higher(hi.X(), x), Higher(hi.Y(), y), Higher(hi.Z(), z));
}

} // namespace

void TqzvglTubeDataHandler::GrowExtents(const TqzvglVertexObject &point)
{
    Widen(F_MinCorner, F_MaxCorner, point.X(), point.Y(), point.Z());
}

// The int parameter is ignored. F_Scratch keeps the last point, and the engine receives the point
// only when the tube is not measuring and an engine is given.
void TqzvglTubeDataHandler::AddPoint(TqzvglTubeData &tube, int, TqzvglVectorEngine *engine, double x, double y,
                                     double z)
{
    F_Scratch.SetXYZ(x, y, z);
    Widen(F_MinCorner, F_MaxCorner, x, y, z);
    TqzvglTubeExtent &hi = tube.ModelMax();
    TqzvglTubeExtent &lo = tube.ModelMin();
    // The tube's box is widened along with the handler's corners, so both grow from the same
    // points.
    hi = {Higher(hi.X, x), Higher(hi.Y, y), Higher(hi.Z, z)};
    lo = {Lower(lo.X, x), Lower(lo.Y, y), Lower(lo.Z, z)};
    if (!tube.Measuring() && engine)
        engine->AddVertexXYZ(x, y, z);
}

void TqzvglTubeDataHandler::AddPoints(TqzvglTubeData &tube, int, TqzvglVectorEngine *engine,
                                      const TqzvglVertexObject *points, int count)
{
    // An empty or negative count returns before anything is touched, which matters because
    // points[count - 1] would be read out of range.
    if (count <= 0)
        return;
    // The tube's box is widened in local copies and written back once at the end.
    TqzvglVertexObject lo(tube.ModelMin().X, tube.ModelMin().Y, tube.ModelMin().Z);
    TqzvglVertexObject hi(tube.ModelMax().X, tube.ModelMax().Y, tube.ModelMax().Z);
    for (int i = 0; i < count; ++i) {
        const TqzvglVertexObject &p = points[i];
        Widen(F_MinCorner, F_MaxCorner, p.X(), p.Y(), p.Z());
        Widen(lo, hi, p.X(), p.Y(), p.Z());
    }
    tube.ModelMin() = {lo.X(), lo.Y(), lo.Z()};
    tube.ModelMax() = {hi.X(), hi.Y(), hi.Z()};
    F_Scratch = points[count - 1];
    if (!tube.Measuring() && engine)
        engine->AddVertices(points, count);
}

// ---- drivers ----

void TqzvglTubeDataHandler::DrawTube(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // The corners are reset before the early return, so a tube with fewer than 2 rows, or a hidden
    // one, leaves them inverted.
    ResetExtents();
    if (RowCount(tube) < 2 || !tube.Visible())
        return;
    // Drawing changes no layer or line type: each is looked up once.
    const TqzvglHeldTables held(engine);
    // In outline mode without a custom profile, the outline passes run first and then the solid
    // passes; both call DrawCommon, and in this mode DrawSolid draws only wires, because
    // ShadedMode is false.
    if (!tube.CustomProfile() && tube.RenderMode() == 3) {
        DrawOutline(tube, engine);
        DrawSolid(tube, engine);
    } else {
        DrawSolid(tube, engine);
    }
}

void TqzvglTubeDataHandler::DrawCommon(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // The order in which the passes shared by the outline and solid drawings are sent to the
    // engine.
    DrawCentreline(tube, engine);
    DrawArcCentres(tube, engine);
    DrawProfiles(tube, engine);
    DrawExtensions(tube, engine);
    DrawTangentLines(tube, engine);
    DrawDatumLine(tube, engine);
    DrawCentrelinePoints(tube, engine);
    DrawTangentPoints(tube, engine);
    DrawTangentLabels(tube, engine);
    DrawPointLabels(tube, engine);
}

bool TqzvglTubeDataHandler::DrawIdentifiedCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const int mode = IdentifyMode(engine);
    // Modes 0 and 6 give the full drawing; every other mode draws only the centreline.
    if (mode == 0 || mode == 6)
        return false;
    DrawCentreline(tube, engine);
    return true;
}

void TqzvglTubeDataHandler::DrawOutline(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    if (DrawIdentifiedCentreline(tube, engine))
        return;
    DrawCommon(tube, engine);
    // With OutlineLines off, no outline lines or arcs are drawn, but the end views and unbend
    // marks still are. The engine's EnablePolylines decides between polylines and single lines.
    if (tube.OutlineLines()) {
        if (engine.EnablePolylines()) {
            DrawOutlinePolylines(tube, engine);
            DrawOutlineEdgePolylines(tube, engine);
        } else {
            DrawOutlineLines(tube, engine);
            DrawOutlineEdges(tube, engine);
        }
        DrawOutlineArcs(tube, engine);
        DrawOutlineArcEdges(tube, engine);
    }
    DrawEndViews(tube, engine);
    DrawUnbendMarks(tube, engine);
}

void TqzvglTubeDataHandler::DrawSolid(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    if (DrawIdentifiedCentreline(tube, engine))
        return;
    DrawCommon(tube, engine);
    // Faces are drawn only in the shaded modes, but wires are drawn in every mode.
    if (ShadedMode(tube)) {
        DrawStraightFaces(tube, engine);
        DrawArcFaces(tube, engine);
    }
    DrawStraightWires(tube, engine);
    DrawArcWires(tube, engine);
}

void TqzvglTubeDataHandler::RegenerateTube(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    const int rows = RowCount(tube);
    // At least two rows are needed, the same limit that DrawTube uses.
    if (rows <= 1 || !tube.Visible())
        return;
    // The reference point is copied here and put back however the function leaves, including the
    // early return below, whatever the later steps do to it.
    const TqzvglVertexObject reference = tube.ReferencePoint();
    const TScopeExit restore([&tube, reference] { tube.ReferencePoint() = reference; });

    // The handles of the segment records about to go are given back, so that rebuilding does
    // not grow the engine's handle table.
    ReleaseSegmentHandles(tube, engine);
    // Comes after the handle release, because that step still reads the segment records that this
    // clears.
    tube.ClearGeometry();
    // Rows that are not finite numbers of a sensible size give no geometry and an empty model box.
    if (!TubeRowsBuildable(tube)) {
        tube.ModelMin() = {kEmptyMin, kEmptyMin, kEmptyMin};
        tube.ModelMax() = {kEmptyMax, kEmptyMax, kEmptyMax};
        SetModelSizes(tube);
        // Clears Measuring directly, because MeasureTube is not reached on this path.
        tube.SetMeasuring(false);
        return;
    }
    // The first and last rows are excluded: with 5 rows, only ActivePoint 1 to 3 is made true.
    if (tube.TruePointView() && tube.ActivePoint() > 0 && tube.ActivePoint() < rows - 1)
        MakeBendTrue(tube, tube.ActivePoint(), 0);
    // The bend row must be at least 1 and below the number of FRB rows.
    if (tube.TrueBendView() && !tube.BendMadeTrue() && tube.ActiveBendRow() > 0 &&
        tube.ActiveBendRow() < tube.ShapeData().FRBRows().ObjectCount())
        MakeBenderRowTrue(tube, tube.ActiveBendRow());
    if (tube.RotationView())
        BuildRotationView(tube);

    // A custom profile is always built as a solid; otherwise render mode 3 gets the outline build
    // and every other mode the solid build.
    if (tube.CustomProfile())
        BuildSolid(tube, engine);
    else if (tube.RenderMode() == 3)
        BuildOutline(tube, engine);
    else
        BuildSolid(tube, engine);

    // Runs after the build, whose MeasureTube call has set ModelMin and ModelSize. For example,
    // with d = 10, ModelMin = (-5, -5) and ModelSize = (100, 40), the frame goes from (-15, -15,
    // 0) to (110, 50, 0).
    if (tube.RotationView()) {
        const double d = tube.ShapeData().Diameter();
        const TqzvglTubeExtent &lo = tube.ModelMin();
        const TqzvglTubeExtent &size = tube.ModelSize();
        tube.FrameVector().SetStartIndex(AppendVertex(tube, {lo.X - d, lo.Y - d, 0}));
        tube.FrameVector().SetEndIndex(AppendVertex(tube, {size.X + d, size.Y + d, 0}));
    }
}

void TqzvglTubeDataHandler::MeasureTube(TqzvglTubeData &tube, TqzvglViewVolume *view, TqzvglVectorEngine &engine)
{
    // Both boxes are reset to empty, so the silent draw below rebuilds them from nothing.
    TqzvglTubeExtent &lo = tube.ModelMin();
    TqzvglTubeExtent &hi = tube.ModelMax();
    lo = {kEmptyMin, kEmptyMin, kEmptyMin};
    hi = {kEmptyMax, kEmptyMax, kEmptyMax};
    {
        tube.SetMeasuring(true);
        engine.SetSupressOutput(true);
        const TScopeExit done([&tube, &engine] {
            tube.SetMeasuring(false);
            engine.SetSupressOutput(false);
        });
        // DrawTube also resets the handler's corners, so after this pass they hold only this
        // tube's points.
        DrawTube(tube, engine);
    }
    SetModelSizes(tube);
    // The view is optional; the build steps pass null and only update the tube.
    if (view)
        SetModelBox(*view, {lo.X, lo.Y, lo.Z}, {hi.X, hi.Y, hi.Z});
}

// A box from the XYZ rows alone, not from the built vertices; with no rows it stays at 999999 and
// -999999.
void TqzvglTubeDataHandler::RowExtents(TqzvglTubeData &tube, TqzvglViewVolume &view)
{
    TqzvglVertexObject lo(kEmptyMin, kEmptyMin, kEmptyMin);
    TqzvglVertexObject hi(kEmptyMax, kEmptyMax, kEmptyMax);
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    for (int i = 0; i < rows.ObjectCount(); ++i) {
        const TqzvglXYZDataRow *row = rows.Objects(i);
        if (!(row->X() >= lo.X()))
            lo.SetX(row->X());
        if (!(row->Y() >= lo.Y()))
            lo.SetY(row->Y());
        if (!(row->Z() >= lo.Z()))
            lo.SetZ(row->Z());
        if (row->X() > hi.X())
            hi.SetX(row->X());
        if (row->Y() > hi.Y())
            hi.SetY(row->Y());
        if (row->Z() > hi.Z())
            hi.SetZ(row->Z());
    }
    SetModelBox(view, lo, hi);
}

// ---- building steps ----

void TqzvglTubeDataHandler::BuildSolid(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    BuildPath(tube, engine);
    // In the centreline-only identify mode, only the centreline is built before measuring.
    if (IdentifyMode(engine) != kIdentifyCentrelineOnly) {
        if (ShadedMode(tube)) {
            BuildFaces(tube);
            ComputeVertexNormals(tube);
        }
        BuildDatumLines(tube, engine);
    }
    // Measuring comes last, so the model box covers everything built above.
    MeasureTube(tube, nullptr, engine);
}

void TqzvglTubeDataHandler::BuildPath(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    BuildCentreline(tube, engine);
    if (IdentifyMode(engine) != kIdentifyCentrelineOnly)
        BuildProfiles(tube, engine);
}

void TqzvglTubeDataHandler::BuildOutline(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    BuildPath(tube, engine);
    if (IdentifyMode(engine) != kIdentifyCentrelineOnly) {
        lumetra::BuildOutlineNodes(tube);
        lumetra::BuildEndViews(tube);
        BuildDatumLines(tube, engine);
    }
    MeasureTube(tube, nullptr, engine);
}

void TqzvglTubeDataHandler::BuildDatumLines(TqzvglTubeData &tube, TqzvglVectorEngine &)
{
    TqzvglViewVolume rowBox;
    if (tube.DatumRow() > 0) {
        // Reads row DatumRow - 1 without a bounds check, so DatumRow must not exceed the row
        // count.
        const TqzvglXYZDataRow *row = tube.ShapeData().XYZRows().Objects(tube.DatumRow() - 1);
        tube.DatumPoint().SetXYZ(row->X(), row->Y(), row->Z());
    }
    // Wrapped into 0..360: DatumAngle 30 gives 150, 200 gives -20 and so 340, and -200 gives 380
    // and so 20. The result is stored back into DatumAngle.
    double angle = 180 - tube.DatumAngle();
    if (angle < 0)
        angle += 360;
    else if (angle > 360)
        angle -= 360;
    tube.SetDatumAngle(angle);

    // The tube is turned by -angle in the second angle, so that the row box and the line ends are
    // found in that turned frame; it is turned back afterwards.
    RotateTube(tube, 0, -angle, 0, 0, 0, 0);
    RowExtents(tube, rowBox);
    const double d = tube.ShapeData().Diameter();
    const TqzvglVertexObject datum = tube.DatumPoint();
    double from = 0, to = 0;
    // Each datum line is laid along one axis through the datum point and covers the row box plus
    // the diameter at both ends.
    DatumLineEnds(datum.X(), rowBox.XMin(), rowBox.XMax(), d, from, to);
    const int x1 = AppendVertex(tube, {from, datum.Y(), datum.Z()});
    const int x2 = AppendVertex(tube, {to, datum.Y(), datum.Z()});
    DatumLineEnds(datum.Y(), rowBox.YMin(), rowBox.YMax(), d, from, to);
    const int y1 = AppendVertex(tube, {datum.X(), from, datum.Z()});
    const int y2 = AppendVertex(tube, {datum.X(), to, datum.Z()});
    tube.DatumLineX().SetStartIndex(x1);
    tube.DatumLineX().SetEndIndex(x2);
    tube.DatumLineY().SetStartIndex(y1);
    tube.DatumLineY().SetEndIndex(y2);

    RotateTube(tube, 0, angle, 0, 0, 0, 0);
    // The four new vertices are turned back by VertexRotate separately.
    for (const int index : {x1, x2, y1, y2})
        VertexRotate(*tube.Vertices().Objects(index), 0, angle, 0, 0, 0, 0);
}

void TqzvglTubeDataHandler::BuildCentreline(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // The call is qualified so that it reaches the free function rather than recursing into this
    // member of the same name.
    lumetra::BuildCentreline(tube, engine);
}

void TqzvglTubeDataHandler::BuildProfiles(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    lumetra::BuildProfiles(tube, engine);
}

void TqzvglTubeDataHandler::BuildFaces(TqzvglTubeData &tube) { lumetra::BuildFaces(tube); }

void TqzvglTubeDataHandler::ComputeVertexNormals(TqzvglTubeData &tube) { lumetra::ComputeVertexNormals(tube); }

// ---- drawing steps ----

void TqzvglTubeDataHandler::DrawExtensions(TqzvglTubeData &tube, TqzvglVectorEngine &engine)
{
    // Extensions are drawn only in the true point view or the rotation view.
    if (!tube.TruePointView() && !tube.RotationView())
        return;
    DrawTangentExtensions(tube, engine);
    DrawIntersectionExtensions(tube, engine);
    // Parallel extensions are skipped only when they start from the tangent (1) and their length
    // is 0.
    if (!(tube.ParallelFromTangent() == 1 && tube.ParallelExtension() == 0))
        DrawParallelExtensions(tube, engine);
    DrawPlaneVector(tube, engine);
}

// Defines a member that passes the handler itself to the free function of the same name.
#define LUMETRA_FORWARD_DRAW(name)                                                                                    \
    void TqzvglTubeDataHandler::name(TqzvglTubeData &tube, TqzvglVectorEngine &engine)                                \
    {                                                                                                                 \
        lumetra::name(*this, tube, engine);                                                                           \
    }
#define LUMETRA_FORWARD_BEND_DRAW(name)                                                                               \
    void TqzvglTubeDataHandler::name(int bend, TqzvglTubeData &tube, TqzvglVectorEngine &engine)                      \
    {                                                                                                                 \
        lumetra::name(*this, bend, tube, engine);                                                                     \
    }
// A driver of extensions calls the one-bend step through its slot, so that a handler that replaces
// the step has its own drawn.
#define LUMETRA_FORWARD_EXTENSIONS(name, step)                                                                        \
    void TqzvglTubeDataHandler::name(TqzvglTubeData &tube, TqzvglVectorEngine &engine)                                \
    {                                                                                                                 \
        lumetra::name(tube, engine, [this, &tube, &engine](int bend) { step(bend, tube, engine); });                  \
    }

// Each line below defines one member from one of the forwarding templates above.
LUMETRA_FORWARD_DRAW(DrawCentreline)
LUMETRA_FORWARD_DRAW(DrawArcCentres)
LUMETRA_FORWARD_DRAW(DrawProfiles)
LUMETRA_FORWARD_DRAW(DrawStraightFaces)
LUMETRA_FORWARD_DRAW(DrawArcFaces)
LUMETRA_FORWARD_DRAW(DrawArcWires)
LUMETRA_FORWARD_DRAW(DrawStraightWires)
LUMETRA_FORWARD_DRAW(DrawOutlineLines)
LUMETRA_FORWARD_DRAW(DrawOutlineEdges)
LUMETRA_FORWARD_DRAW(DrawOutlineArcEdges)
LUMETRA_FORWARD_DRAW(DrawOutlineArcs)
LUMETRA_FORWARD_DRAW(DrawCentrelinePoints)
LUMETRA_FORWARD_DRAW(DrawPointLabels)
LUMETRA_FORWARD_DRAW(DrawTangentPoints)
LUMETRA_FORWARD_DRAW(DrawTangentLabels)
LUMETRA_FORWARD_DRAW(DrawOutlinePolylines)
LUMETRA_FORWARD_DRAW(DrawOutlineEdgePolylines)
LUMETRA_FORWARD_DRAW(DrawEndViews)
LUMETRA_FORWARD_DRAW(DrawUnbendMarks)
LUMETRA_FORWARD_DRAW(DrawTangentLines)
LUMETRA_FORWARD_DRAW(DrawDatumLine)
LUMETRA_FORWARD_EXTENSIONS(DrawTangentExtensions, DrawTangentExtension)
LUMETRA_FORWARD_BEND_DRAW(DrawTangentExtension)
LUMETRA_FORWARD_EXTENSIONS(DrawParallelExtensions, DrawParallelExtension)
LUMETRA_FORWARD_BEND_DRAW(DrawParallelExtension)
LUMETRA_FORWARD_EXTENSIONS(DrawIntersectionExtensions, DrawIntersectionExtension)
LUMETRA_FORWARD_BEND_DRAW(DrawIntersectionExtension)
LUMETRA_FORWARD_DRAW(DrawPlaneVector)

#undef LUMETRA_FORWARD_DRAW
#undef LUMETRA_FORWARD_BEND_DRAW
#undef LUMETRA_FORWARD_EXTENSIONS

// ---- moves ----

void TqzvglTubeDataHandler::RotateTube(TqzvglTubeData &tube, double a1, double a2, double a3, double px, double py,
                                       double pz)
{
    // A member of the interface, so the tube list's RotateTube requests arrive here.
    lumetra::RotateTube(tube, a1, a2, a3, px, py, pz);
}

void TqzvglTubeDataHandler::TranslateTube(TqzvglTubeData &tube, double dx, double dy, double dz)
{
    lumetra::TranslateTube(tube, dx, dy, dz);
}

void TqzvglTubeDataHandler::MakeBendTrue(TqzvglTubeData &tube, int point, int mode)
{
    // Regeneration calls this with mode 0.
    lumetra::MakeBendTrue(tube, point, mode);
}

void TqzvglTubeDataHandler::MakeBenderRowTrue(TqzvglTubeData &tube, int row) { lumetra::MakeBenderRowTrue(tube, row); }

void TqzvglTubeDataHandler::BuildRotationView(TqzvglTubeData &tube) { lumetra::BuildRotationView(tube); }

} // namespace lumetra
