// The plane an arc is laid out in: the point of the arc at any angle, found the way the engine
// draws arcs. Shared by the screen and print layout and by DXF output.
#pragma once

#include "lumetra/engine/entityoutput.h"
#include "lumetra/engine/geometry.h"

#include <array>

namespace lumetra {

class TqzvglArcFrame {
public:
    // Turns arc.StartPoint, in the plane of Centre, StartPoint and EndPoint, until it stands
    // square to the axis Centre -> EndPoint, and takes the angles that place the arc's plane.
    explicit TqzvglArcFrame(TqzvglArcParams &arc);
    // The point of the arc at angle (degrees).
    TqzvglVertexObject PointAt(double angle) const;

private:
    TqzvglVertexObject F_Pivot;
    double F_Radius = 0;
    double F_O1 = 0, F_O2 = 0, F_O3 = 0;
    // The three turns that carry a point of the flat arc into the arc's plane (Z-Y by -O3, X-Z by
    // -O2, X-Y by -O1), worked out once: every point of the arc uses the same ones.
    std::array<TqzvglPivotTurn, 3> F_Turns;
};

} // namespace lumetra
