// Where entities go outside screen output: the DXF writer and the print page each take the
// engine's entities through this interface, one call per entity piece, in drawing units.
#pragma once

#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/vertex.h"

#include <QString>
#include <vector>

namespace lumetra {

// An arc (or a circle with StartAngle 0 and Sweep 360). The arc lies in the plane through Pivot
// perpendicular to Centre -> EndPoint; StartPoint gives the direction of angle 0 in that plane.
// Segments is the point count of a full circle (negative: chosen by the engine).
struct TqzvglArcParams {
    TqzvglVertexObject Pivot;
    TqzvglVertexObject Centre;
    double Radius = 0;
    int Segments = -1;
    double StartAngle = 0;
    double Sweep = 360;
    double DXFValue = 0;
    TqzvglVertexObject StartPoint;
    TqzvglVertexObject EndPoint;
    // DXF output only: two further points, used when HasDXFPoints.
    TqzvglVertexObject DXFPoint1;
    TqzvglVertexObject DXFPoint2;
    bool HasDXFPoints = false;
};

class TqzvglEntityOutput {
public:
    virtual ~TqzvglEntityOutput() = default;
    virtual void Point(const TqzvglVertexObject &v, const TqzvglEntityAttrib &attrib) = 0;
    virtual void Line(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglEntityAttrib &attrib) = 0;
    // A 3D face; the print page ignores it.
    virtual void Face(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglVertexObject &v3,
                      const TqzvglEntityAttrib &attrib) = 0;
    virtual void Polyline(const std::vector<TqzvglVertexObject> &vertices, const TqzvglEntityAttrib &attrib) = 0;
    virtual void Circle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) = 0;
    virtual void Arc(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) = 0;
    // A text placed at the start of its baseline, turned by rotation (degrees) about Z; faceName
    // is the face of the glyph set it was measured with.
    virtual void Text(const QString &text, const QString &faceName, const TqzvglVertexObject &at, double rotation,
                      const TqzvglEntityAttrib &attrib)
    {
        (void)text, (void)faceName, (void)at, (void)rotation, (void)attrib;
    }
};

} // namespace lumetra
