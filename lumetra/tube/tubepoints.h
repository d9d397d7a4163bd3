// Small accessors the geometry steps share: the tube's XYZ rows as points, and appending a point
// to the tube's vertices.
#pragma once

#include "lumetra/engine/vertex.h"
#include "lumetra/tube/tubedata.h"

namespace lumetra {

inline int RowCount(const TqzvglTubeData &tube) { return tube.ShapeData().XYZRows().ObjectCount(); }

// XYZ row i as a point (the default row outside the list).
inline TqzvglVertexObject RowPoint(const TqzvglTubeData &tube, int i)
{
    const TqzvglXYZDataRow *row = tube.ShapeData().XYZRows().Objects(i);
    return {row->X(), row->Y(), row->Z()};
}

// Appends v to the tube's vertices; returns its index. V is taken as a copy: it may be one of
// the vertices, which the append may move.
inline int AppendVertex(TqzvglTubeData &tube, const TqzvglVertexObject v)
{
    return tube.Vertices().Emplace(v);
}

} // namespace lumetra
