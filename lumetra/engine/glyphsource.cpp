/*
 * Reads installed faces through QRawFont at 1000 pixels, bold and unhinted, and reports glyph
 * metrics and flattened outlines divided by that size with Y turned upward. Face builds and
 * caches, per normalized face name, the raw font and a table from character code to glyph index.
 * LoadMetrics, GlyphContours and ResolvedFamily all go through Face, so only the first call for a
 * name pays for the font lookup and the character scan. A glyph index of 0 in that table marks a
 * code the face cannot draw.
 */
#include "lumetra/engine/glyphsource.h"

#include "lumetra/engine/layers.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>

namespace lumetra {

namespace {

// Pixel size the faces are read at; every value is divided by it, so the em square is 1. Large
// enough that curves flatten finely, and read without hinting so nothing snaps to pixels.
constexpr double kEmPixels = 1000.0;

// Takes the font by value, so the caller's font is not changed; the result is checked with isValid
// by the caller, since no usable face may match.
QRawFont BoldRawFont(QFont font)
{
    font.setBold(true);
    font.setPixelSize(static_cast<int>(kEmPixels));
    font.setHintingPreference(QFont::PreferNoHinting);
    return QRawFont::fromFont(font);
}

} // namespace

const TqzvglRawFontGlyphSource::TFace *TqzvglRawFontGlyphSource::Face(const QString &faceName)
{
    // Names that differ only in case or surrounding blanks share one cache entry.
    const QString key = TableNameKey(faceName);
    // A face whose lookup failed is cached as well, so later calls for that name return null at
    // once instead of trying the font lookup again.
    if (auto it = F_Faces.constFind(key); it != F_Faces.constEnd())
        return it->Font.isValid() ? &*it : nullptr;
    QFont font(faceName.trimmed());
    font.setStyleHint(QFont::SansSerif);
    TFace face;
    face.Font = BoldRawFont(font);
    if (!face.Font.isValid())
        face.Font = BoldRawFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    if (face.Font.isValid()) {
        // Glyphs starts zeroed, so a code the face does not support, or one with no glyph index,
        // keeps 0 and is skipped by the callers.
        for (int code = kFirstGlyphCode; code < kBuiltGlyphCount; ++code) {
            const QChar c(static_cast<char16_t>(code));
            if (!face.Font.supportsCharacter(c))
                continue;
            // A single character maps to at most one glyph here; only the first index is kept.
            const QList<quint32> indexes = face.Font.glyphIndexesForString(QString(c));
            if (!indexes.isEmpty())
                face.Glyphs[static_cast<size_t>(code)] = indexes.front();
        }
    }
    const auto it = F_Faces.insert(key, face);
    return it->Font.isValid() ? &*it : nullptr;
}

QString TqzvglRawFontGlyphSource::ResolvedFamily(const QString &faceName)
{
    const TFace *face = Face(faceName);
    return face ? face->Font.familyName() : QString();
}

bool TqzvglRawFontGlyphSource::LoadMetrics(const QString &faceName,
                                           std::array<TqzvglGlyphMetric, kGlyphCount> &metrics)
{
    // Cleared first, so a false return and every code without a glyph both leave zero metrics.
    metrics = {};
    const TFace *face = Face(faceName);
    if (!face)
        return false;
    for (int code = kFirstGlyphCode; code < kBuiltGlyphCount; ++code) {
        const quint32 glyph = face->Glyphs[static_cast<size_t>(code)];
        if (glyph == 0)
            continue;
        const QRectF box = face->Font.boundingRect(glyph);
        const QList<QPointF> advance = face->Font.advancesForGlyphIndexes(QList<quint32>{glyph});
        TqzvglGlyphMetric &m = metrics[static_cast<size_t>(code)];
        m.BlackBoxX = static_cast<float>(box.width() / kEmPixels);
        m.BlackBoxY = static_cast<float>(box.height() / kEmPixels);
        m.OriginX = static_cast<float>(box.left() / kEmPixels);
        // Qt's Y grows downward: a box whose top is -700 pixels (700 above the baseline) gives
        // OriginY 0.7 and, with height 700, BlackBoxY 0.7.
        m.OriginY = static_cast<float>(-box.top() / kEmPixels);
        // An empty advance list leaves CellIncX and CellIncY at zero.
        if (!advance.isEmpty()) {
            m.CellIncX = static_cast<float>(advance.front().x() / kEmPixels);
            m.CellIncY = static_cast<float>(-advance.front().y() / kEmPixels);
        }
    }
    return true;
}

std::vector<QPolygonF> TqzvglRawFontGlyphSource::GlyphContours(const QString &faceName, int code)
{
    std::vector<QPolygonF> contours;
    // Checked before Glyphs is indexed, so an out-of-range code never reads the table.
    if (code < kFirstGlyphCode || code >= kBuiltGlyphCount)
        return contours;
    const TFace *face = Face(faceName);
    if (!face || face->Glyphs[static_cast<size_t>(code)] == 0)
        return contours;
    // Flattened at the read size, then brought to em units with Y up.
    const QPainterPath path = face->Font.pathForGlyph(face->Glyphs[static_cast<size_t>(code)]);
    for (const QPolygonF &polygon : path.toSubpathPolygons()) {
        QPolygonF contour;
        contour.reserve(polygon.size());
        for (const QPointF &p : polygon)
            contour.append(QPointF(p.x() / kEmPixels, -p.y() / kEmPixels));
        contours.push_back(contour);
    }
    return contours;
}

} // namespace lumetra
