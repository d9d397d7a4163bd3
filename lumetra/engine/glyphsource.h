// Where glyph sets get their glyphs: the metrics text layout measures with and the outlines the
// GL side turns into display lists. The real source reads TrueType faces through QRawFont; tests
// hand the engine a source with fixed metrics.
//
// Units are those of the glyph set: the face's em square is 1 unit high, X to the right and Y up,
// the origin at the start of the glyph's baseline.
#pragma once

#include "lumetra/engine/glyphsets.h"

#include <QHash>
#include <QPolygonF>
#include <QRawFont>
#include <QString>
#include <vector>

namespace lumetra {

// The character codes a glyph set holds glyphs for (0 .. 126; code 127 stays empty).
inline constexpr int kFirstGlyphCode = 0;
inline constexpr int kBuiltGlyphCount = 127;

class TqzvglGlyphSource {
public:
    virtual ~TqzvglGlyphSource() = default;
    // Fills the metrics of codes 0 .. 126 of the bold face named (entry 127 is left zero); a code
    // the face has no glyph for gets zero metrics. False when no face can be had at all.
    virtual bool LoadMetrics(const QString &faceName, std::array<TqzvglGlyphMetric, kGlyphCount> &metrics) = 0;
    // The closed contours of one glyph as polygons (the GL side fills or outlines them); empty for
    // a code outside 0 .. 126, a blank or a missing glyph.
    virtual std::vector<QPolygonF> GlyphContours(const QString &faceName, int code) = 0;
};

// Glyphs of the installed fonts. A face that is not installed falls back to the system's sans
// face. Needs a QGuiApplication.
class TqzvglRawFontGlyphSource final : public TqzvglGlyphSource {
public:
    bool LoadMetrics(const QString &faceName, std::array<TqzvglGlyphMetric, kGlyphCount> &metrics) override;
    std::vector<QPolygonF> GlyphContours(const QString &faceName, int code) override;
    // The family the face name resolved to (for tests and diagnostics); empty when none.
    QString ResolvedFamily(const QString &faceName);

private:
    struct TFace {
        QRawFont Font;
        std::array<quint32, kGlyphCount> Glyphs{};
    };
    // The face at the em size, looked up once per face name.
    const TFace *Face(const QString &faceName);

    QHash<QString, TFace> F_Faces;
};

} // namespace lumetra
