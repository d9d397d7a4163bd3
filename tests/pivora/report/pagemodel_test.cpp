// The report's page model: layout of the three sections, page breaks, table boxes and colours,
// header and footer fields, the date line, and drawing a page.
#include "pivora/report/pagemodel.h"
#include "pivora/report/reportbuilder.h"

#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <gtest/gtest.h>

namespace pivora {
namespace {

using namespace reportlayout;

// Fixed metrics: every 10-point text is 4 mm high, every title 8 mm, so LH = 4.4, TH = 8, H = 4;
// every character of a 10-point text is 2 mm wide, of a title 4 mm.
class TFixedMeasure final : public ITextMeasure {
public:
    // The text is ignored and the height depends only on the font, so line heights in the
    // builder's layout become fixed numbers that the expected Y values below can be worked from.
    double TextHeight(TReportFontKind font, const QString &) const override
    {
        return font == TReportFontKind::Title ? 8.0 : 4.0;
    }
    // Width grows linearly with the character count, so a width limit in millimetres becomes a
    // character limit: 126.9 mm of value room at 2 mm each holds 63 characters.
    double TextWidth(TReportFontKind font, const QString &text) const override
    {
        return (font == TReportFontKind::Title ? 4.0 : 2.0) * static_cast<double>(text.size());
    }
};

// This tolerance is for positions that come straight from fixed margins. Positions built up by
// adding 4.4 again and again use 1e-6 instead, leaving room for rounding in the sums.
constexpr double kEps = 1e-9;

// Builds a grid shaped like the bender table: a title row, then lraRows data rows labelled in
// column 0 with two leading blanks, the last one "LL". Each cell text comes from its row and
// column, so every cell is distinct; for example, row 2 column 3 gives "23.00".
TReportGrid MakeLRAGrid(int lraRows)
{
    TReportGrid grid;
    // There are five columns plus one extra row for the titles, so lraRows 2 gives a 5 by 3 grid.
    grid.SetSize(5, lraRows + 1);
    const QStringList titles = {QString(), "Length", "Rotation", "Bend", "Radius"};
    for (int col = 0; col < 5; ++col)
        grid.SetCells(col, 0, titles[col]);
    for (int row = 1; row <= lraRows; ++row) {
        grid.SetCells(0, row, row == lraRows ? QStringLiteral("  LL") : QStringLiteral("  %1").arg(row));
        for (int col = 1; col < 5; ++col)
            grid.SetCells(col, row, QStringLiteral("%1.00").arg(row * 10 + col));
    }
    // Row 1's rotation cell holds dashes instead of a number, and the box test expects that text
    // unchanged in its box.
    grid.SetCells(2, 1, QStringLiteral("  ------"));
    return grid;
}

// Like the bender grid but numbered by hundreds, so row 3 column 2 gives "302.00"; there is no LL
// row and no dashed cell.
TReportGrid MakeXYZGrid(int points)
{
    TReportGrid grid;
    grid.SetSize(5, points + 1);
    const QStringList titles = {"Point", "X", "Y", "Z", "Radius"};
    for (int col = 0; col < 5; ++col)
        grid.SetCells(col, 0, titles[col]);
    for (int row = 1; row <= points; ++row) {
        grid.SetCells(0, row, QStringLiteral("  %1").arg(row));
        for (int col = 1; col < 5; ++col)
            grid.SetCells(col, row, QStringLiteral("%1.00").arg(row * 100 + col));
    }
    return grid;
}

// The part a new file holds: two empty bender rows (one bend), three points.
TReportSnapshot DefaultPart()
{
    TReportSnapshot part;
    part.OD = QStringLiteral("0.00");
    part.CutLength = QStringLiteral("0.00");
    part.CalcSetupCaption = QStringLiteral("Calc Setup: IncLen, IncRot, RotCCW");
    // Bends stays one less than the LRA data rows: here one bend over two rows.
    part.Bends = 1;
    part.LRAGrid = MakeLRAGrid(2);
    part.XYZGrid = MakeXYZGrid(3);
    return part;
}

// The longest part the program holds: 100 bends, 102 points.
TReportSnapshot LongPart()
{
    // Starting from the default keeps OD, cut length and the setup caption as in the short part.
    // Only the grids grow, to 101 bender rows and 102 points, enough to break each table over
    // three Letter pages.
    TReportSnapshot part = DefaultPart();
    part.PartName = QStringLiteral("Frame rail");
    part.FileName = QStringLiteral("/home/user/Pivora/rail.qvk");
    part.Bends = 100;
    part.LRAGrid = MakeLRAGrid(101);
    part.XYZGrid = MakeXYZGrid(102);
    return part;
}

// A fixed moment keeps the date line the same on every run, and its afternoon hour exercises the
// twelve-hour conversion.
const QDateTime kNow(QDate(2026, 12, 11), QTime(16, 30, 12));

// Each build uses the fixed measure and a US English locale, so the layout depends only on the
// snapshot, the paper and kNow. Letter is the default paper, 215.9 mm wide.
TReportDocument Build(const TReportSnapshot &part, QPageSize::PageSizeId paper = QPageSize::Letter)
{
    // The static measure outlives every builder that uses it, and since it has no data members,
    // sharing it across tests carries nothing from one to the next.
    static const TFixedMeasure measure;
    TReportBuilder builder(measure, QPageSize(paper).size(QPageSize::Millimeter), QLocale(QLocale::English, QLocale::UnitedStates));
    return builder.Build(part, kNow);
}

// Returns the first non-line item whose text matches exactly, or nullptr when there is none.
const TPageItem *FindText(const TReportPage &page, const QString &text)
{
    for (const TPageItem &item : page.Items)
        if (item.Kind != TPageItemKind::Line && item.Text == text)
            return &item;
    return nullptr;
}

// Collects the table cell boxes in page order, which the tests read as rows of five: index / 5 is
// the row and index % 5 the column.
std::vector<const TPageItem *> Boxes(const TReportPage &page)
{
    std::vector<const TPageItem *> boxes;
    for (const TPageItem &item : page.Items)
        if (item.Kind == TPageItemKind::Box)
            boxes.push_back(&item);
    return boxes;
}

TEST(PageModel, PageFieldsAreReplacedEverywhereInTheText)
{
    // Both fields are replaced at every occurrence.
    EXPECT_EQ(ExpandPageFields("Page {PAGE} of {NUMPAGES}", 2, 7), "Page 2 of 7");
    EXPECT_EQ(ExpandPageFields("{PAGE}/{PAGE} {NUMPAGES}", 12, 30), "12/12 30");
    // Only the exact upper-case, closed forms count, so lower case or a missing brace is left as
    // typed.
    EXPECT_EQ(ExpandPageFields("{page} {NUMPAGES", 1, 1), "{page} {NUMPAGES");
}

TEST(PageModel, SnapshotGridCopiesTheDisplayedCells)
{
    platform::TMemoryGrid screen(5, 3);
    screen.SetCells(1, 0, "Length");
    screen.SetCells(0, 2, "  LL");
    screen.SetCells(4, 2, "  ------");
    // The copy takes the screen grid's size and texts. Reading outside it, past the last column or
    // row or at a negative index, gives an empty text.
    const TReportGrid grid = TReportGrid::FromCellGrid(screen);
    EXPECT_EQ(grid.ColCount, 5);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 0), "Length");
    EXPECT_EQ(grid.Cells(0, 2), "  LL");
    EXPECT_EQ(grid.Cells(4, 2), "  ------");
    EXPECT_EQ(grid.Cells(5, 2), "");
    EXPECT_EQ(grid.Cells(0, 3), "");
    EXPECT_EQ(grid.Cells(-1, 0), "");
}

TEST(PageModel, DefaultPartHasSetupBenderAndXYZPages)
{
    const TReportDocument doc = Build(DefaultPart());
    // A default part gives three pages: setup, bender table and XYZ table, each section on a page
    // of its own.
    ASSERT_EQ(doc.PageCount(), 3);
    EXPECT_NEAR(doc.PageSizeMM.width(), 215.9, 0.01);

    const TPageItem *setup = FindText(doc.Pages[0], "SETUP DATA");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Font, TReportFontKind::Title);
    // The setup title sits at y 50 on the first page, while the two table titles below start at
    // 35.
    EXPECT_NEAR(setup->X1, 35, kEps);
    EXPECT_NEAR(setup->Y1, 50, kEps);

    const TPageItem *bender = FindText(doc.Pages[1], "BENDER DATA");
    ASSERT_NE(bender, nullptr);
    EXPECT_NEAR(bender->Y1, 35, kEps);
    const TPageItem *xyz = FindText(doc.Pages[2], "CENTERLINE XYZ DATA");
    ASSERT_NE(xyz, nullptr);
    EXPECT_NEAR(xyz->Y1, 35, kEps);

    // Lines under the bender title: 35 + TH, then LH apart, the table 2 LH further down.
    struct TLine {
        int Page;
        QString Text;
        double Y;
    } const lines[] = {
        {1, " Length Units: Millimeters", 43.0},
        {1, " Bend Count: 1", 47.4},
        {1, " Calc Setup: IncLen, IncRot, RotCCW", 51.8},
        {2, " Units: Millimeters", 43.0},
        {2, " Point Count: 3", 47.4},
    };
    for (const TLine &line : lines) {
        // Page indexes are zero-based: 1 is the bender page and 2 the XYZ page.
        const TPageItem *item = FindText(doc.Pages[static_cast<size_t>(line.Page)], line.Text);
        ASSERT_NE(item, nullptr) << line.Text.toStdString();
        EXPECT_NEAR(item->X1, 35, kEps);
        EXPECT_NEAR(item->Y1, line.Y, 1e-6) << line.Text.toStdString();
    }
}

TEST(PageModel, SetupSectionLabelsValuesAndSteps)
{
    TReportSnapshot part = DefaultPart();
    // With millimetres off, the display unit row reads "Inches".
    part.Millimeter = false;
    part.PartName = "Exhaust 7";
    part.FileName = "/data/exhaust7.qvk";
    part.OD = "1.750";
    part.CutLength = "48.125";
    part.CustomerName = "Harlow";
    part.RevisionDate = "2026-11-30";
    part.RevisionNote = "B";
    part.BenderType = "CNC 3";
    part.OtherNotes = QStringList{"first", "second", "third"};
    const TReportDocument doc = Build(part);
    const TReportPage &page = doc.Pages[0];

    struct TRow {
        QString Label;
        QString Value;
        double Y;
    } const rows[] = {
        {"DISPLAY UNIT:", "Inches", 66.0},
        {"REPORT DATE and TIME:", "Friday, December 11, 2026, 04:30 PM", 74.8},
        {"PART NAME:", "Exhaust 7", 83.6},
        {"FILE NAME:", "/data/exhaust7.qvk", 88.0},
        {"BENDS:", "1", 96.8},
        {"OD:", "1.750", 101.2},
        {"CUT LENGTH:", "48.125", 105.6},
        {"CUSTOMER NAME:", "Harlow", 110.0},
        {"REVISION DATE:", "2026-11-30", 114.4},
        {"REVISION NOTE:", "B", 118.8},
        {"BENDER TYPE:", "CNC 3", 123.2},
        {"OTHER NOTES:", "first", 132.0},
    };
    // A gap of 4.4 is one LH between lines of a group. A gap of 8.8, as from 66.0 to 74.8, leaves
    // one blank line between groups. Labels are right-aligned ending at x 65, and values start 4
    // mm further right at 69.
    for (const TRow &row : rows) {
        const TPageItem *label = FindText(page, row.Label);
        const TPageItem *value = FindText(page, row.Value);
        ASSERT_NE(label, nullptr) << row.Label.toStdString();
        ASSERT_NE(value, nullptr) << row.Value.toStdString();
        EXPECT_EQ(label->Kind, TPageItemKind::RightText);
        EXPECT_NEAR(label->X1, 65, kEps);
        EXPECT_NEAR(label->Y1, row.Y, 1e-6) << row.Label.toStdString();
        EXPECT_EQ(value->Kind, TPageItemKind::Text);
        EXPECT_NEAR(value->X1, 69, kEps);
        EXPECT_NEAR(value->Y1, row.Y, 1e-6) << row.Value.toStdString();
    }
    // Later notes follow the first one LH apart: 132 + 4.4 = 136.4, then 140.8.
    EXPECT_NEAR(FindText(page, "second")->Y1, 136.4, 1e-6);
    EXPECT_NEAR(FindText(page, "third")->Y1, 140.8, 1e-6);
}

// Hours past noon lose twelve, midnight and noon both read 12, and the hour is padded to two
// digits. Day and month names follow the locale, while the field order, the commas and AM/PM stay
// the same in German.
TEST(PageModel, DateLineFollowsTheLocaleAndTheTwelveHourClock)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct TCase {
        QDateTime When;
        QLocale Locale;
        QString Expected;
    } const cases[] = {
        {kNow, english, "Friday, December 11, 2026, 04:30 PM"},
        {QDateTime(QDate(2026, 3, 2), QTime(0, 5)), english, "Monday, March 2, 2026, 12:05 AM"},
        {QDateTime(QDate(2026, 3, 2), QTime(12, 0)), english, "Monday, March 2, 2026, 12:00 PM"},
        {QDateTime(QDate(2026, 3, 2), QTime(9, 7)), english, "Monday, March 2, 2026, 09:07 AM"},
        {kNow, german, "Freitag, Dezember 11, 2026, 04:30 PM"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FormatReportDate(c.When, c.Locale), c.Expected);
}

TEST(PageModel, HeaderAndFooterOnEveryPage)
{
    // Running on both Letter and A4 shows that the right-hand positions follow the page width, 20
    // mm in from each side.
    for (QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4}) {
        TReportSnapshot part = DefaultPart();
        part.PartName = "Bracket";
        const TReportDocument doc = Build(part, paper);
        const double pw = doc.PageSizeMM.width();
        const double ph = doc.PageSizeMM.height();
        if (paper == QPageSize::A4) {
            // A4's 210 mm width puts the right margin at 190.
            EXPECT_NEAR(pw - 20, 190, 1e-6);
        }
        for (int n = 0; n < doc.PageCount(); ++n) {
            const TReportPage &page = doc.Pages[static_cast<size_t>(n)];
            const TPageItem *name = FindText(page, "Part Name: Bracket");
            ASSERT_NE(name, nullptr);
            EXPECT_NEAR(name->X1, 20, kEps);
            EXPECT_NEAR(name->Y1, 20, kEps);
            // The page number is stored with its fields unexpanded and the same text on every
            // page. Expanding it with the page's own number must give "Page n of 3".
            const TPageItem *number = FindText(page, "Page {PAGE} of {NUMPAGES}");
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->Kind, TPageItemKind::RightText);
            EXPECT_NEAR(number->X1, pw - 20, 1e-6);
            EXPECT_NEAR(number->Y1, 20, kEps);
            EXPECT_EQ(ExpandPageFields(number->Text, n + 1, doc.PageCount()),
                      QStringLiteral("Page %1 of 3").arg(n + 1));
            const TPageItem *footer = FindText(page, "Pivora Report");
            ASSERT_NE(footer, nullptr);
            EXPECT_NEAR(footer->Y1, ph - 20, 1e-6);
            // Each page must hold exactly two rules, one under the header at 24 and one over the
            // footer at ph - 24, each horizontal and spanning the margins.
            std::vector<double> lineYs;
            for (const TPageItem &item : page.Items)
                if (item.Kind == TPageItemKind::Line) {
                    EXPECT_NEAR(item.X1, 20, kEps);
                    EXPECT_NEAR(item.X2, pw - 20, 1e-6);
                    EXPECT_NEAR(item.Y1, item.Y2, kEps);
                    lineYs.push_back(item.Y1);
                }
            ASSERT_EQ(lineYs.size(), 2u);
            EXPECT_NEAR(lineYs[0], 24, 1e-6);
            EXPECT_NEAR(lineYs[1], ph - 24, 1e-6);
        }
    }
}

// The value texts printed for a setup label: the texts at the value edge after the label, up to
// the next label.
std::vector<const TPageItem *> ValueLines(const TReportPage &page, const QString &label)
{
    // Walks the items in order: the label's RightText starts collecting, and Text items at the
    // value's left edge are taken. The next RightText label ends the walk, so this relies on a
    // value's lines coming after its label and before the next label.
    std::vector<const TPageItem *> lines;
    bool found = false;
    for (const TPageItem &item : page.Items) {
        if (item.Kind == TPageItemKind::RightText) {
            if (found)
                break;
            found = item.Text == label;
        } else if (found && item.Kind == TPageItemKind::Text && std::abs(item.X1 - kValueLeft) < kEps) {
            lines.push_back(&item);
        }
    }
    return lines;
}

// Blanks are dropped before comparing because a line break may fall at a blank. The words
// themselves must still come through in order.
QString WithoutBlanks(QString text) { return text.remove(u' '); }

TEST(PageModel, LongFreeTextsAreBrokenOntoLinesAndTheHeaderNameCutShort)
{
    // Letter: values have 215.9 - 20 - 69 = 126.9 mm, 63 characters; the header's part name ends
    // 5 mm before "Page n of 3" (22 mm): 148.9 mm, 74 characters.
    const QString longName = QStringLiteral(
        "Exhaust down-pipe for the left-hand drive long-wheelbase van with the 2.2 litre diesel engine, second "
        "revision for the emissions update kit A");
    // A code with no blank, repeated and cut to 140 characters, forces breaks inside the word: 63
    // + 63 + 14 gives three lines.
    const QString unbroken = QStringLiteral("DP0042LHDLWB22DSLR2").repeated(8).left(140);
    // At 400 characters the text is far too long, and the cases expect four lines ending in an
    // ellipsis.
    const QString overlong = QStringLiteral("Exhaust down-pipe, second revision; ").repeated(12).left(400);
    struct TCase {
        const char *What;
        QString TReportSnapshot::*Field;
        QString Text;
        QString Label;
        QString NextLabel; // one LH below the value's last line
        size_t Lines;
        bool Elided;
    } const cases[] = {
        {"short part name", &TReportSnapshot::PartName, "Bracket", "PART NAME:", "FILE NAME:", 1, false},
        {"141-character part name", &TReportSnapshot::PartName, longName, "PART NAME:", "FILE NAME:", 3, false},
        {"no break opportunity", &TReportSnapshot::PartName, unbroken, "PART NAME:", "FILE NAME:", 3, false},
        {"a blank, then no break opportunity", &TReportSnapshot::PartName, " " + unbroken, "PART NAME:", "FILE NAME:",
         3, false},
        {"400-character part name", &TReportSnapshot::PartName, overlong, "PART NAME:", "FILE NAME:", 4, true},
        {"long customer name", &TReportSnapshot::CustomerName, longName, "CUSTOMER NAME:", "REVISION DATE:", 3,
         false},
        {"long revision note", &TReportSnapshot::RevisionNote, overlong, "REVISION NOTE:", "BENDER TYPE:", 4, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TReportSnapshot part = DefaultPart();
        // A member pointer picks which snapshot field gets the long text, so one loop covers the
        // part name, the customer name and the revision note.
        part.*c.Field = c.Text;
        const TReportDocument doc = Build(part);
        const TReportPage &page = doc.Pages[0];
        const std::vector<const TPageItem *> lines = ValueLines(page, c.Label);
        ASSERT_EQ(lines.size(), c.Lines);
        const double top = FindText(page, c.Label)->Y1;
        QString joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The first line sits level with the label, and each further line is one LH lower.
            EXPECT_NEAR(lines[i]->Y1, top + 4.4 * static_cast<double>(i), 1e-6) << i;
            // At 2 mm per character, each line must end by 195.9, the right margin on Letter.
            EXPECT_LE(kValueLeft + 2.0 * static_cast<double>(lines[i]->Text.size()), 215.9 - 20) << i;
            joined += lines[i]->Text;
        }
        EXPECT_NEAR(FindText(page, c.NextLabel)->Y1, lines.back()->Y1 + 4.4, 1e-6);
        if (c.Elided) {
            // A cut value ends in the ellipsis character, and what comes before it must be the
            // start of the original text.
            EXPECT_TRUE(joined.endsWith(QChar(0x2026)));
            joined.chop(1);
            EXPECT_TRUE(WithoutBlanks(c.Text).startsWith(WithoutBlanks(joined)));
        } else {
            EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(c.Text));
        }

        // The header's part name on every page, cut short where it would reach the page number.
        const QString header = QStringLiteral("Part Name: ") + part.PartName;
        for (const TReportPage &each : doc.Pages) {
            const TPageItem *name = nullptr;
            for (const TPageItem &item : each.Items)
                if (item.Kind == TPageItemKind::Text && item.Text.startsWith(QStringLiteral("Part Name: ")))
                    name = &item;
            ASSERT_NE(name, nullptr);
            // The header changes only for a long part name. At 74 characters or fewer, or when a
            // different field is long, it shows the whole name.
            if (c.Field != &TReportSnapshot::PartName || header.size() <= 74) {
                EXPECT_EQ(name->Text, header);
                continue;
            }
            // The name is cut to 73 characters with trailing blanks trimmed, and the ellipsis
            // becomes the 74th: 74 × 2 = 148 mm fits within the 148.9 mm before the page number.
            EXPECT_EQ(name->Text, header.left(73).trimmed() + QChar(0x2026));
        }
    }
}

TEST(PageModel, LongNoteLinesGoOnOverAsManyLinesAsTheyNeed)
{
    TReportSnapshot part = DefaultPart();
    const QString longNote = QStringLiteral("check the clamp die length before the next batch; ").repeated(20);
    part.OtherNotes = QStringList{"first", longNote, "last"};
    for (int i = 0; i < 30; ++i)
        part.OtherNotes.insert(1, QStringLiteral("note %1").arg(i));
    const TReportDocument doc = Build(part);
    // Notes from y = 132 step 4.4: "first" and 24 short notes fill page 1 up to y = 237.6; the
    // rest and the long note's lines of at most 63 characters start page 2 at y = 50.
    QStringList pieces;
    // y starts one LH above the first note's 132, so the first note passes the step check. Any
    // later note that lies higher than the previous one marks a page break.
    double y = 132 - 4.4;
    int breaks = 0;
    for (size_t p = 0; p < 2; ++p)
        for (const TPageItem &item : doc.Pages[p].Items)
            if (item.Kind == TPageItemKind::Text && std::abs(item.X1 - kValueLeft) < kEps &&
                (p == 1 || item.Y1 >= 132)) {
                // Each piece must stay within 126 mm, 63 characters of 2 mm.
                EXPECT_LE(2 * item.Text.size(), 126);
                if (item.Y1 < y) {
                    ++breaks;
                    EXPECT_NEAR(item.Y1, 50, 1e-6);
                } else {
                    EXPECT_NEAR(item.Y1, y + 4.4, 1e-6) << item.Text.toStdString();
                }
                y = item.Y1;
                pieces << item.Text;
            }
    // There must be exactly one break. Joining the pieces without blanks must give back all the
    // notes in order, so nothing is lost or repeated when lines are split.
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(pieces.first(), "first");
    EXPECT_EQ(pieces.last(), "last");
    EXPECT_EQ(WithoutBlanks(pieces.join(QString())), WithoutBlanks(part.OtherNotes.join(QString())));
    // Over ten more pieces than notes shows that the long note was split across many lines.
    EXPECT_GT(pieces.size(), part.OtherNotes.size() + 10);
}

TEST(PageModel, TableColumnBoxesTitleRowAndBands)
{
    const TReportDocument doc = Build(DefaultPart());
    const std::vector<const TPageItem *> boxes = Boxes(doc.Pages[1]);
    ASSERT_EQ(boxes.size(), 15u); // title row and two data rows of five columns
    // Columns start at x 35 with a 15 mm label column, then four 30 mm columns ending at 170.
    const double left[] = {35, 50, 80, 110, 140};
    const double right[] = {50, 80, 110, 140, 170};
    const QRgb fills[] = {kTitleRowFill, kBandFill0, kBandFill1};
    // Titles and column-0 labels gain a trailing blank, and the empty corner title becomes a
    // single blank. Data cells, the dashed one included, keep their grid text.
    const QStringList texts = {" ", "Length ", "Rotation ", "Bend ", "Radius ", "  1 ", "11.00", "  ------", "13.00",
                               "14.00", "  LL ", "21.00", "22.00", "23.00", "24.00"};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const size_t row = i / 5, col = i % 5;
        const double y = 60.6 + 5.0 * static_cast<double>(row); // 35 + TH + 2 LH + 2 LH, then 1.25 H
        EXPECT_EQ(boxes[i]->Text, texts[static_cast<int>(i)]);
        EXPECT_NEAR(boxes[i]->X1, left[col], kEps);
        EXPECT_NEAR(boxes[i]->X2, right[col], kEps);
        // Each box reaches 0.4 above its text line and 4 below it, so boxes 5 apart leave a 0.6 mm
        // gap between rows.
        EXPECT_NEAR(boxes[i]->Y1, y - 0.4, 1e-6);
        EXPECT_NEAR(boxes[i]->Y2, y + 4.0, 1e-6);
        // The title row takes the title fill, then data rows alternate: the first uses band 0, the
        // second band 1.
        EXPECT_EQ(boxes[i]->Fill, fills[row]) << i;
    }
    EXPECT_EQ(kBandFill0, qRgb(235, 233, 237));
    EXPECT_EQ(kBandFill1, qRgb(231, 235, 254));
    EXPECT_EQ(kTitleRowFill, qRgb(170, 170, 255));
}

TEST(PageModel, LongPartBreaksTablesWithRepeatedTitlesAndRunningBands)
{
    const TReportDocument doc = Build(LongPart());
    // Letter: rows continue while y + 40 <= 279.4. Bender table: rows 1-35 on page 2, 36-72 on
    // page 3, 73-101 on page 4; XYZ table: 1-36 on page 5, 37-73 on page 6, 74-102 on page 7.
    ASSERT_EQ(doc.PageCount(), 7);
    EXPECT_EQ(ExpandPageFields(FindText(doc.Pages[6], "Page {PAGE} of {NUMPAGES}")->Text, 7, 7), "Page 7 of 7");
    EXPECT_NE(FindText(doc.Pages[1], "BENDER DATA"), nullptr);
    EXPECT_NE(FindText(doc.Pages[4], "CENTERLINE XYZ DATA"), nullptr);
    EXPECT_EQ(FindText(doc.Pages[2], "BENDER DATA"), nullptr);

    const struct {
        int FirstPage;
        int LastPage;
        int Rows;
        std::vector<int> RowsPerPage;
        QString Title0;
    } tables[] = {{1, 3, 101, {35, 37, 29}, "  "}, {4, 6, 102, {36, 37, 29}, "Point "}};
    for (const auto &table : tables) {
        int dataRow = 0;
        for (int p = table.FirstPage; p <= table.LastPage; ++p) {
            const std::vector<const TPageItem *> boxes = Boxes(doc.Pages[static_cast<size_t>(p)]);
            ASSERT_EQ(boxes.size() % 5, 0u);
            // Each page has one title row, so its data rows are the box count divided by five,
            // less one.
            const size_t rowsHere = boxes.size() / 5 - 1;
            EXPECT_EQ(static_cast<int>(rowsHere), table.RowsPerPage[static_cast<size_t>(p - table.FirstPage)]);
            // Title row first on every page; continuation pages start at y = 50.
            EXPECT_EQ(boxes[0]->Text, table.Title0.size() == 2 ? QStringLiteral(" ") : table.Title0);
            for (size_t c = 0; c < 5; ++c)
                EXPECT_EQ(boxes[c]->Fill, kTitleRowFill);
            if (p > table.FirstPage) {
                EXPECT_NEAR(boxes[0]->Y1, 50 - 0.4, 1e-6);
                EXPECT_NEAR(boxes[5]->Y1, 55 - 0.4, 1e-6);
            }
            for (size_t i = 5; i < boxes.size(); ++i) {
                if (i % 5 == 0)
                    ++dataRow;
                // Odd data rows (the first, third, ...) take band 0, even rows band 1, across pages.
                EXPECT_EQ(boxes[i]->Fill, dataRow % 2 == 1 ? kBandFill0 : kBandFill1) << "row " << dataRow;
                // Every row must stay 40 mm clear of the page bottom, so on Letter no box text
                // line lies below 239.4.
                EXPECT_LE(boxes[i]->Y1 + 0.4 + 40, doc.PageSizeMM.height());
            }
            // The first data row on each page must carry its number counted across pages, so no
            // row is dropped or repeated at a break. Bender row 101 is the LL row.
            EXPECT_EQ(boxes[5]->Text, QStringLiteral("  %1 ").arg(dataRow - static_cast<int>(rowsHere) + 1)
                                          .replace(QStringLiteral("  101 "), QStringLiteral("  LL ")));
        }
        EXPECT_EQ(dataRow, table.Rows);
    }
}

TEST(PageModel, SetupSectionLongerThanThePageBreaksAtFifty)
{
    TReportSnapshot part = DefaultPart();
    for (int i = 1; i <= 60; ++i)
        part.OtherNotes << QStringLiteral("note %1").arg(i);
    const TReportDocument doc = Build(part);
    // Notes from y = 132 step 4.4: notes 1-25 fit (y <= 239.4), note 26 opens page 2 at y = 50.
    ASSERT_EQ(doc.PageCount(), 4);
    EXPECT_NEAR(FindText(doc.Pages[0], "note 25")->Y1, 132 + 24 * 4.4, 1e-6);
    EXPECT_EQ(FindText(doc.Pages[0], "note 26"), nullptr);
    EXPECT_NEAR(FindText(doc.Pages[1], "note 26")->Y1, 50, 1e-6);
    EXPECT_NEAR(FindText(doc.Pages[1], "note 27")->Y1, 54.4, 1e-6);
    // The bender table begins on a fresh page after the setup overflow, which brings the count to
    // four pages.
    EXPECT_NE(FindText(doc.Pages[2], "BENDER DATA"), nullptr);
    // Every page, including the setup's continuation, must carry the page-number text.
    for (int n = 0; n < 4; ++n)
        EXPECT_NE(FindText(doc.Pages[static_cast<size_t>(n)], "Page {PAGE} of {NUMPAGES}"), nullptr);
}

TEST(PageModel, FontMeasureGivesPointSizedLineHeights)
{
    const TFontTextMeasure measure;
    const double text = measure.TextHeight(TReportFontKind::Text, "TESTgj");
    const double title = measure.TextHeight(TReportFontKind::Title, "TEST");
    // A 10-point line is about 3.5 mm of em plus leading.
    EXPECT_GT(text, 3.3);
    EXPECT_LT(text, 5.0);
    // The title comes out about twice the text height, matching the fixed measure's 8 and 4 mm.
    EXPECT_NEAR(title / text, 2.0, 0.1);
}

TEST(PageModel, PaintDrawsFilledBoxesAndTexts)
{
    const TFontTextMeasure measure;
    TReportBuilder builder(measure, QPageSize(QPageSize::Letter).size(QPageSize::Millimeter));
    const TReportDocument doc = builder.Build(DefaultPart(), kNow);
    // Scaling the painter lets the page be drawn in millimetres onto an image of 4 pixels per
    // millimetre: Letter becomes 863 by 1117 pixels.
    const double scale = 4.0; // pixels per millimetre
    QImage image(static_cast<int>(doc.PageSizeMM.width() * scale), static_cast<int>(doc.PageSizeMM.height() * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        PaintReportPage(painter, doc, 1);
    }
    const std::vector<const TPageItem *> boxes = Boxes(doc.Pages[1]);
    ASSERT_FALSE(boxes.empty());
    // Left part of the title row's "Rotation" box (the text is right-aligned) shows the fill.
    const TPageItem *box = boxes[2];
    EXPECT_EQ(image.pixel(static_cast<int>((box->X1 + 2) * scale), static_cast<int>((box->Y1 + box->Y2) / 2 * scale)),
              kTitleRowFill);
    // Some dark pixels where the title is written.
    int dark = 0;
    // The scan covers the area where the bender title begins, x 35 to 100 mm and y 35 to 45 mm,
    // counting pixels darker than mid grey.
    for (int y = static_cast<int>(35 * scale); y < static_cast<int>(45 * scale); ++y)
        for (int x = static_cast<int>(35 * scale); x < static_cast<int>(100 * scale); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 100);
    // Nothing is drawn for a page outside the document.
    QImage blank(10, 10, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QPainter painter(&blank);
    // Page 3 is past the last index, 2, and -1 is below zero; both must leave the image white.
    PaintReportPage(painter, doc, 3);
    PaintReportPage(painter, doc, -1);
    // The painter must end before the image is read.
    painter.end();
    EXPECT_EQ(blank.pixel(5, 5), qRgb(255, 255, 255));
}

} // namespace
} // namespace pivora
