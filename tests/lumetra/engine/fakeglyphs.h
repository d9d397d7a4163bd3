// A glyph source with fixed metrics, worked out so every width and offset is exact in binary:
// every code from 32 to 126 advances 0.5 with a black box 0.375 x 0.75 from (0.0625, 0.75);
// "g" reaches 0.25 below the baseline (box height 1.0); "W" advances 0.75 with a box 0.875
// wide from 0, so it overhangs by 0.125. The set: GlyphHeight 1, GlyphDescent 0.25,
// GlyphOverhang 0.125.
#pragma once

#include "lumetra/engine/glyphsource.h"

namespace lumetra::testing {

class TFakeGlyphSource final : public TqzvglGlyphSource {
public:
    bool LoadMetrics(const QString &faceName, std::array<TqzvglGlyphMetric, kGlyphCount> &metrics) override
    {
        Requests.append(faceName);
        metrics = {};
        if (Empty)
            return true;
        for (int code = 32; code < kBuiltGlyphCount; ++code)
            metrics[static_cast<size_t>(code)] = {0.375f, 0.75f, 0.0625f, 0.75f, 0.5f, 0};
        metrics['g'] = {0.375f, 1.0f, 0.0625f, 0.75f, 0.5f, 0};
        metrics['W'] = {0.875f, 0.75f, 0, 0.75f, 0.75f, 0};
        return true;
    }
    std::vector<QPolygonF> GlyphContours(const QString &, int) override { return {}; }

    // Every glyph empty: a face with nothing to scale by.
    bool Empty = false;
    QStringList Requests;
};

} // namespace lumetra::testing
