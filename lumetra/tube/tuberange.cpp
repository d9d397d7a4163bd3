/*
 * Reads a tube's XYZ rows for the geometry handler: the tangent points of one bend, the window of
 * rows to draw, and whether a bend lies flat. TubeRowRange starts from all rows. It narrows them
 * for a point view, then for a bend view, and writes each clamped active row back into the tube.
 */
#include "lumetra/tube/tuberange.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/tube/tubedata.h"

#include <algorithm>
#include <cmath>

namespace lumetra {

namespace {

// At least 1, then at most highest (which wins when the tube has too few rows).
int ClampedActiveRow(int active, int highest)
{
    if (active < 1)
        active = 1;
    // Example: active 0 and highest 3 gives 1, active 5 gives 3. With highest 0 (two rows), 0 is
    // returned.
    return active > highest ? highest : active;
}

void RowWindow(int active, int before, int after, int rows, int &first, int &last)
{
    // Example: active 4, 2 before, 3 after, 6 rows gives rows 2 to 5.
    first = std::max(active - before, 0);
    last = std::min(active + after, rows - 1);
}

} // namespace

bool BendTangentPoints(const TqzvglTubeShapeData &shapeData, int index, TqzvglVertexObject &t1,
                       TqzvglVertexObject &t2)
{
    const TqzvglXYZDataRowList &rows = shapeData.XYZRows();
    if (index <= 0 || index >= rows.ObjectCount() - 1)
        return false;
    const auto point = [&rows](int i) {
        const TqzvglXYZDataRow *row = rows.Objects(i);
        return TqzvglVertexObject(row->X(), row->Y(), row->Z());
    };
    const TqzvglVertexObject p0 = point(index - 1);
    const TqzvglVertexObject p1 = point(index);
    const TqzvglVertexObject p2 = point(index + 1);
    const TqzvglXYZDataRow *row = rows.Objects(index);
    double t = 0;
    if (row->Unbend()) {
        t = ArcLengthFromAngle(row->UnbendAngle(), row->Radius()) / 2;
    } else {
        const double angle = AngleBetween(p0.X(), p0.Y(), p0.Z(), p1.X(), p1.Y(), p1.Z(), p2.X(), p2.Y(), p2.Z());
        // A negative angle (no answer) or 180 degrees leaves t at 0.
        if (angle >= 0 && angle < 180)
            t = TangentLength(row->Radius(), angle);
    }
    // A non-finite length also falls back to 0, so both points sit on the corner.
    if (!std::isfinite(t))
        t = 0;
    // t1 lies t from the corner towards the row before, t2 towards the row after.
    t1 = PointAtDistance(p1, p0, t);
    t2 = PointAtDistance(p1, p2, t);
    return true;
}

void TubeRowRange(TqzvglTubeData &tube, int &first, int &last)
{
    const int n = tube.ShapeData().XYZRows().ObjectCount();
    first = 0;
    last = n - 1;
    if (tube.TruePointView()) {
        const int active = ClampedActiveRow(tube.ActivePoint(), n - 2);
        tube.SetActivePoint(active);
        RowWindow(active, tube.PointRowsBefore(), tube.PointRowsAfter(), n, first, last);
    }
    if (tube.TrueBendView()) {
        // A bend row needs rows up to active + 2, so it is clamped one lower, and its window
        // reaches one row further after.
        const int active = ClampedActiveRow(tube.ActiveBendRow(), n - 3);
        tube.SetActiveBendRow(active);
        // This runs after the point view and overwrites first and last, so the bend view wins.
        RowWindow(active, tube.BendRowsBefore(), tube.BendRowsAfter() + 1, n, first, last);
    }
}

bool IsFlatBend(const TqzvglTubeData &tube, int row)
{
    // A row outside the list reads as the list's default row (Z 0, not unbent), also for the
    // neighbours of the first and the last row.
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    const double z0 = rows.Objects(row - 1)->Z();
    const double z1 = rows.Objects(row)->Z();
    const double z2 = rows.Objects(row + 1)->Z();
    constexpr double kFlat = 0.001;
    return std::abs(z1 - z0) < kFlat && std::abs(z1 - z2) < kFlat && std::abs(z0 - z2) < kFlat &&
           !rows.Objects(row)->Unbend();
}

} // namespace lumetra
