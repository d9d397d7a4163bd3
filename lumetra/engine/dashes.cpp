// Screen lines broken into dashes, gaps and dots by their line type, laid out once when the
// primitives are made.
#include "lumetra/engine/vectorengine.h"

#include "lumetra/engine/geometry.h"

#include <cmath>

namespace lumetra {

int TqzvglVectorEngine::ResolveLineType(const TqzvglEntityAttrib &attrib) const
{
    int id = attrib.LineType();
    if (id == 0) {
        const int layer = F_Layers.FindListIndexById(attrib.Layer());
        if (layer < 0)
            return -1;
        id = F_Layers.Objects(layer)->LineType();
    }
    return F_LineTypes.FindIndexById(id);
}

void TqzvglVectorEngine::AddLinePrimitive(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2,
                                          const TqzvglEntityAttrib &attrib)
{
    if (F_DisableLineTypes) {
        AddLineRecord(v1, v2, attrib);
        return;
    }
    const TqzvglLineType *lineType = F_LineTypes.Objects(ResolveLineType(attrib));
    const TqzvglLineTypeSegmentList &segments = lineType->Segments();
    const double pattern = lineType->TotalLength();
    const double length = VertexDistance(&v1, &v2);
    if (!std::isfinite(pattern) || !(pattern > 0) || !std::isfinite(length) || length < pattern) {
        AddLineRecord(v1, v2, attrib);
        return;
    }
    const int segmentCount = segments.ObjectCount();
    const double first = std::fabs(segments.Objects(0)->ScaledLength());
    // Past the bound of pieces the pattern runs from the start and the rest is drawn solid.
    const double whole = std::floor(length / pattern);
    const int cap = std::max(1, kMaxDashPieces / segmentCount);
    const bool capped = whole > cap;
    const int count = capped ? cap : static_cast<int>(whole);
    double half = 0;
    if (!capped) {
        const double rest = length - (count * pattern - first);
        half = rest > 0 ? rest / 2 : 0;
    }
    auto along = [&](const TqzvglVertexObject &from, double distance) { return PointAtDistance(from, v2, distance); };
    const TqzvglVertexObject lead = along(v1, capped ? first : half);
    TqzvglVertexObject cur = lead;
    for (int i = 1; i <= count; ++i) {
        for (int j = (i == 1 ? 1 : 0); j < segmentCount; ++j) {
            const double len = segments.Objects(j)->ScaledLength();
            const TqzvglVertexObject next = len != 0 ? along(cur, std::fabs(len)) : cur;
            if (len > 0)
                AddLineRecord(cur, next, attrib);
            else if (len == 0 && !((i == 1 || i == count) && half != 0))
                AddPointRecord(cur, attrib);
            cur = next;
        }
    }
    const double firstLength = segments.Objects(0)->ScaledLength();
    if (capped) {
        if (firstLength > 0)
            AddLineRecord(v1, lead, attrib);
        else if (firstLength == 0)
            AddPointRecord(v1, attrib);
        AddLineRecord(cur, v2, attrib);
    } else if (firstLength > 0) {
        AddLineRecord(v1, lead, attrib);
        AddLineRecord(cur, v2, attrib);
    } else if (firstLength == 0) {
        AddPointRecord(v1, attrib);
        AddPointRecord(v2, attrib);
    }
}

} // namespace lumetra
