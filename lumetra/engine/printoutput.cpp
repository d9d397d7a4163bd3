/*
 * Turns the engine's entity pieces into lines and texts on a print page. Every piece ends up
 * either as segments through PrintLine or as a text through PrintText. Both map drawing X and Y
 * through PageX and PageY, and both drop anything that lands on a non-finite page position. Arcs
 * and circles go back to the engine's LayOutArc with this output, so their pieces return here as
 * lines and points.
 */
#include "lumetra/engine/printoutput.h"

#include "lumetra/engine/vectorengine.h"

#include <cmath>

namespace lumetra {

double TqzvglPrintOutput::PageX(double x) const
{
    // Example: scale 2, x 5, offset 10 and shift 1 give page X 21.
    return static_cast<double>(F_PrintScale * x + F_PrintOffsetX + F_PrintShiftX);
}

double TqzvglPrintOutput::PageY(double y) const
{
    // Example: scale 2, y 5, offset 100 and shift 0 give -(10 - 100) = 90, so a larger drawing Y
    // moves up the page.
    return static_cast<double>(-(F_PrintScale * y - F_PrintOffsetY + F_PrintShiftY));
}

double TqzvglPrintOutput::TextPoints(double height) const
{
    // Example: a 5 mm height in millimetre units gives 5 * 72 / 25.4, about 14.17 points; a
    // negative scale is undone by the fabs below.
    double points = F_PrintUnits == 1 ? height * 72.0 / 25.4 : height * 72.0;
    if (F_PrintScaleText)
        points *= static_cast<double>(F_PrintScale);
    points = std::fabs(points);
    return points > kMinTextPoints ? points : kMinTextPoints;
}

void TqzvglPrintOutput::PrintLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2)
{
    if (!F_PrintTarget)
        return;
    const double x1 = PageX(v1.X()), y1 = PageY(v1.Y()), x2 = PageX(v2.X()), y2 = PageY(v2.Y());
    // A segment with any non-finite end is dropped whole rather than clipped.
    if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))
        F_PrintTarget->Line(x1, y1, x2, y2, Unit());
}

void TqzvglPrintOutput::PrintPoint(const TqzvglVertexObject &v)
{
    const double x = v.X(), y = v.Y(), z = v.Z();
    const double s = F_Engine.PointSize();
    const double h = s / 2;
    // Two arms of length s each way make the cross, and four edges through the half-size points
    // make the diamond; Z is carried along but PageX and PageY ignore it.
    const TqzvglVertexObject ends[6][2] = {
        {{x - s, y, z}, {x + s, y, z}}, {{x, y - s, z}, {x, y + s, z}}, {{x - h, y, z}, {x, y + h, z}},
        {{x, y + h, z}, {x + h, y, z}}, {{x + h, y, z}, {x, y - h, z}}, {{x, y - h, z}, {x - h, y, z}},
    };
    for (const auto &e : ends)
        PrintLine(e[0], e[1]);
}

void TqzvglPrintOutput::Polyline(const std::vector<TqzvglVertexObject> &vertices, const TqzvglEntityAttrib &)
{
    // The chain is open: fewer than two vertices print nothing, and the last vertex is not joined
    // back to the first.
    for (size_t i = 0; i + 1 < vertices.size(); ++i)
        PrintLine(vertices[i], vertices[i + 1]);
}

void TqzvglPrintOutput::Arc(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    // A copy is handed on because LayOutArc takes the parameters by non-const reference.
    TqzvglArcParams placed = arc;
    F_Engine.LayOutArc(placed, attrib, this);
}

void TqzvglPrintOutput::Circle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    TqzvglArcParams circle = arc;
    circle.StartAngle = 0;
    circle.Sweep = 360;
    F_Engine.LayOutArc(circle, attrib, this);
}

void TqzvglPrintOutput::PrintText(const QString &text, const QString &faceName, const TqzvglVertexObject &at,
                                  double rotation, double height)
{
    if (!F_PrintTarget)
        return;
    const double x = PageX(at.X()), y = PageY(at.Y());
    const double points = TextPoints(height);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(points) || !std::isfinite(rotation))
        return;
    F_PrintTarget->Text(text, Unit(), rotation, x, y, TqzvglPageFont{faceName, points, true});
}

} // namespace lumetra
