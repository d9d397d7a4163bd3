/*
 * Carries three points into a frame by one translation and three rotations in Align, and back with
 * FromFrame, which undoes them in reverse order. The ring and bend functions work on copies of the
 * points, build their results in frame coordinates, and map each result back with FromFrame.
 * PlaneAlignAngles instead changes its arguments in place.
 */
#include "lumetra/engine/planealign.h"

#include "lumetra/engine/geometry.h"

#include <cmath>

namespace lumetra {

namespace {

// Angle2D with the no-direction sentinel (and anything outside -180..180) read as 0.
double DirectionOr0(double x1, double y1, double x2, double y2)
{
    const double a = Angle2D(x1, y1, x2, y2);
    return a < -180 || a > 180 ? 0 : a;
}

void Rotate(TqzvglVertexObject &v, double a1, double a2, double a3)
{
    VertexRotate(v, a1, a2, a3, 0, 0, 0);
}

// Runs the alignment steps on the points (o is subtracted from each, b and c name the frame).
TqzvglAlignAngles Align(std::initializer_list<TqzvglVertexObject *> points, const TqzvglVertexObject o,
                        const TqzvglVertexObject &b, const TqzvglVertexObject &c)
{
    // o is taken by value, so it cannot change while the points are shifted. b and c are among the
    // points, so each angle below is read from b and c after the earlier steps have already moved
    // them.
    for (TqzvglVertexObject *p : points)
        VertexTranslate(*p, -o.X(), -o.Y(), -o.Z());
    // Read from b after the translation; the step that follows turns all the points, b included,
    // before a2 is read.
    const double a1 = DirectionOr0(0, 0, b.X(), -b.Z());
    for (TqzvglVertexObject *p : points)
        Rotate(*p, a1, 0, 0);
    const double a2 = DirectionOr0(0, 0, b.X(), b.Y());
    for (TqzvglVertexObject *p : points)
        Rotate(*p, 0, a2, 0);
    // Read from b and c after both earlier rotations; the step 90 - a3 turns C's direction from B
    // to 90 degrees in the Z-Y plane.
    const double a3 = DirectionOr0(b.Z(), b.Y(), c.Z(), c.Y());
    for (TqzvglVertexObject *p : points)
        Rotate(*p, 0, 0, 90 - a3);
    // Negated so that FromFrame, applying them in reverse order, undoes each rotation.
    return {-a1, -a2, a3 - 90};
}

// A frame point back into the world.
TqzvglVertexObject FromFrame(TqzvglVertexObject v, const TqzvglAlignAngles &a, const TqzvglVertexObject &origin)
{
    Rotate(v, 0, 0, a.Angle3);
    Rotate(v, 0, a.Angle2, 0);
    Rotate(v, a.Angle1, 0, 0);
    VertexTranslate(v, origin.X(), origin.Y(), origin.Z());
    return v;
}

} // namespace

TqzvglAlignAngles PlaneAlignAngles(TqzvglVertexObject &p1, TqzvglVertexObject &o, TqzvglVertexObject &b,
                                   TqzvglVertexObject &c, TqzvglVertexObject &oCopy)
{
    // o is saved before it is zeroed; origin is a separate copy because o itself is changed below.
    oCopy = o;
    const TqzvglVertexObject origin = o;
    const TqzvglAlignAngles angles = Align({&p1, &b, &c}, origin, b, c);
    // o is not among the aligned points; it is set straight to the frame origin it would have
    // reached.
    o.SetXYZ(0, 0, 0);
    return angles;
}

std::vector<TqzvglVertexObject> CirclePointsInPlane(const std::array<TqzvglVertexObject, 3> &points, double diameter,
                                                    int count)
{
    std::vector<TqzvglVertexObject> ring;
    if (count < 0)
        return ring;
    TqzvglVertexObject b = points[1];
    TqzvglVertexObject c = points[2];
    const TqzvglAlignAngles angles = Align({&b, &c}, points[0], b, c);
    const double r = diameter / 2;
    // Dividing by count + 1 stops one step short of 360, so the first point is not repeated. For
    // example, count 3 gives steps of 90 and thetas 0, 90, 180 and 270.
    const double step = 360.0 / (count + 1);
    ring.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double theta = i * step * kDegToRad;
        // The circle lies in the frame's Y-Z plane, square to X, which is B's direction. Theta 0
        // starts on +Z.
        ring.push_back(FromFrame(TqzvglVertexObject(0, r * std::sin(theta), r * std::cos(theta)), angles, points[0]));
    }
    return ring;
}

TqzvglBendArc BendArcPoints(const std::array<TqzvglVertexObject, 3> &points, double radius, int count)
{
    TqzvglBendArc result;
    TqzvglVertexObject b = points[1];
    TqzvglVertexObject c = points[2];
    const TqzvglAlignAngles angles = Align({&b, &c}, points[0], b, c);
    // The turn from the incoming straight (along X) towards C, read in the frame's X-Y plane.
    const double bend = Angle2D(b.X(), b.Y(), c.X(), c.Y());
    const bool hasBend = bend >= -180;
    // xs steps back along X from the corner by the tangent length, which places the arc start.
    // Without a bend, xs is the corner itself.
    const double xs = b.X() - (hasBend ? TangentLength(radius, bend) : 0);
    if (hasBend && count >= 0) {
        result.Arc.reserve(static_cast<size_t>(count) + 1);
        for (int i = 0; i <= count; ++i) {
            // count 0 gives one point at theta 0 and avoids dividing by zero.
            const double theta = count == 0 ? 0 : i * bend / count;
            TqzvglPoint2D p;
            PolarPoint(p, xs, radius, radius, theta - 90);
            result.Arc.push_back(FromFrame(TqzvglVertexObject(p.X, p.Y, 0), angles, points[0]));
        }
        result.ArcStart = result.Arc.front();
        result.ArcEnd = result.Arc.back();
    }
    // These three points are computed even without a bend: the centre lies radius along +Y from
    // the start tangent point, and the normal and tangent points lie one unit along Z and X from
    // the centre.
    result.Centre = FromFrame(TqzvglVertexObject(xs, radius, 0), angles, points[0]);
    result.NormalPoint = FromFrame(TqzvglVertexObject(xs, radius, 1), angles, points[0]);
    result.TangentPoint = FromFrame(TqzvglVertexObject(xs + 1, radius, 0), angles, points[0]);
    return result;
}

} // namespace lumetra
