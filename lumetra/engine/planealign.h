// Tube-shaped geometry on three points: bringing them into a canonical frame (O at the origin,
// B on +X, C in the X-Y plane on the +Y side), a ring of section points around a centreline
// point, and the centreline arc of a bend with its centre and local axes. Angles in degrees.
#pragma once

#include "lumetra/engine/vertex.h"

#include <array>
#include <vector>

namespace lumetra {

// The three angles that carry world points into the canonical frame (after subtracting O: X-Z
// by -Angle1, X-Y by -Angle2, Z-Y by -Angle3) and back (Z-Y by Angle3, X-Y by Angle2, X-Z by
// Angle1, then adding O).
struct TqzvglAlignAngles {
    double Angle1 = 0;
    double Angle2 = 0;
    double Angle3 = 0;
};

// Brings p1, o, b and c into the canonical frame of o, b, c; oCopy gets o as it was.
TqzvglAlignAngles PlaneAlignAngles(TqzvglVertexObject &p1, TqzvglVertexObject &o, TqzvglVertexObject &b,
                                   TqzvglVertexObject &c, TqzvglVertexObject &oCopy);

// count + 1 points of the circle of the given diameter around points[0], in the plane square to
// points[0] -> points[1], starting on the normal of the plane of the three points and turning
// towards points[2]'s side. Empty for a negative count.
std::vector<TqzvglVertexObject> CirclePointsInPlane(const std::array<TqzvglVertexObject, 3> &points, double diameter,
                                                    int count);

struct TqzvglBendArc {
    // count + 1 points from the start tangent point to the end tangent point.
    std::vector<TqzvglVertexObject> Arc;
    TqzvglVertexObject Centre;
    // Centre + the unit normal of the bend plane.
    TqzvglVertexObject NormalPoint;
    // Centre + the unit direction of the incoming straight.
    TqzvglVertexObject TangentPoint;
    TqzvglVertexObject ArcStart;
    TqzvglVertexObject ArcEnd;
};

// The arc of radius about the corner points[1] between the straights from points[0] and to
// points[2]. No arc point (and ArcEnd (0, 0, 0)) when the corner has no bend direction.
TqzvglBendArc BendArcPoints(const std::array<TqzvglVertexObject, 3> &points, double radius, int count);

} // namespace lumetra
