// The report's pages as plain data in millimetres (texts, right-aligned texts, filled boxes with
// right-aligned text, lines), the fonts they use, and one QPainter routine that draws a page on
// any device: the preview, the thumbnails, a printer or a PDF file.
#pragma once

#include <QFont>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace pivora {

// The two report fonts: Text is Arial 10 point regular, Title Arial 20 point bold, both black.
enum class TReportFontKind { Text, Title };

enum class TPageItemKind {
    Text,      // left-aligned, top of the line at (X1, Y1)
    RightText, // right-aligned, ending at X1, top of the line at Y1
    Box,       // box (X1, Y1)-(X2, Y2) filled with Fill and no outline, Text right-aligned inside
    Line       // line from (X1, Y1) to (X2, Y2)
};

struct TPageItem {
    TPageItemKind Kind = TPageItemKind::Text;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    QString Text; // may hold "{PAGE}" and "{NUMPAGES}"
    TReportFontKind Font = TReportFontKind::Text;
    QRgb Fill = 0xFFFFFFFF;
};

struct TReportPage {
    std::vector<TPageItem> Items;
};

struct TReportDocument {
    QSizeF PageSizeMM; // width and height of the paper, portrait
    std::vector<TReportPage> Pages;

    int PageCount() const { return static_cast<int>(Pages.size()); }
};

// Replaces every "{PAGE}" by page and every "{NUMPAGES}" by pageCount.
QString ExpandPageFields(const QString &text, int page, int pageCount);

// Fonts are sized in units of 1/kFontUnitsPerMM millimetre, so one QFont serves every device.
inline constexpr double kFontUnitsPerMM = 100.0;
QFont ReportFont(TReportFontKind kind);

// Text height in millimetres, the measure the layout steps by, and text width in millimetres,
// the measure long texts are broken and cut short by.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    virtual double TextHeight(TReportFontKind font, const QString &text) const = 0;
    virtual double TextWidth(TReportFontKind font, const QString &text) const = 0;
};

// Measures with the report fonts' own metrics (line height: ascent plus descent; width: advance).
class TFontTextMeasure final : public ITextMeasure {
public:
    double TextHeight(TReportFontKind font, const QString &text) const override;
    double TextWidth(TReportFontKind font, const QString &text) const override;
};

// Draws page pageIndex (0-based) of the document. The painter's coordinates must be millimetres
// from the paper's top-left corner; the painter's state is restored afterwards.
void PaintReportPage(QPainter &painter, const TReportDocument &document, int pageIndex);

} // namespace pivora
