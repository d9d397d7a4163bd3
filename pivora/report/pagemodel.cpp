/*
 * Expands the page-number fields, builds the two report fonts, measures texts with them and draws
 * one page's items with a painter. Fonts carry a pixel size in hundredths of a millimetre, so
 * measures divide by kFontUnitsPerMM to get millimetres. PaintReportPage scales the painter down
 * by the same factor, and Units multiplies item millimetres back up, so layout and drawing use one
 * font and agree on every width.
 */
#include "pivora/report/pagemodel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <cmath>

namespace pivora {

QString ExpandPageFields(const QString &text, int page, int pageCount)
{
    QString result = text;
    result.replace(QStringLiteral("{PAGE}"), QString::number(page));
    result.replace(QStringLiteral("{NUMPAGES}"), QString::number(pageCount));
    return result;
}

QFont ReportFont(TReportFontKind kind)
{
    // Arial where it is installed, else a metric twin, else the DejaVu family every system here has.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    const double points = kind == TReportFontKind::Title ? 20.0 : 10.0;
    // A 10 point text is 10 × 25.4 / 72 ≈ 3.528 mm, times 100 gives 352.8, rounded to 353 units;
    // the 20 point title gives 706.
    font.setPixelSize(static_cast<int>(std::lround(points * 25.4 / 72.0 * kFontUnitsPerMM)));
    font.setBold(kind == TReportFontKind::Title);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TFontTextMeasure::TextHeight(TReportFontKind font, const QString &text) const
{
    // Every line of a font takes ascent plus descent, whatever its text, so the text is not
    // needed.
    Q_UNUSED(text);
    const QFontMetricsF metrics(ReportFont(font));
    return (metrics.ascent() + metrics.descent()) / kFontUnitsPerMM;
}

double TFontTextMeasure::TextWidth(TReportFontKind font, const QString &text) const
{
    return QFontMetricsF(ReportFont(font)).horizontalAdvance(text) / kFontUnitsPerMM;
}

namespace {

QPointF Units(double x, double y) { return {x * kFontUnitsPerMM, y * kFontUnitsPerMM}; }

} // namespace

void PaintReportPage(QPainter &painter, const TReportDocument &document, int pageIndex)
{
    // An index outside the document draws nothing and leaves the painter untouched.
    if (pageIndex < 0 || pageIndex >= document.PageCount())
        return;
    const int pageCount = document.PageCount();
    painter.save();
    // One painter unit is now 1/kFontUnitsPerMM millimetre, the unit the fonts are sized in; every
    // coordinate below passes through Units for that reason.
    painter.scale(1.0 / kFontUnitsPerMM, 1.0 / kFontUnitsPerMM);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TPageItem &item : document.Pages[static_cast<size_t>(pageIndex)].Items) {
        if (item.Kind == TPageItemKind::Line) {
            painter.setPen(QPen(Qt::black, 0.2 * kFontUnitsPerMM));
            painter.drawLine(Units(item.X1, item.Y1), Units(item.X2, item.Y2));
            continue;
        }
        const QFont font = ReportFont(item.Font);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        // Page numbers are 1-based in the text, so the first page shows "1".
        const QString text = ExpandPageFields(item.Text, pageIndex + 1, pageCount);
        const double width = metrics.horizontalAdvance(text);
        if (item.Kind == TPageItemKind::Box) {
            const QRectF box(Units(item.X1, item.Y1), Units(item.X2, item.Y2));
            painter.fillRect(box, QColor::fromRgb(item.Fill));
            painter.save();
            // The clip keeps a text wider than its box from spilling over the neighbouring cells.
            painter.setClipRect(box);
            painter.setPen(Qt::black);
            // The text's line height is centred in the box; the baseline then lies one ascent
            // below that top, as drawText expects a baseline point.
            const double top = box.top() + (box.height() - (metrics.ascent() + metrics.descent())) / 2.0;
            painter.drawText(QPointF(box.right() - width, top + metrics.ascent()), text);
            painter.restore();
            continue;
        }
        painter.setPen(Qt::black);
        const QPointF at = Units(item.X1, item.Y1);
        // A RightText ends at X1, so its advance is taken off; a Text starts there.
        const double left = item.Kind == TPageItemKind::RightText ? at.x() - width : at.x();
        painter.drawText(QPointF(left, at.y() + metrics.ascent()), text);
    }
    painter.restore();
}

} // namespace pivora
