// Test helpers: XYZ rows from a list of points with one radius, and a coordinate-wise comparison.
#pragma once

#include "lumetra/tube/tubeshape.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumetra::testing {

inline void SetRows(TqzvglTubeShapeData &shape, const std::vector<TqzvglVertexObject> &points, double radius)
{
    TqzvglXYZDataRowList &rows = shape.XYZRows();
    rows.SetObjectCount(static_cast<int>(points.size()));
    for (int i = 0; i < rows.ObjectCount(); ++i) {
        rows.Objects(i)->SetX(points[static_cast<size_t>(i)].X());
        rows.Objects(i)->SetY(points[static_cast<size_t>(i)].Y());
        rows.Objects(i)->SetZ(points[static_cast<size_t>(i)].Z());
        rows.Objects(i)->SetRadius(radius);
    }
}

inline void ExpectNear(const TqzvglVertexObject &a, const TqzvglVertexObject &b)
{
    EXPECT_NEAR(a.X(), b.X(), 1e-9);
    EXPECT_NEAR(a.Y(), b.Y(), 1e-9);
    EXPECT_NEAR(a.Z(), b.Z(), 1e-9);
}

} // namespace lumetra::testing
