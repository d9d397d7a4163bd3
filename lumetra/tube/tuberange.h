// Routines that read a tube's XYZ rows for the geometry handler: the two tangent points of a
// bend, and the window of rows a partial view draws.
#pragma once

#include "lumetra/engine/vertex.h"

namespace lumetra {

class TqzvglTubeShapeData;
class TqzvglTubeData;

// The tangent points of the bend at XYZ row index: on the straights into and out of the row, at
// the tangent length of the row's radius and bend angle from it (half the arc length for a row
// shown unbent). Nothing is written, and false returned, unless the row has a row on both sides.
// A corner without a bend direction (repeated points) or bent right back (180 degrees) has no
// tangent length: both points are the corner itself.
bool BendTangentPoints(const TqzvglTubeShapeData &shapeData, int index, TqzvglVertexObject &t1,
                       TqzvglVertexObject &t2);

// The first and last XYZ row to draw: all rows, or the window around the active point (true
// point view) or the active bend row (true bend view, which wins when both are set). The active
// row is clamped into the rows that have a bend and written back into the tube.
void TubeRowRange(TqzvglTubeData &tube, int &first, int &last);

// True when the rows before and after the row lie at its Z (pairwise within 0.001) and the row is
// not shown unbent: the outline draws such a bend as true arcs. A row outside the list counts as
// the default row, at Z 0: the first and the last row are flat when they and their one
// neighbour lie within 0.001 of Z 0.
bool IsFlatBend(const TqzvglTubeData &tube, int row);

} // namespace lumetra
