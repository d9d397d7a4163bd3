// Lays a part out as the printable report: the setup data, the bender data table and the
// centreline XYZ table, with a header and footer on every page. Positions are millimetres from
// the paper's top-left corner; a text placed at y has the top of its line at y.
#pragma once

#include "pivora/report/pagemodel.h"
#include "pivora/report/reportdata.h"

#include <QDateTime>
#include <QLocale>

namespace pivora {

namespace reportlayout {
inline constexpr double kSectionX = 35;       // section titles and their lines
inline constexpr double kLabelRight = 65;     // right end of the setup labels
inline constexpr double kValueLeft = 69;      // left edge of the setup values
inline constexpr double kSetupTop = 50;       // top of the setup section and of every page break
inline constexpr double kTableSectionTop = 35; // top of the two table sections
inline constexpr double kInset = 20;          // header and footer inset from the paper edges
inline constexpr double kRoomBelow = 40;      // room that must remain below y
inline constexpr double kHeaderGap = 5;       // least room between the header's part name and page number
inline constexpr int kMaxValueLines = 4;      // lines a long setup value may take; the last is cut short
inline constexpr double kColumn0Left = 35;
inline constexpr double kColumn0Right = 50;
inline constexpr double kColumnWidth = 30;
inline constexpr QRgb kTitleRowFill = 0xFFAAAAFF;  // red 170, green 170, blue 255
inline constexpr QRgb kBandFill0 = 0xFFEBE9ED;     // red 235, green 233, blue 237: first data row
inline constexpr QRgb kBandFill1 = 0xFFE7EBFE;     // red 231, green 235, blue 254: second data row
inline constexpr QRgb kWhite = 0xFFFFFFFF;
// Left and right edge of table column col.
double ColumnLeft(int col);
double ColumnRight(int col);
} // namespace reportlayout

class TReportBuilder {
public:
    // pageSizeMM: the paper's width and height in portrait.
    TReportBuilder(const ITextMeasure &measure, QSizeF pageSizeMM, QLocale locale = QLocale());

    TReportDocument Build(const TReportSnapshot &data, const QDateTime &now);

    long double Yposition() const { return F_YPosition; }
    double LineHeight() const { return F_LH; }
    double TitleHeight() const { return F_TH; }

private:
    void SetTextFont();
    void SetCellFont(QRgb colour);
    void SetTitleFont();
    double MeasureHeight(const QString &text) const;

    void NewPage();
    bool CheckPageBreak();
    void TextAt(double x, double y, const QString &text);
    void RightTextAt(double x, double y, const QString &text);
    void CellBox(int col, const QString &text);
    void Line(double x1, double y1, double x2, double y2);

    // Text cut short with an ellipsis to at most width millimetres; whole when it fits.
    QString Elided(const QString &text, double width) const;
    // Text broken onto lines of at most width millimetres, after a blank or another break
    // opportunity where one fits, else inside a word; with maxLines > 0, at most that many lines,
    // the last one cut short when text remains.
    QStringList Wrapped(const QString &text, double width, int maxLines) const;
    // Room for setup values and note lines: from their left edge to the header's right inset.
    double ValueWidth() const;

    void DrawSetup(const TReportSnapshot &data, const QDateTime &now);
    void DrawTableHeader(const TReportGrid &grid, double h);
    void DrawTable(const TReportGrid &grid);
    void DrawHeaderFooter(int page, int pageCount, const QString &partName);

    const ITextMeasure &F_Measure;
    QSizeF F_PageSize;
    QLocale F_Locale;
    TReportDocument F_Document;
    int F_CurrentPage = 0;
    long double F_YPosition = 0;
    double F_LH = 0;
    double F_TH = 0;
    TReportFontKind F_Font = TReportFontKind::Text;
    QRgb F_Fill = reportlayout::kWhite;
};

} // namespace pivora
