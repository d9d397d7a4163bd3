/*
 * Turns and shifts a tube's XYZ rows, axis triad and datum point together, and builds the
 * true-bend and flat views from those moves. RotateTube is the step every other move uses.
 * AlignAbout finds three plane-alignment angles and undoes them one axis at a time about a pivot.
 * MakeBendTrue and MakeBenderRowTrue pivot on a row point, which a turn about itself leaves in
 * place, so that point can be read once before all the turns. BuildRotationView makes bend 1 true,
 * then lays the later rows out in a copy.
 */
#include "lumetra/tube/tubemoves.h"

#include "lumetra/engine/geometry.h"
#include "lumetra/engine/planealign.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubepoints.h"
#include "lumetra/tube/tuberange.h"

#include <cmath>

namespace lumetra {

namespace {

// Z of XYZ row i, read after the alignment to tell on which side the earlier rows ended up.
double RowZ(const TqzvglTubeData &tube, int i) { return tube.ShapeData().XYZRows().Objects(i)->Z(); }

// A direction or corner angle without an answer (-361) turns by nothing.
double AngleOrZero(double angle) { return angle < -360 ? 0 : angle; }

// The three turns that bring the plane of o, b, c parallel to X-Y about the pivot, with o -> b
// along +X and c on the +Y side; p1 is carried along.
void AlignAbout(TqzvglTubeData &tube, TqzvglVertexObject p1, TqzvglVertexObject o, TqzvglVertexObject b,
                TqzvglVertexObject c, const TqzvglVertexObject &pivot)
{
    TqzvglVertexObject oCopy;
    const TqzvglAlignAngles a = PlaneAlignAngles(p1, o, b, c, oCopy);
    // The angles are applied negated, one axis per call, in the order 1, 2, 3, all about the same
    // pivot. Turns about different axes do not commute, so reordering these calls gives a
    // different pose.
    RotateTube(tube, -a.Angle1, 0, 0, pivot.X(), pivot.Y(), pivot.Z());
    RotateTube(tube, 0, -a.Angle2, 0, pivot.X(), pivot.Y(), pivot.Z());
    RotateTube(tube, 0, 0, -a.Angle3, pivot.X(), pivot.Y(), pivot.Z());
}

} // namespace

void RotateTube(TqzvglTubeData &tube, double a1, double a2, double a3, double px, double py, double pz)
{
    TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    for (int i = 0; i < rows.ObjectCount(); ++i)
        XYZRowRotate(*rows.Objects(i), a1, a2, a3, px, py, pz);
    // The triad and datum point turn with the rows so they keep their place relative to the tube.
    for (TqzvglVertexObject *v : {&tube.AxisOrigin(), &tube.AxisX(), &tube.AxisY(), &tube.AxisZ(), &tube.DatumPoint()})
        VertexRotate(*v, a1, a2, a3, px, py, pz);
    // Each turn clears the made-true flag, so callers that set it must do so after their last
    // turn.
    tube.SetPointMadeTrue(false);
}

void TranslateTube(TqzvglTubeData &tube, double dx, double dy, double dz)
{
    TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    for (int i = 0; i < rows.ObjectCount(); ++i)
        XYZRowTranslate(*rows.Objects(i), dx, dy, dz);
    // A shift keeps every direction, so unlike RotateTube the made-true flag is not touched.
    for (TqzvglVertexObject *v : {&tube.AxisOrigin(), &tube.AxisX(), &tube.AxisY(), &tube.AxisZ(), &tube.DatumPoint()})
        VertexTranslate(*v, dx, dy, dz);
}

void MakeBendTrue(TqzvglTubeData &tube, int point, int mode)
{
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    const int a = point;
    // The row needs a row on each side: with 5 rows only points 1 to 3 pass.
    if (a <= 0 || a > rows - 2)
        return;
    int first = 0, last = 0;
    TubeRowRange(tube, first, last); // clamps the active point and bender row

    const TqzvglVertexObject q = RowPoint(tube, a);
    // Point 1 has no row two before it, so a default point is carried along instead.
    const TqzvglVertexObject carried = a >= 2 ? RowPoint(tube, a - 2) : TqzvglVertexObject();
    // o is row a-1 and b is the bend row, so the straight into the bend ends up along +X.
    AlignAbout(tube, carried, RowPoint(tube, a - 1), q, RowPoint(tube, a + 1), q);

    // Mode 0 with a >= 2 turns over when row a-2 now lies below row a-1. For point 1 it compares
    // rows 3 and 2 instead, when they exist. Example: a = 1, 5 rows, Z(3) = -2, Z(2) = 0 turns it
    // over.
    const bool turnOver = mode == 2 || (mode == 0 && ((a >= 2 && RowZ(tube, a - 2) < RowZ(tube, a - 1)) ||
                                                      (a == 1 && rows > 3 && RowZ(tube, 3) < RowZ(tube, 2))));
    if (turnOver)
        RotateTube(tube, 0, 0, 180, q.X(), q.Y(), q.Z());

    // Orientations 1 to 5 add one fixed turn about the bend point; any other value adds none.
    switch (tube.TrueOrientation()) {
    case 1: RotateTube(tube, 0, 0, 180, q.X(), q.Y(), q.Z()); break;
    case 2: RotateTube(tube, 180, 0, 0, q.X(), q.Y(), q.Z()); break;
    case 3: RotateTube(tube, 0, 90, 0, q.X(), q.Y(), q.Z()); break;
    case 4: RotateTube(tube, 0, 180, 0, q.X(), q.Y(), q.Z()); break;
    case 5: RotateTube(tube, 0, 270, 0, q.X(), q.Y(), q.Z()); break;
    default: break;
    }
    tube.SetPointMadeTrue(a == tube.ActivePoint());
}

void MakeBenderRowTrue(TqzvglTubeData &tube, int row)
{
    const int a = row;
    // When the FRB list has one row per bend (XYZ count minus 2, as LoadXYZRows sets it), a + 2 is
    // at most the last XYZ row.
    if (a <= 0 || a > tube.ShapeData().FRBRows().ObjectCount() - 1)
        return;
    const TqzvglVertexObject q = RowPoint(tube, a - 1);
    // Bender row a is aligned on XYZ rows a, a+1 and a+2, pivoting on row a-1.
    AlignAbout(tube, q, RowPoint(tube, a), RowPoint(tube, a + 1), RowPoint(tube, a + 2), q);
    RotateTube(tube, -90, 0, 0, q.X(), q.Y(), q.Z());
    RotateTube(tube, 0, tube.ShapeData().FRBRows().Objects(a)->Rotation(), 0, q.X(), q.Y(), q.Z());
    const TqzvglVertexObject p1 = RowPoint(tube, a + 1), p2 = RowPoint(tube, a + 2);
    // The heading of the straight after the bend is read after the turns above, so it reflects the
    // current pose.
    const double heading = AngleOrZero(Angle2D(p1.X(), p1.Y(), p2.X(), p2.Y()));
    RotateTube(tube, 0, heading, 0, q.X(), q.Y(), q.Z());
    tube.SetBendMadeTrue(a == tube.ActiveBendRow());
}

void BuildRotationView(TqzvglTubeData &tube)
{
    // Mode 1 never turns over, so rows 0 to 2 end up in the same X-Y-parallel plane.
    MakeBendTrue(tube, 1, 1);
    const int rows = tube.ShapeData().XYZRows().ObjectCount();
    // With 3 rows or fewer, bend 1 is the only bend and is already flat.
    if (rows <= 3)
        return;
    // Positions are written into a copy, so tube still holds the 3D shape the deflections and
    // lengths are read from. Headings are read from the laid rows already placed.
    TqzvglTubeData work;
    work.AssignAllFrom(tube);
    TqzvglXYZDataRowList &laid = work.ShapeData().XYZRows();
    const double z = laid.Objects(0)->Z();
    for (int a = 3; a <= rows - 1; ++a) {
        const TqzvglVertexObject p0 = RowPoint(tube, a - 2), p1 = RowPoint(tube, a - 1), p2 = RowPoint(tube, a);
        const double deflection =
            AngleOrZero(AngleBetween(p0.X(), p0.Y(), p0.Z(), p1.X(), p1.Y(), p1.Z(), p2.X(), p2.Y(), p2.Z()));
        const double length = DistanceXYZ(p1.X(), p1.Y(), p1.Z(), p2.X(), p2.Y(), p2.Z());
        const TqzvglXYZDataRow *before = laid.Objects(a - 2);
        const TqzvglXYZDataRow *corner = laid.Objects(a - 1);
        const double heading = AngleOrZero(Angle2D(before->X(), before->Y(), corner->X(), corner->Y()));
        // Example: heading 90, deflection 60 gives 150, below 180, so e = 150. The next bend with
        // heading 150 and deflection 45 reaches 195, so e = 105.
        const double e = heading + deflection >= 180 ? heading - deflection : heading + deflection;
        TqzvglXYZDataRow *next = laid.Objects(a);
        // The new row lies length away from the corner along heading e.
        next->SetX(corner->X() + length * std::cos(e * kDegToRad));
        next->SetY(corner->Y() + length * std::sin(e * kDegToRad));
        next->SetZ(z);
    }
    tube.AssignAllFrom(work);
}

} // namespace lumetra
