/*
 * Plane intersection tests, rectangle culling tests and the angle transforms that place arcs and
 * extrusions, all built on the rotation and direction helpers from geometry. The rectangle tests
 * build up from the point test to the segment test, and triangles and quads reduce to their edges
 * through PolygonOutsideRect. The transforms report a missing direction from PlaneDirection as 0
 * degrees through DirectionOrZero.
 */
#include "lumetra/engine/intersections.h"

#include <cmath>
#include <utility>

namespace lumetra {

namespace {

// Bound below which an X difference counts as a vertical line and a discriminant counts as a
// single touching point.
constexpr double kTolerance = 0.00001;

// A direction that has none turns by 0 degrees.
double DirectionOrZero(double x1, double y1, double x2, double y2)
{
    return PlaneDirection(x1, y1, x2, y2).value_or(0);
}

} // namespace

// Results start at the miss markers, so after a touch p2 stays at kNoIntersection and angle stays
// -1.
bool LineCircleIntersect(const TqzvglPoint2D &centre, const TqzvglPoint2D &a, const TqzvglPoint2D &b, double radius,
                         TqzvglPoint2D &p1, TqzvglPoint2D &p2, double &angle)
{
    p1 = p2 = TqzvglPoint2D{kNoIntersection, kNoIntersection};
    angle = -1;
    TqzvglPoint2D ta = a;
    TqzvglPoint2D tb = b;
    // A near-vertical line has no finite slope, so both points are turned 90 degrees about the
    // centre, solved there, and each found point is turned back.
    const bool turned = std::fabs(tb.X - ta.X) < kTolerance;
    if (turned) {
        RotateXY(ta.X, ta.Y, 90, centre.X, centre.Y);
        RotateXY(tb.X, tb.Y, 90, centre.X, centre.Y);
    }
    auto turnBack = [&](TqzvglPoint2D &p) {
        if (turned)
            RotateXY(p.X, p.Y, -90, centre.X, centre.Y);
    };
    // The quadratic comes from putting y = m x + c into (x - cx)^2 + (y - cy)^2 = r^2. For centre
    // (0, 0), radius 1, a (-2, 0), b (2, 0): m 0, c 0, qa 1, qb 0, qc -1, disc 4.
    const double m = (tb.Y - ta.Y) / (tb.X - ta.X);
    const double c = ta.Y - m * ta.X;
    const double qa = m * m + 1;
    const double qb = 2 * (m * c - m * centre.Y - centre.X);
    const double qc = centre.X * centre.X + (c - centre.Y) * (c - centre.Y) - radius * radius;
    const double disc = qb * qb - 4 * qa * qc;
    if (std::fabs(disc) < kTolerance) {
        p1.X = -qb / (2 * qa);
        p1.Y = m * p1.X + c;
        turnBack(p1);
        return true;
    }
    if (disc > 0) {
        double x1 = (-qb - std::sqrt(disc)) / (2 * qa);
        double x2 = (-qb + std::sqrt(disc)) / (2 * qa);
        // x1 is the smaller root; when a lies right of b the roots swap, so p1 is still the
        // crossing met first from a. In the example x1 -1 and x2 1 give p1 (-1, 0).
        if (!(ta.X < tb.X))
            std::swap(x1, x2);
        p1 = {x1, m * x1 + c};
        p2 = {x2, m * x2 + c};
        turnBack(p1);
        turnBack(p2);
        angle = 360 - AngleBetween(p1.X, p1.Y, 0, centre.X, centre.Y, 0, p2.X, p2.Y, 0);
        return true;
    }
    return false;
}

bool SegmentsIntersect(double &x, double &y, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4)
{
    // Zero for parallel or collinear segments, which count as not crossing.
    const double den = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (den == 0)
        return false;
    // t runs along the first segment and u along the second. For (0, 0)-(2, 2) against (0, 2)-(2,
    // 0): den -8, t 0.5, u 0.5, crossing (1, 1).
    const double t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / den;
    const double u = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / den;
    // The bounds are strict, so segments that only meet at an end point do not count.
    if (t > 0 && t < 1 && u > 0 && u < 1) {
        x = x1 + (x2 - x1) * t;
        y = y1 + (y2 - y1) * t;
        return true;
    }
    return false;
}

void PointOutsideRect(bool &outside, const TqzvglRect &r, double x, double y, double /*z*/)
{
    outside = x < r.XMin || x > r.XMax || y > r.YMax || y < r.YMin;
}

void SegmentOutsideRect(bool crossing, bool &outside, const TqzvglRect &r, double x1, double y1, double z1, double x2,
                        double y2, double z2)
{
    // Stays true unless a test below proves the segment is inside or crossing.
    outside = true;
    bool out1 = false;
    bool out2 = false;
    PointOutsideRect(out1, r, x1, y1, z1);
    PointOutsideRect(out2, r, x2, y2, z2);
    if (!out1 && !out2) {
        outside = false;
        return;
    }
    // Window mode: one end outside is enough to keep the segment outside.
    if (!crossing)
        return;
    // Each row is one rectangle edge as x1, y1, x2, y2.
    const double edges[4][4] = {
        {r.XMin, r.YMin, r.XMin, r.YMax}, // left
        {r.XMin, r.YMin, r.XMax, r.YMin}, // bottom
        {r.XMax, r.YMax, r.XMax, r.YMin}, // right
        {r.XMax, r.YMax, r.XMin, r.YMax}, // top
    };
    for (const auto &e : edges) {
        double x = 0, y = 0;
        if (SegmentsIntersect(x, y, x1, y1, x2, y2, e[0], e[1], e[2], e[3])) {
            outside = false;
            return;
        }
    }
}

namespace {

template <size_t N>
void PolygonOutsideRect(bool crossing, bool &outside, const TqzvglRect &r,
                        const std::pair<const TqzvglVertexObject *, const TqzvglVertexObject *> (&edges)[N])
{
    // Crossing mode: the first edge found inside or crossing ends the loop with outside false.
    outside = true;
    if (crossing) {
        for (const auto &[a, b] : edges) {
            if (!outside)
                break;
            SegmentOutsideRect(true, outside, r, a->X(), a->Y(), a->Z(), b->X(), b->Y(), b->Z());
        }
        return;
    }
    // Window mode: every edge must lie wholly inside; the first edge with an end outside leaves
    // outside true.
    for (const auto &[a, b] : edges) {
        bool edgeOutside = true;
        SegmentOutsideRect(false, edgeOutside, r, a->X(), a->Y(), a->Z(), b->X(), b->Y(), b->Z());
        if (edgeOutside)
            return;
    }
    outside = false;
}

} // namespace

void TriangleOutsideRect(bool crossing, bool &outside, const TqzvglRect &r, const TqzvglVertexObject &p1,
                         const TqzvglVertexObject &p2, const TqzvglVertexObject &p3)
{
    const std::pair<const TqzvglVertexObject *, const TqzvglVertexObject *> edges[3] = {{&p1, &p2}, {&p1, &p3}, {&p2, &p3}};
    PolygonOutsideRect(crossing, outside, r, edges);
}

void QuadOutsideRect(bool crossing, bool &outside, const TqzvglRect &r, const TqzvglVertexObject &p1,
                     const TqzvglVertexObject &p2, const TqzvglVertexObject &p3, const TqzvglVertexObject &p4)
{
    const std::pair<const TqzvglVertexObject *, const TqzvglVertexObject *> edges[4] = {
        {&p3, &p4}, {&p2, &p3}, {&p1, &p2}, {&p4, &p1}};
    PolygonOutsideRect(crossing, outside, r, edges);
}

void ExtrusionDirection(double &bx, double &by, double &bz, double &dx, double &dy, double &dz)
{
    // A base at the origin already is skipped; otherwise the direction becomes the vector from the
    // base.
    if (bx != 0 || by != 0 || bz != 0) {
        dx -= bx;
        dy -= by;
        dz -= bz;
        bx = by = bz = 0;
    }
    NormalizeXYZ(dx, dy, dz);
}

void WorldToObjectCoords(double &x, double &y, double &z, double bx, double by, double bz, double dx, double dy,
                         double dz)
{
    ExtrusionDirection(bx, by, bz, dx, dy, dz);
    // a2 is measured on the direction after the a1 turn, so the direction has to be turned before
    // a2 is read.
    const double a1 = DirectionOrZero(0, 0, dx, dy);
    RotateXYZ(dx, dy, dz, 0, a1, 0, 0, 0, 0);
    const double a2 = DirectionOrZero(0, 0, dx, dz);
    // The point gets the same a1 turn, then the fixed and a2 turns; rotations do not commute, so
    // this order must hold.
    RotateXYZ(x, y, z, 0, a1, 0, 0, 0, 0);
    RotateXYZ(x, y, z, 0, 0, 90, 0, 0, 0);
    RotateXYZ(x, y, z, 0, a2, 0, 0, 0, 0);
    RotateXYZ(x, y, z, 90, 0, 0, 0, 0, 0);
}

void PlaneAnglesXYZ(double &a1, double &a2, double &a3, double cx, double cy, double cz, double sx, double sy, double sz,
                    double ex, double ey, double ez)
{
    // Wrapped into non-negative degrees before use; the start and end points are then turned about
    // the centre by it.
    a1 = DirectionOrZero(cx, cy, sx, sy);
    if (a1 < 0)
        a1 += 360;
    RotateXYZ(sx, sy, sz, 0, a1, 0, cx, cy, cz);
    RotateXYZ(ex, ey, ez, 0, a1, 0, cx, cy, cz);
    a2 = DirectionOrZero(cx, cz, sx, sz);
    if (a2 < 0)
        a2 += 360;
    // Negated after wrapping, so a2 is applied with the opposite sign of the wrapped direction.
    a2 = -a2;
    RotateXYZ(sx, sy, sz, a2, 0, 0, cx, cy, cz);
    RotateXYZ(ex, ey, ez, a2, 0, 0, cx, cy, cz);
    // Measured on the end point after both turns; a direction of 30 gives -60, wrapped to 300.
    a3 = DirectionOrZero(cy, cz, ey, ez) - 90;
    if (a3 < 0)
        a3 += 360;
}

void ArcPlaneAngles(const TqzvglVertexObject &centre, const TqzvglVertexObject &start, const TqzvglVertexObject &end,
                    double &a1, double &a2, double &a3)
{
    PlaneAnglesXYZ(a1, a2, a3, centre.X(), centre.Y(), centre.Z(), start.X(), start.Y(), start.Z(), end.X(), end.Y(),
                   end.Z());
}

} // namespace lumetra
