#include "pivora/report/reportbuilder.h"

namespace pivora {

namespace reportlayout {
double ColumnLeft(int col) { return col <= 0 ? kColumn0Left : kColumn0Right + kColumnWidth * (col - 1); }
double ColumnRight(int col) { return col <= 0 ? kColumn0Right : kColumn0Right + kColumnWidth * col; }
} // namespace reportlayout

using namespace reportlayout;

TReportBuilder::TReportBuilder(const ITextMeasure &measure, QSizeF pageSizeMM, QLocale locale)
    : F_Measure(measure), F_PageSize(pageSizeMM), F_Locale(std::move(locale))
{
}

void TReportBuilder::SetTextFont()
{
    F_Font = TReportFontKind::Text;
    F_Fill = kWhite;
}

void TReportBuilder::SetCellFont(QRgb colour)
{
    F_Font = TReportFontKind::Text;
    F_Fill = colour;
}

void TReportBuilder::SetTitleFont()
{
    F_Font = TReportFontKind::Title;
    F_Fill = kWhite;
}

double TReportBuilder::MeasureHeight(const QString &text) const { return F_Measure.TextHeight(F_Font, text); }

void TReportBuilder::NewPage()
{
    F_Document.Pages.emplace_back();
    F_CurrentPage = F_Document.PageCount() - 1;
}

bool TReportBuilder::CheckPageBreak()
{
    if (F_PageSize.height() >= static_cast<double>(F_YPosition) + kRoomBelow)
        return false;
    NewPage();
    F_YPosition = kSetupTop;
    return true;
}

void TReportBuilder::TextAt(double x, double y, const QString &text)
{
    TPageItem item;
    item.Kind = TPageItemKind::Text;
    item.X1 = x;
    item.Y1 = y;
    item.Text = text;
    item.Font = F_Font;
    item.Fill = F_Fill;
    F_Document.Pages[static_cast<size_t>(F_CurrentPage)].Items.push_back(item);
}

void TReportBuilder::RightTextAt(double x, double y, const QString &text)
{
    TextAt(x, y, text);
    F_Document.Pages[static_cast<size_t>(F_CurrentPage)].Items.back().Kind = TPageItemKind::RightText;
}

void TReportBuilder::CellBox(int col, const QString &text)
{
    const double h = MeasureHeight(QStringLiteral("TEST"));
    const double y = static_cast<double>(F_YPosition);
    TPageItem item;
    item.Kind = TPageItemKind::Box;
    item.X1 = ColumnLeft(col);
    item.Y1 = y - 0.1 * h;
    item.X2 = ColumnRight(col);
    item.Y2 = y + h;
    item.Text = text;
    item.Font = F_Font;
    item.Fill = F_Fill;
    F_Document.Pages[static_cast<size_t>(F_CurrentPage)].Items.push_back(item);
}

void TReportBuilder::Line(double x1, double y1, double x2, double y2)
{
    TPageItem item;
    item.Kind = TPageItemKind::Line;
    item.X1 = x1;
    item.Y1 = y1;
    item.X2 = x2;
    item.Y2 = y2;
    F_Document.Pages[static_cast<size_t>(F_CurrentPage)].Items.push_back(item);
}

void TReportBuilder::DrawSetup(const TReportSnapshot &data, const QDateTime &now)
{
    F_YPosition = kSetupTop;
    SetTitleFont();
    TextAt(kSectionX, static_cast<double>(F_YPosition), QStringLiteral("SETUP DATA"));
    F_YPosition += 2 * F_TH;
    SetTextFont();

    struct TSetupLine {
        QString Label;
        QString Value;
        double Step;
    };
    const TSetupLine lines[] = {
        {QStringLiteral("DISPLAY UNIT:"), ReportUnitWord(data.Millimeter), 2 * F_LH},
        {QStringLiteral("REPORT DATE and TIME:"), FormatReportDate(now, F_Locale), 2 * F_LH},
        {QStringLiteral("PART NAME:"), data.PartName, F_LH},
        {QStringLiteral("FILE NAME:"), data.FileName, 2 * F_LH},
        {QStringLiteral("BENDS:"), QString::number(data.Bends), F_LH},
        {QStringLiteral("OD:"), data.OD, F_LH},
        {QStringLiteral("CUT LENGTH:"), data.CutLength, F_LH},
        {QStringLiteral("CUSTOMER NAME:"), data.CustomerName, F_LH},
        {QStringLiteral("REVISION DATE:"), data.RevisionDate, F_LH},
        {QStringLiteral("REVISION NOTE:"), data.RevisionNote, F_LH},
        {QStringLiteral("BENDER TYPE:"), data.BenderType, 2 * F_LH},
    };
    bool first = true;
    for (const TSetupLine &line : lines) {
        if (!first)
            CheckPageBreak();
        first = false;
        RightTextAt(kLabelRight, static_cast<double>(F_YPosition), line.Label);
        TextAt(kValueLeft, static_cast<double>(F_YPosition), line.Value);
        F_YPosition += line.Step;
    }
    CheckPageBreak();
    RightTextAt(kLabelRight, static_cast<double>(F_YPosition), QStringLiteral("OTHER NOTES:"));
    for (const QString &note : data.OtherNotes) {
        CheckPageBreak();
        TextAt(kValueLeft, static_cast<double>(F_YPosition), note);
        F_YPosition += F_LH;
    }
}

void TReportBuilder::DrawTableHeader(const TReportGrid &grid, double h)
{
    for (int col = 0; col < grid.ColCount; ++col) {
        SetCellFont(kTitleRowFill);
        CellBox(col, grid.Cells(col, 0) + QLatin1Char(' '));
    }
    F_YPosition += 1.25 * h;
}

void TReportBuilder::DrawTable(const TReportGrid &grid)
{
    SetTextFont();
    const double h = MeasureHeight(QStringLiteral("TEST"));
    int band = 1;
    DrawTableHeader(grid, h);
    for (int row = 1; row < grid.RowCount(); ++row) {
        band = 1 - band;
        for (int col = 0; col < grid.ColCount; ++col) {
            if (CheckPageBreak())
                DrawTableHeader(grid, h);
            SetCellFont(band == 1 ? kBandFill1 : kBandFill0);
            QString text = grid.Cells(col, row);
            if (col == 0)
                text += QLatin1Char(' ');
            CellBox(col, text);
        }
        F_YPosition += 1.25 * h;
    }
}

void TReportBuilder::DrawHeaderFooter(int page, const QString &partName)
{
    F_CurrentPage = page - 1;
    SetTextFont();
    const double h = MeasureHeight(QStringLiteral("TEST"));
    const double pw = F_PageSize.width();
    const double ph = F_PageSize.height();
    TextAt(kInset, kInset, QStringLiteral("Part Name: ") + partName);
    // The fields stay in the text; drawing replaces them by this page's number and the count.
    RightTextAt(pw - kInset, kInset, QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    Line(kInset, kInset + h, pw - kInset, kInset + h);
    TextAt(kInset, ph - kInset, QStringLiteral("Pivora Report"));
    Line(kInset, ph - kInset - h, pw - kInset, ph - kInset - h);
}

TReportDocument TReportBuilder::Build(const TReportSnapshot &data, const QDateTime &now)
{
    F_Document = TReportDocument();
    F_Document.PageSizeMM = F_PageSize;
    NewPage();

    SetTextFont();
    F_LH = 1.1 * MeasureHeight(QStringLiteral("TESTgj"));
    SetTitleFont();
    F_TH = MeasureHeight(QStringLiteral("TEST"));
    SetTextFont();

    DrawSetup(data, now);

    const QString unit = ReportUnitWord(data.Millimeter);
    NewPage();
    F_YPosition = kTableSectionTop;
    SetTitleFont();
    TextAt(kSectionX, static_cast<double>(F_YPosition), QStringLiteral("BENDER DATA"));
    SetTextFont();
    F_YPosition += F_TH;
    TextAt(kSectionX, static_cast<double>(F_YPosition), QStringLiteral(" Length Units: ") + unit);
    F_YPosition += F_LH;
    TextAt(kSectionX, static_cast<double>(F_YPosition),
           QStringLiteral(" Bend Count: ") + QString::number(data.LRAGrid.RowCount() - 2));
    F_YPosition += F_LH;
    TextAt(kSectionX, static_cast<double>(F_YPosition), QLatin1Char(' ') + data.CalcSetupCaption);
    F_YPosition += 2 * F_LH;
    DrawTable(data.LRAGrid);

    NewPage();
    F_YPosition = kTableSectionTop;
    SetTitleFont();
    TextAt(kSectionX, static_cast<double>(F_YPosition), QStringLiteral("CENTERLINE XYZ DATA"));
    SetTextFont();
    F_YPosition += F_TH;
    TextAt(kSectionX, static_cast<double>(F_YPosition), QStringLiteral(" Units: ") + unit);
    F_YPosition += F_LH;
    TextAt(kSectionX, static_cast<double>(F_YPosition),
           QStringLiteral(" Point Count: ") + QString::number(data.XYZGrid.RowCount() - 1));
    F_YPosition += 2 * F_LH;
    DrawTable(data.XYZGrid);

    const int last = F_CurrentPage + 1;
    for (int page = 1; page <= last; ++page)
        DrawHeaderFooter(page, data.PartName);
    F_CurrentPage = 0;
    return F_Document;
}

} // namespace pivora
