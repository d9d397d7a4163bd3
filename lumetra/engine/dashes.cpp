// Screen lines broken into dashes, gaps and dots by their line type, laid out once when the
// primitives are made.
#include "lumetra/engine/vectorengine.h"

#include "lumetra/engine/geometry.h"

#include <cmath>

namespace lumetra {

// Resolves a line type to its index in F_LineTypes from the attribute as it stands, with no cache.
int TqzvglVectorEngine::ResolveLineTypeNow(const TqzvglEntityAttrib &attrib) const
{
    int id = attrib.LineType();
    // Line type id 0 takes the line type of the entity's layer; a layer id not found in F_Layers
    // gives -1 without looking at F_LineTypes.
    if (id == 0) {
        const int layer = F_Layers.FindListIndexById(attrib.Layer());
        if (layer < 0)
            return -1;
        id = F_Layers.Objects(layer)->LineType();
    }
    return F_LineTypes.FindIndexById(id);
}

int TqzvglVectorEngine::ResolveLineType(const TqzvglEntityAttrib &attrib) const
{
    // With no tables held, every call resolves afresh and F_LineTypeCache is neither read nor
    // grown.
    if (F_TablesHeld == 0)
        return ResolveLineTypeNow(attrib);
    // While tables are held, each (line type id, layer id) pair is resolved once, and its index,
    // -1 included, is found again by a linear search.
    for (const std::array<int, 3> &known : F_LineTypeCache)
        if (known[0] == attrib.LineType() && known[1] == attrib.Layer())
            return known[2];
    const int index = ResolveLineTypeNow(attrib);
    F_LineTypeCache.push_back({attrib.LineType(), attrib.Layer(), index});
    return index;
}

void TqzvglVectorEngine::ReadDashPattern(int lineType, TDashPattern &pattern) const
{
    // Segment signs carry the meaning AddDashedLine uses: positive is a dash, negative a gap and
    // zero a dot.
    const TqzvglLineTypeSegmentList &segments = F_LineTypes.Objects(lineType)->Segments();
    pattern.Lengths.resize(static_cast<size_t>(segments.ObjectCount()));
    // Summed in segment order, as the line type's TotalLength sums them.
    pattern.Total = 0;
    for (int i = 0; i < segments.ObjectCount(); ++i) {
        const double length = segments.Objects(i)->ScaledLength();
        pattern.Lengths[static_cast<size_t>(i)] = length;
        // Magnitudes add up, so segments 0.5, -0.25, 0, -0.25 give a Total of 1.0.
        pattern.Total += std::fabs(length);
    }
}

const TqzvglVectorEngine::TDashPattern &TqzvglVectorEngine::EntityPattern()
{
    // The entity's pattern is read on the first call and reused while F_EntityPatternRead stays
    // set.
    if (!F_EntityPatternRead) {
        ReadDashPattern(ResolveLineType(F_EntityAttrib), F_EntityPattern);
        F_EntityPatternRead = true;
    }
    return F_EntityPattern;
}

void TqzvglVectorEngine::AddLinePrimitive(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2,
                                          const TqzvglEntityAttrib &attrib)
{
    TRecordSource source{attrib};
    if (F_DisableLineTypes) {
        AddLineRecord(v1, v2, source);
        return;
    }
    // F_CallPattern is refilled on every call because each call can carry a different attribute.
    ReadDashPattern(ResolveLineType(attrib), F_CallPattern);
    AddDashedLine(v1, v2, source, F_CallPattern);
}

void TqzvglVectorEngine::AddEntityLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2)
{
    if (F_DisableLineTypes)
        AddLineRecord(v1, v2, *F_EntitySource);
    else
        AddDashedLine(v1, v2, *F_EntitySource, EntityPattern());
}

void TqzvglVectorEngine::AddDashedLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2,
                                       TRecordSource &source, const TDashPattern &dashes)
{
    const double pattern = dashes.Total;
    // An empty segment list leaves Total at 0 and draws solid here, so past this check segments[0]
    // exists.
    if (!std::isfinite(pattern) || !(pattern > 0)) {
        AddLineRecord(v1, v2, source);
        return;
    }
    const double length = VertexDistance(&v1, &v2);
    // A line shorter than one pattern, or of non-finite length, is drawn solid.
    if (!std::isfinite(length) || length < pattern) {
        AddLineRecord(v1, v2, source);
        return;
    }
    const std::vector<double> &segments = dashes.Lengths;
    const int segmentCount = static_cast<int>(segments.size());
    const double first = std::fabs(segments[0]);
    // Past the bound of pieces the pattern runs from the start and the rest is drawn solid.
    const double whole = std::floor(length / pattern);
    // Keeps count times segmentCount near kMaxDashPieces; when there are more segments than that,
    // the cap is still one repetition.
    const int cap = std::max(1, kMaxDashPieces / segmentCount);
    const bool capped = whole > cap;
    const int count = capped ? cap : static_cast<int>(whole);
    double half = 0;
    if (!capped) {
        // Uncapped, count patterns are laid out less the first segment of the first one, and the
        // leftover is split between the two ends. Example: dash 1 and gap -0.5 (Total 1.5) on a
        // length of 4 give count 2, rest 4 - (3 - 1) = 2 and half 1, so dashes fall at 0-1,
        // 1.5-2.5 and 3-4.
        const double rest = length - (count * pattern - first);
        half = rest > 0 ? rest / 2 : 0;
    }
    auto along = [&](const TqzvglVertexObject &from, double distance) { return PointAtDistance(from, v2, distance); };
    const TqzvglVertexObject lead = along(v1, capped ? first : half);
    TqzvglVertexObject cur = lead;
    for (int i = 1; i <= count; ++i) {
        // The first repetition starts at its second segment because its first segment is the end
        // piece drawn from v1 to lead below.
        for (int j = (i == 1 ? 1 : 0); j < segmentCount; ++j) {
            const double len = segments[static_cast<size_t>(j)];
            const TqzvglVertexObject next = len != 0 ? along(cur, std::fabs(len)) : cur;
            // A gap only moves cur forward. Dots in the first and last repetition are skipped
            // whenever the ends were padded (half nonzero).
            if (len > 0)
                AddLineRecord(cur, next, source);
            else if (len == 0 && !((i == 1 || i == count) && half != 0))
                AddPointRecord(cur, source);
            cur = next;
        }
    }
    const double firstLength = segments[0];
    // Capped, the first segment sits at v1 and everything from cur to v2 is solid. Uncapped, a
    // dash first segment covers both padded ends, a dot marks v1 and v2, and a gap leaves both
    // ends empty.
    if (capped) {
        if (firstLength > 0)
            AddLineRecord(v1, lead, source);
        else if (firstLength == 0)
            AddPointRecord(v1, source);
        AddLineRecord(cur, v2, source);
    } else if (firstLength > 0) {
        AddLineRecord(v1, lead, source);
        AddLineRecord(cur, v2, source);
    } else if (firstLength == 0) {
        AddPointRecord(v1, source);
        AddPointRecord(v2, source);
    }
}

} // namespace lumetra
