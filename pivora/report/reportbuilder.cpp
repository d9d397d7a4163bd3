/*
 * Lays out a report snapshot as page items: a setup page of labelled values and notes, then the
 * LRA table and the XYZ table, each starting on a new page and running over as many as they need.
 * Build resets the document, measures the line step F_LH and title step F_TH, and draws the
 * sections in order while F_YPosition moves down the current page; CheckPageBreak opens a page
 * when the room below runs out. The font and fill set by SetTextFont, SetCellFont or SetTitleFont
 * are stamped onto each item made after them. Headers and footers come last, once the page count
 * is known.
 */
#include "pivora/report/reportbuilder.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace pivora {

namespace reportlayout {
// Column 0 spans kColumn0Left to kColumn0Right; column n from 1 on starts kColumnWidth × (n − 1)
// past kColumn0Right, so value columns abut one another.
double ColumnLeft(int col) { return col <= 0 ? kColumn0Left : kColumn0Right + kColumnWidth * (col - 1); }
double ColumnRight(int col) { return col <= 0 ? kColumn0Right : kColumn0Right + kColumnWidth * col; }
} // namespace reportlayout

using namespace reportlayout;

namespace {

const QString kEllipsis(QChar(0x2026));

QString WithoutTrailingBlanks(QStringView text)
{
    // Only trailing blanks go; a text of blanks alone becomes empty.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end).toString();
}

// The ends of text's characters as a reader sees them (a base letter with its marks, a pair of
// surrogates): the places where it may be cut.
std::vector<qsizetype> CharacterEnds(const QString &text)
{
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder's first boundary is at 0, so the first step already returns the end of the first
    // character; at the end it returns -1. "ab" gives {1, 2}, an empty text none.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.push_back(at);
    return ends;
}

} // namespace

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

QString TReportBuilder::Elided(const QString &text, double width) const
{
    // A text that fits is returned whole, without any cut or ellipsis.
    if (F_Measure.TextWidth(F_Font, text) <= width)
        return text;
    // The most characters that fit with the ellipsis behind them. Widths grow with length, so the
    // count is bracketed by doubling from the start, then halved: a very long text costs a few
    // measures of about the length that fits, not of the whole text.
    const std::vector<qsizetype> ends = CharacterEnds(text);
    const auto fits = [&](size_t count) {
        return F_Measure.TextWidth(F_Font, text.left(count > 0 ? ends[count - 1] : 0) + kEllipsis) <= width;
    };
    // When even the ellipsis alone is too wide, the result is empty.
    if (!fits(0))
        return QString();
    size_t low = 0, high = 1; // fits(low)
    // Widths grow with the count, so doubling finds a count that no longer fits: with 10 of 50
    // characters fitting, 1, 2, 4 and 8 fit and 16 does not, leaving low 8 and high 15.
    while (high <= ends.size() && fits(high)) {
        low = high;
        high *= 2;
    }
    // When doubling ran past the text, high is held to the character count.
    high = std::min(high - 1, ends.size()); // the count lies in [low, high]
    while (low < high) {
        // The midpoint rounds up so that setting low to mid always narrows the range and the loop
        // ends.
        const size_t mid = low + (high - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    // Blanks before the ellipsis are dropped so it follows the last visible character.
    return WithoutTrailingBlanks(QStringView(text).left(low > 0 ? ends[low - 1] : 0)) + kEllipsis;
}

QStringList TReportBuilder::Wrapped(const QString &text, double width, int maxLines) const
{
    QStringList lines;
    QString rest = text;
    // The loop runs at least once, so an empty text gives one empty line.
    while (lines.isEmpty() || !rest.isEmpty()) {
        // With maxLines 3, two lines are broken normally and the third takes the whole rest,
        // elided; maxLines 1 elides at once, and 0 or less means no limit.
        if (maxLines > 0 && lines.size() + 1 >= maxLines) {
            lines.append(Elided(rest, width));
            break;
        }
        // A rest that fits becomes the last line as it is.
        if (rest.isEmpty() || F_Measure.TextWidth(F_Font, rest) <= width) {
            lines.append(rest);
            break;
        }
        // The last break opportunity whose line fits; blanks before it hang past the line's end.
        qsizetype cut = 0;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, rest);
        // Only breaks strictly inside the rest are tried, since the whole rest is already known
        // not to fit.
        for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < rest.size(); at = breaks.toNextBoundary()) {
            const QString line = WithoutTrailingBlanks(QStringView(rest).left(at));
            // Lines grow with the break's position, so the first too wide ends the search.
            if (F_Measure.TextWidth(F_Font, line) > width)
                break;
            if (!line.isEmpty()) // never a line of leading blanks alone
                cut = at;
        }
        if (cut == 0) {
            // No break fits: as many characters as fit, at least one, so the text always moves on.
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, rest);
            // The first character is taken even when it alone is too wide, so a very narrow width
            // cannot stall the loop.
            cut = characters.toNextBoundary();
            for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
                if (F_Measure.TextWidth(F_Font, rest.left(at)) > width)
                    break;
                cut = at;
            }
        }
        lines.append(WithoutTrailingBlanks(QStringView(rest).left(cut)));
        // Trailing blanks of the line stay out of it and, lying before the cut, out of the rest as
        // well.
        rest = rest.mid(cut);
    }
    return lines;
}

// The room for a value runs from kValueLeft to the right inset.
double TReportBuilder::ValueWidth() const { return F_PageSize.width() - kInset - kValueLeft; }

void TReportBuilder::NewPage()
{
    F_Document.Pages.emplace_back();
    F_CurrentPage = F_Document.PageCount() - 1;
}

bool TReportBuilder::CheckPageBreak()
{
    // A page break happens only when F_YPosition plus kRoomBelow passes the page height.
    if (F_PageSize.height() >= static_cast<double>(F_YPosition) + kRoomBelow)
        return false;
    NewPage();
    // Every page opened here, table pages included, continues from kSetupTop.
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
    // Items go to F_CurrentPage, the last page while building and each page in turn during
    // DrawHeaderFooter.
    F_Document.Pages[static_cast<size_t>(F_CurrentPage)].Items.push_back(item);
}

void TReportBuilder::RightTextAt(double x, double y, const QString &text)
{
    TextAt(x, y, text);
    // TextAt just pushed the item, so back() is that item.
    F_Document.Pages[static_cast<size_t>(F_CurrentPage)].Items.back().Kind = TPageItemKind::RightText;
}

void TReportBuilder::CellBox(int col, const QString &text)
{
    // A box starts 0.1 × h above the row's Y and ends h below it; rows step by 1.25 × h, which
    // leaves a gap between boxes.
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
        bool FreeText; // typed by the user, of any length: broken onto further lines
    };
    const TSetupLine lines[] = {
        {QStringLiteral("DISPLAY UNIT:"), ReportUnitWord(data.Millimeter), 2 * F_LH, false},
        {QStringLiteral("REPORT DATE and TIME:"), FormatReportDate(now, F_Locale), 2 * F_LH, false},
        {QStringLiteral("PART NAME:"), data.PartName, F_LH, true},
        {QStringLiteral("FILE NAME:"), data.FileName, 2 * F_LH, true},
        {QStringLiteral("BENDS:"), QString::number(data.Bends), F_LH, false},
        {QStringLiteral("OD:"), data.OD, F_LH, false},
        {QStringLiteral("CUT LENGTH:"), data.CutLength, F_LH, false},
        {QStringLiteral("CUSTOMER NAME:"), data.CustomerName, F_LH, true},
        {QStringLiteral("REVISION DATE:"), data.RevisionDate, F_LH, true},
        {QStringLiteral("REVISION NOTE:"), data.RevisionNote, F_LH, true},
        {QStringLiteral("BENDER TYPE:"), data.BenderType, 2 * F_LH, true},
    };
    bool first = true;
    for (const TSetupLine &line : lines) {
        // The first line starts a fresh page, so it needs no check.
        if (!first)
            CheckPageBreak();
        first = false;
        RightTextAt(kLabelRight, static_cast<double>(F_YPosition), line.Label);
        const QStringList values =
            line.FreeText ? Wrapped(line.Value, ValueWidth(), kMaxValueLines) : QStringList{line.Value};
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0) {
                // Each further line of a value moves down one line step before its own page check.
                F_YPosition += F_LH;
                CheckPageBreak();
            }
            TextAt(kValueLeft, static_cast<double>(F_YPosition), values[i]);
        }
        // Step is the gap after the value's last line, doubled for lines that close a group.
        F_YPosition += line.Step;
    }
    CheckPageBreak();
    RightTextAt(kLabelRight, static_cast<double>(F_YPosition), QStringLiteral("OTHER NOTES:"));
    // A long note line goes on over as many lines as it needs, so nothing of the notes is lost.
    for (const QString &note : data.OtherNotes)
        for (const QString &piece : Wrapped(note, ValueWidth(), 0)) {
            CheckPageBreak();
            TextAt(kValueLeft, static_cast<double>(F_YPosition), piece);
            F_YPosition += F_LH;
        }
}

void TReportBuilder::DrawTableHeader(const TReportGrid &grid, double h)
{
    for (int col = 0; col < grid.ColCount; ++col) {
        SetCellFont(kTitleRowFill);
        // The trailing space keeps the right-aligned title off the box's right edge.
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
        // Band starts at 1, so the first data row takes kBandFill0 and the rows alternate from
        // there.
        band = 1 - band;
        for (int col = 0; col < grid.ColCount; ++col) {
            // Y does not change within a row, so only a row's first cell can start a page, and the
            // header is repeated at its top.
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

void TReportBuilder::DrawHeaderFooter(int page, int pageCount, const QString &partName)
{
    // Page numbers are 1-based, page indices 0-based.
    F_CurrentPage = page - 1;
    SetTextFont();
    const double h = MeasureHeight(QStringLiteral("TEST"));
    const double pw = F_PageSize.width();
    const double ph = F_PageSize.height();
    // The fields stay in the text; drawing replaces them by this page's number and the count.
    const QString number = QStringLiteral("Page {PAGE} of {NUMPAGES}");
    // The width is taken from the expanded text, as "Page 3 of 12" will show it, so the part name
    // is elided to the room left of it less kHeaderGap.
    const double numberLeft = pw - kInset - F_Measure.TextWidth(F_Font, ExpandPageFields(number, page, pageCount));
    TextAt(kInset, kInset, Elided(QStringLiteral("Part Name: ") + partName, numberLeft - kHeaderGap - kInset));
    RightTextAt(pw - kInset, kInset, number);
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
    // A line step is 1.1 times the text height, measured on a text with descenders.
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

    // F_CurrentPage is the last page's index, so last is the page count.
    const int last = F_CurrentPage + 1;
    for (int page = 1; page <= last; ++page)
        DrawHeaderFooter(page, last, data.PartName);
    // F_CurrentPage is left at the first page.
    F_CurrentPage = 0;
    return F_Document;
}

} // namespace pivora
