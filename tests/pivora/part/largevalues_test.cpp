// Values near the limit of the number type, typed into every column, pasted, read from a data
// text or made by a command: the part refuses them (the bend data and the cells as they were; a
// box for a data text or a command, none on the edit road) or holds them, and what it holds saves
// with the points a fresh calculation of the saved rows gives, or with none where that
// calculation fails. Later edits calculate again.
#include "parttesthelpers.h"

#include "pivora/calc/xyzcalc.h"
#include "pivora/formats/settings.h"
#include "pivora/part/lrarows.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

namespace {

using testsupport::Rows;
using testsupport::TRecordingMessages;

const QString kOverflowText = QStringLiteral("A value would grow too large to be held.  Nothing was changed.");
const QString kTooLargeToLoadText = QStringLiteral("An error was detected loading this file: A value of the LRA data is "
                                                   "too large to be calculated.  The LRA data was not loaded.");

// The [XYZ] section of a data text: its key line and the point lines after it.
QStringList XYZSection(const QStringList &lines)
{
    const qsizetype start = lines.indexOf(QRegularExpression(QStringLiteral("\\[XYZ\\]=.*")));
    QStringList section;
    for (qsizetype i = start; i >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
        section << lines[i];
    return section;
}

// Whether no point of the section has a coordinate.
bool NoPoints(const QStringList &section)
{
    for (qsizetype i = 1; i < section.size(); ++i)
        if (!section[i].startsWith(QStringLiteral(",")))
            return false;
    return true;
}

// The value a cell shows (0 when it does not read).
long double CellValue(const platform::ICellGrid &grid, int col, int row)
{
    long double v = 0;
    pivora::TryReadGridNumber(grid.Cells(col, row), v);
    return v;
}

// Every value cell of the LRA texts reads as a number or shows the dashes.
void ExpectCellsRead(const pivora::TPartEditor &part, const char *setup)
{
    const platform::ICellGrid &grid = part.LRACells();
    long double v = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(grid.Cells(c, r) == pivora::kDashText || pivora::TryReadGridNumber(grid.Cells(c, r), v))
                << setup << ": " << c << "," << r << " " << grid.Cells(c, r).left(40).toStdString();
}

void ExpectCellsReadInEverySetup(pivora::TPartEditor &part);

// The setup with the other rotation direction: a data text does not carry it.
pivora::TCalcSetupData TurnedTheOtherWay(pivora::TCalcSetupData setup)
{
    setup.SetCalcSetup5(setup.CalcSetup5() == pivora::TCalcType5::ctRotationCW ? pivora::TCalcType5::ctRotationCCW
                                                                                : pivora::TCalcType5::ctRotationCW);
    return setup;
}

// The saved text of Part holds the points a fresh part calculates from its rows (same setup and
// properties), or none where that calculation fails or its rows hold an invalid cell; it loads
// without a message, also with the rotation turned the other way and at the smallest and the
// largest split angle (a data text carries neither), and gives the same rows there.
void ExpectSavedPointsAgree(pivora::TPartEditor &part)
{
    const QStringList saved = part.BuildSaveData();
    TRecordingMessages messages;
    pivora::TPartEditor asSaved(messages);
    asSaved.LoadDataText(saved);
    for (const long double split : {pivora::kMinSplitAngle, pivora::kMaxSplitAngle}) {
        pivora::TPartProperties properties = part.Properties();
        properties.SplitAngle = split;
        pivora::TPartEditor other(messages);
        other.SetProperties(properties);
        other.SetCalcSetupData(TurnedTheOtherWay(part.CalcSetupData()));
        other.LoadDataText(saved);
        EXPECT_TRUE(messages.Informs.isEmpty())
            << "split at " << static_cast<double>(split) << ", turned: " << messages.Informs.join(" / ").toStdString();
        EXPECT_EQ(Rows(other.LRAdata()), Rows(asSaved.LRAdata()));
    }
    pivora::TPartEditor fresh(messages);
    fresh.SetProperties(part.Properties());
    fresh.SetCalcSetupData(part.CalcSetupData());
    fresh.LoadDataText(saved);
    EXPECT_TRUE(messages.Informs.isEmpty()) << messages.Informs.join(" / ").toStdString();
    const QStringList section = XYZSection(saved);
    ASSERT_FALSE(section.isEmpty());
    if (section != XYZSection(fresh.BuildSaveData())) {
        EXPECT_TRUE(NoPoints(section)) << section.join(" | ").left(400).toStdString();
        EXPECT_TRUE(!fresh.LastCalcSucceeded() || fresh.CountInvalidLRACells() > 0);
    }
}

// The part of the faulty road: cut length 1000, two 90 degree bends at radius 50, straights 100,
// 200 and 150; shown with incremental or absolute (draw bend) lengths.
struct TStart {
    const char *Name;
    pivora::TCalcType1 Lengths;
};
const TStart kStarts[] = {{"incremental", pivora::TCalcType1::ctIncremental},
                          {"absolute", pivora::TCalcType1::ctAbsolute}};
void PrintTo(const TStart &start, std::ostream *out) { *out << start.Name << " lengths"; }

void SetLengths(pivora::TPartEditor &part, pivora::TCalcType1 lengths)
{
    pivora::TCalcSetupData setup;
    setup.SetCalcSetup1(lengths);
    part.SetCalcSetupData(setup);
}

void StartPart(pivora::TPartEditor &part, pivora::TCalcType1 lengths)
{
    testsupport::TypePart(part, {{"100", "", "90", "50"}, {"200", "0", "90", "50"}, {"150", "", "", ""}},
                          [&part](int col, int row, const QString &text) { part.EditLRACell(col, row, text); });
    part.SetCutLength(1000);
    SetLengths(part, lengths);
}

// Whatever the part holds, each setup shows it as numbers.
void ExpectCellsReadInEverySetup(pivora::TPartEditor &part)
{
    for (const TStart &start : kStarts) {
        SetLengths(part, start.Lengths);
        ExpectCellsRead(part, start.Name);
    }
}

enum class TOutcome {
    Refused,    // the cell and the bend data as before
    Calculated, // the bend data holds the value and the road ran
    Invalid,    // a negative value: stored, counted invalid, the XYZ grid greys at the tick
};

class TypedLargeValues : public ::testing::TestWithParam<TStart> {};

TEST_P(TypedLargeValues, IntoEachColumnAreRefusedOrHeldAndLaterEditsCalculate)
{
    const struct {
        int Col, Row;
        const char *Text;
        TOutcome Outcome;
    } cases[] = {
        {4, 1, "1e4931", TOutcome::Refused},  // its arc overflows
        {4, 1, "-1e4931", TOutcome::Refused}, // stored as typed, the rows would not load back
        {3, 1, "1.1e4932", TOutcome::Refused},
        {3, 1, "1e4931", TOutcome::Refused}, // its arc overflows
        {3, 1, "-1e4931", TOutcome::Refused},
        {3, 1, "1e4930", TOutcome::Calculated}, // too many pieces to split: no points
        {3, 1, "-1e4930", TOutcome::Invalid},
        {2, 2, "1e4931", TOutcome::Calculated},
        {2, 2, "-1e4931", TOutcome::Calculated},
        {2, 2, "1.1e4932", TOutcome::Refused},
        {1, 1, "1e4931", TOutcome::Calculated},
        {1, 1, "-1e4931", TOutcome::Invalid},
        {1, 3, "1.1e4932", TOutcome::Refused},
        {1, 3, "-1.1e4932", TOutcome::Refused}, // beyond the largest value held
    };
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    const TStart &start = GetParam();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " into column " + std::to_string(c.Col) + ", row " + std::to_string(c.Row));
        TRecordingMessages messages;
        pivora::TPartEditor part(messages);
        StartPart(part, start.Lengths);
        part.MaintenanceTick();
        const auto rows = Rows(part.LRAdata());
        const QString text = part.LRACells().Cells(c.Col, c.Row);

        part.EditLRACell(c.Col, c.Row, c.Text);
        EXPECT_EQ(Rows(part.LRAdata()) == rows, c.Outcome == TOutcome::Refused);
        if (c.Outcome == TOutcome::Refused) {
            EXPECT_EQ(part.LRACells().Cells(c.Col, c.Row), text);
        } else {
            long double typed = 0;
            ASSERT_TRUE(pivora::TryReadGridNumber(QString::fromLatin1(c.Text), typed));
            EXPECT_EQ(CellValue(part.LRACells(), c.Col, c.Row), typed);
        }
        EXPECT_EQ(part.LRACells().Colors(c.Col, c.Row), pivora::kValidCellColor);
        EXPECT_TRUE(messages.Informs.isEmpty()) << messages.Informs.join(" / ").toStdString();
        EXPECT_EQ(part.CountInvalidLRACells() > 0, c.Outcome == TOutcome::Invalid);
        EXPECT_TRUE(part.LRAdata().AllHeld());
        part.MaintenanceTick();
        EXPECT_EQ(part.XYZStale(), c.Outcome == TOutcome::Invalid);
        ExpectSavedPointsAgree(part);

        // Mended (where the cell does not calculate), a later edit calculates.
        if (c.Outcome == TOutcome::Invalid)
            part.EditLRACell(c.Col, c.Row, text);
        part.EditLRACell(1, 3, "175");
        EXPECT_EQ(part.LRAdata().Objects(2)->L(), 175);
        part.MaintenanceTick();
        EXPECT_FALSE(part.XYZStale());
        ExpectSavedPointsAgree(part);
        ExpectCellsReadInEverySetup(part);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, TypedLargeValues, ::testing::ValuesIn(kStarts),
                         [](const auto &info) { return std::string(info.param.Name); });

// The diameter and the cut length hold what their edits show, whichever way a value comes in.
TEST(LargeValues, DiameterAndCutLengthStayWithinWhatTheirEditsShow)
{
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    TRecordingMessages messages;
    pivora::TPartEditor part(messages);
    StartPart(part, pivora::TCalcType1::ctAbsolute);
    part.SetOutsideDiameter(1e4931L);
    part.EditCutLength(-1e4931L);
    EXPECT_EQ(part.OutsideDiameter(), 1e12L);
    EXPECT_EQ(part.CutLength(), -1e12L);
    EXPECT_EQ(part.MaterialODText(), "1000000000000.00");
    ExpectCellsRead(part, "absolute");
    ExpectSavedPointsAgree(part);

    QStringList text = part.BuildSaveData();
    text.replaceInStrings(QRegularExpression(QStringLiteral("^\\[Material OD\\]=.*")), QStringLiteral("[Material OD]=-1e4931"));
    text.replaceInStrings(QRegularExpression(QStringLiteral("^\\[Cut Length\\]=.*")), QStringLiteral("[Cut Length]=1e4931"));
    part.LoadDataText(text);
    EXPECT_EQ(part.OutsideDiameter(), -1e12L);
    EXPECT_EQ(part.CutLength(), 1e12L);
    EXPECT_EQ(part.CutLengthText(), "1000000000000.00");
    EXPECT_TRUE(messages.Informs.isEmpty());

    // A conversion that would take them beyond is refused.
    EXPECT_FALSE(part.ConvertDistances(pivora::TDistanceConversion::ToMillimeters, 1, QString()));
    EXPECT_EQ(messages.Informs, QStringList{kOverflowText});
    EXPECT_EQ(part.CutLength(), 1e12L);
}

// The last row keeps what is typed into its dash cells, and a further row makes that a bend: a
// bend too large to hold is refused there already, so the bend count can grow later.
TEST(LargeValues, TheLastRowsDashCellsTakeNoBendTooLargeForALaterRow)
{
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    TRecordingMessages messages;
    pivora::TPartEditor part(messages);
    StartPart(part, pivora::TCalcType1::ctIncremental);
    part.EditLRACell(3, 3, "90");
    const QString dashes = part.LRACells().Cells(4, 3);
    part.EditLRACell(4, 3, "1e4931");
    EXPECT_EQ(part.LRAdata().Objects(2)->CLR(), 0);
    EXPECT_EQ(part.LRACells().Cells(4, 3), dashes);

    EXPECT_TRUE(part.SetBendCount(3));
    EXPECT_TRUE(messages.Informs.isEmpty()) << messages.Informs.join(" / ").toStdString();
    ASSERT_EQ(part.LRAdata().ObjectCount(), 4);
    EXPECT_EQ(part.LRAdata().Objects(2)->A(), 90);
    ExpectSavedPointsAgree(part);
}

// Paste, a data text, the last length from the cut length and a switch of the setup bring no row
// in that the part cannot hold.
TEST(LargeValues, PasteLoadAndCommandsBringNoneIn)
{
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    const auto none = [](pivora::TPartEditor &) {};
    const struct {
        const char *Name;
        std::function<void(pivora::TPartEditor &)> SetUp;
        std::function<void(pivora::TPartEditor &)> Road;
        bool Refused;
        QStringList Messages;
    } roads[] = {
        {"paste into the radius", none, [](auto &p) { EXPECT_FALSE(p.PasteLRA("70\t1e4931", 3, 1)); }, true, {}},
        {"paste of a length held", none, [](auto &p) { EXPECT_TRUE(p.PasteLRA("1e4931", 1, 3)); }, false, {}},
        {"a data text with a radius too large", none,
         [](auto &p) {
             QStringList text = p.BuildSaveData();
             text.replaceInStrings(QStringLiteral("90.00,   50.00"), QStringLiteral("90.00,   1e4931"));
             p.LoadDataText(text);
             EXPECT_EQ(Rows(p.LRAdata()), decltype(Rows(p.LRAdata()))(2));
         },
         true, {kTooLargeToLoadText}},
        {"the last length after a long first straight", [](auto &p) { p.EditLRACell(1, 1, "1e4931"); },
         [](auto &p) { p.CalcLastLength(); }, false, {}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.Name);
        TRecordingMessages messages;
        pivora::TPartEditor part(messages);
        StartPart(part, pivora::TCalcType1::ctIncremental);
        road.SetUp(part);
        ASSERT_TRUE(messages.Informs.isEmpty());
        const auto rows = Rows(part.LRAdata());
        std::vector<QString> texts;
        for (int r = 1; r < part.LRACells().RowCount(); ++r)
            for (int c = 1; c <= 4; ++c)
                texts.push_back(part.LRACells().Cells(c, r));
        road.Road(part);
        EXPECT_TRUE(part.LRAdata().AllHeld());
        EXPECT_EQ(messages.Informs, road.Messages);
        if (road.Refused && part.LRAdata().ObjectCount() == 3) {
            EXPECT_EQ(Rows(part.LRAdata()), rows);
            for (int r = 1, i = 0; r < part.LRACells().RowCount(); ++r)
                for (int c = 1; c <= 4; ++c, ++i)
                    EXPECT_EQ(part.LRACells().Cells(c, r), texts[static_cast<size_t>(i)]) << c << "," << r;
        } else if (!road.Refused) {
            EXPECT_NE(Rows(part.LRAdata()), rows);
        }
        ExpectSavedPointsAgree(part);
        ExpectCellsReadInEverySetup(part);
    }
}

// A data file carries neither the rotation direction nor the split angle: rows that the window
// calculates with its own but that overflow with others are refused when they are typed, and the
// part keeps what it held. A file saved with such rows (the straights of 1e4932 each way below,
// held counter-clockwise but not clockwise) is refused in every setup alike.
TEST(LargeValues, RowsHeldWhateverTheRotationAndSplitAngle)
{
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    const QString huge = QStringLiteral("1") + QString(4932, u'0') + QStringLiteral(".000000");
    const QStringList file = {
        QStringLiteral("[Veltrane File Type]=Fenwright Data File v.2"), QString(), QStringLiteral("[Unit]=Millimeter"),
        QString(), QStringLiteral("[LRA]=6"), QStringLiteral("100.000000,   0.000,   90.000000,   50.000000"),
        QStringLiteral("200.000000,   45.000000,   90.000000,   50.000000"),
        QStringLiteral("-%1,   0.000000,   435.000000,   0.000000").arg(huge),
        QStringLiteral("%1,   0.000000,   0.000000,   %2.000000").arg(huge, QString(381, u'5')),
        QStringLiteral("457.079633,   0.000000,   0.000000,   0.000000"), QStringLiteral("0.000000,   0.000,   0.000,   0.000"),
        QString(), QStringLiteral("[XYZ]=0"), QString(), QStringLiteral("[Material OD]=1000000000000.000000"),
        QStringLiteral("[Cut Length]=500.000000"), QStringLiteral("[Part Name]=Random"), QStringLiteral("[Other Notes]=0")};
    using TRowTexts = std::vector<std::array<QString, 4>>;
    // The rows of the file, typed in.
    const TRowTexts straightsEachWay = {{"100", "", "90", "50"},
                                        {"200", "45", "90", "50"},
                                        {"-1e4932", "0", "435", "0"},
                                        {"1e4932", "0", "0", "5.555555555555555556e380"},
                                        {"457.079633", "", "", ""}};
    const struct {
        const char *Name;
        pivora::TCalcType5 Direction;
        long double Split;
        TRowTexts Rows;
    } cases[] = {
        {"long straights each way, counter-clockwise", pivora::TCalcType5::ctRotationCCW, pivora::kDefaultSplitAngle,
         straightsEachWay},
        {"long straights each way, clockwise", pivora::TCalcType5::ctRotationCW, pivora::kDefaultSplitAngle,
         straightsEachWay},
        // Split at 178 degrees the bend's setbacks are short; whole (split at 179) they take the
        // first point past the limit. The radius keeps its arc (radius times angle) within the
        // number type, so only the bound across split angles refuses it.
        {"a wide bend of a large radius, split", pivora::TCalcType5::ctRotationCCW, pivora::kDefaultSplitAngle,
         {{"6e4931", "", "178.5", "6e4929"}, {"100", "", "", ""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        pivora::TCalcSetupData setup;
        setup.SetCalcSetup5(c.Direction);
        pivora::TPartProperties properties;
        properties.SplitAngle = c.Split;
        {
            TRecordingMessages messages;
            pivora::TPartEditor part(messages);
            part.SetProperties(properties);
            part.SetCalcSetupData(setup);
            part.LoadDataText(file);
            EXPECT_EQ(messages.Informs, QStringList{kTooLargeToLoadText});
            EXPECT_EQ(Rows(part.LRAdata()), decltype(Rows(part.LRAdata()))(2));
        }

        TRecordingMessages messages;
        pivora::TPartEditor part(messages);
        part.SetProperties(properties);
        part.SetCalcSetupData(setup);
        testsupport::TypePart(part, c.Rows,
                              [&part](int col, int row, const QString &text) { part.EditLRACell(col, row, text); });
        EXPECT_TRUE(messages.Informs.isEmpty()) << messages.Informs.join(" / ").toStdString();
        // Not every value typed was taken (the rows are shown as they are held).
        std::vector<std::array<long double, 4>> typed;
        for (const std::array<QString, 4> &texts : c.Rows) {
            std::array<long double, 4> &row = typed.emplace_back();
            for (size_t i = 0; i < 4; ++i)
                pivora::TryReadGridNumber(texts[i], row[i]);
        }
        const auto before = Rows(part.LRAdata());
        EXPECT_NE(before, typed);
        part.MaintenanceTick();
        ExpectSavedPointsAgree(part);
        // Turned round, the part still calculates its points.
        part.SetCalcSetupData(TurnedTheOtherWay(part.CalcSetupData()));
        properties.SplitAngle = pivora::kMaxSplitAngle;
        part.SetProperties(properties);
        EXPECT_EQ(Rows(part.LRAdata()), before);
        EXPECT_FALSE(part.CalcMessages().contains(pivora::kValuesTooLargeWarning))
            << part.CalcMessages().join(" / ").toStdString();
    }
}

// Settings whose rows the part cannot hold give the new part's two empty rows; rows it can hold
// come back as saved.
TEST(LargeValues, SettingsRowsTooLargeGiveANewPartsRows)
{
    const testsupport::TScopedDefaultLocale locale(QLocale::c());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Pivora.cfg"));
    const struct {
        const char *Name;
        int Row;
        void (pivora::TLRA::*Set)(long double);
        bool Held;
    } cases[] = {
        {"a radius too large", 1, &pivora::TLRA::SetCLR, false},
        {"a bend angle too large", 1, &pivora::TLRA::SetA, false},
        {"a long last straight", 2, &pivora::TLRA::SetL, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingMessages messages;
        pivora::TSettingsState state;
        {
            pivora::TPartEditor saved(messages);
            StartPart(saved, pivora::TCalcType1::ctIncremental);
            saved.FillSettingsState(state);
        }
        ((state.Rows[static_cast<size_t>(c.Row)]).*(c.Set))(1e4931L);
        ASSERT_TRUE(pivora::SaveSettingsFile(file, state));

        pivora::TSettingsState loaded;
        pivora::LoadSettingsFile(file, loaded, pivora::TScreenSize());
        pivora::TPartEditor part(messages);
        part.ApplySettingsState(loaded);
        part.Refresh();
        EXPECT_TRUE(part.LRAdata().AllHeld());
        EXPECT_TRUE(messages.Informs.isEmpty());
        pivora::TLRAList asSaved;
        pivora::RowsToList(state.Rows, asSaved);
        if (c.Held)
            EXPECT_EQ(Rows(part.LRAdata()), Rows(asSaved));
        else
            EXPECT_EQ(Rows(part.LRAdata()), decltype(Rows(part.LRAdata()))(2));
        ExpectSavedPointsAgree(part);
        ExpectCellsReadInEverySetup(part);
    }
}

} // namespace
