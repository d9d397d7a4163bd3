// 2D intersections (a line with a circle, two segments), the rectangle tests with which the
// engine culls and selects primitives, and the transforms that place arcs and extrusions.
// A view rectangle is given as XMin, XMax, YMax, YMin; the tests ignore Z.
#pragma once

#include "lumetra/engine/geometry.h"

namespace lumetra {

// Coordinate of the points LineCircleIntersect leaves when the line misses the circle.
inline constexpr double kNoIntersection = 65535.0;

// The line through a and b against the circle. Two crossings: p1 is the one met first going from
// a towards b, and angle = 360 - the deviation angle p1-centre-p2. A touching line sets p1 only.
bool LineCircleIntersect(const TqzvglPoint2D &centre, const TqzvglPoint2D &a, const TqzvglPoint2D &b, double radius,
                         TqzvglPoint2D &p1, TqzvglPoint2D &p2, double &angle);
// True when the segments cross strictly inside both; (x, y) is then the crossing.
bool SegmentsIntersect(double &x, double &y, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4);

struct TqzvglRect {
    double XMin = 0;
    double XMax = 0;
    double YMax = 0;
    double YMin = 0;
};

// A point on the border is inside.
void PointOutsideRect(bool &outside, const TqzvglRect &r, double x, double y, double z);
// Window mode (crossing false): outside unless both ends are inside. Crossing mode: also inside
// when the segment crosses an edge of the rectangle.
void SegmentOutsideRect(bool crossing, bool &outside, const TqzvglRect &r, double x1, double y1, double z1, double x2,
                        double y2, double z2);
void TriangleOutsideRect(bool crossing, bool &outside, const TqzvglRect &r, const TqzvglVertexObject &p1,
                         const TqzvglVertexObject &p2, const TqzvglVertexObject &p3);
void QuadOutsideRect(bool crossing, bool &outside, const TqzvglRect &r, const TqzvglVertexObject &p1,
                     const TqzvglVertexObject &p2, const TqzvglVertexObject &p3, const TqzvglVertexObject &p4);

// Moves base and direction point so the base is the origin, then makes the direction a unit
// vector (a zero vector stays).
void ExtrusionDirection(double &bx, double &by, double &bz, double &dx, double &dy, double &dz);
// The point in the frame of the direction (dx, dy, dz) from the base (the origin in every use).
// A direction with no extent in a plane a step measures turns that step by 0 (PlaneDirection's
// missing answer read as 0 degrees, here and in PlaneAnglesXYZ).
void WorldToObjectCoords(double &x, double &y, double &z, double bx, double by, double bz, double dx, double dy,
                         double dz);
// The three angles that place the plane through centre c, start s and end e; a step whose
// direction has no extent in its plane counts as 0 degrees.
void PlaneAnglesXYZ(double &a1, double &a2, double &a3, double cx, double cy, double cz, double sx, double sy, double sz,
                    double ex, double ey, double ez);
void ArcPlaneAngles(const TqzvglVertexObject &centre, const TqzvglVertexObject &start, const TqzvglVertexObject &end,
                    double &a1, double &a2, double &a3);

} // namespace lumetra
