// The part's commands: row commands and their capacity, the calculation setup, the display
// properties, the distance conversions, pasting into the LRA texts, units and the saved state.
#include "parttesthelpers.h"

#include "pivora/calc/geometry.h"
#include "pivora/part/lrarows.h"

#include <cmath>
#include <functional>


using testsupport::kThreeBendRows;
using testsupport::TPartFixture;

namespace {

using PartCommands = TPartFixture;

using testsupport::Rows;

// Four rows with distinct values show where each field goes: lengths reverse over all rows,
// rotations only between the first and last rows, and bend angle and radius over every row but the
// last, whose own bend fields stay where they are.
TEST(LRARows, ReverseMovesLengthsRotationsAndBendsEndToEnd)
{
    pivora::TLRAList list;
    list.SetObjectCount(4);
    const long double L[] = {10, 20, 30, 40}, R[] = {7, 11, 13, 17}, A[] = {45, 60, 90, 5}, C[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        list.Objects(i)->SetL(L[i]);
        list.Objects(i)->SetR(R[i]);
        list.Objects(i)->SetA(A[i]);
        list.Objects(i)->SetCLR(C[i]);
    }
    const auto before = Rows(list);
    pivora::ReverseLRAData(list);
    // Traced: lengths 10,20,30,40 become 40,30,20,10; rotations 7,11,13,17 become 7,13,11,17;
    // angles 45,60,90,5 become 90,60,45,5; radii 1,2,3,4 become 3,2,1,4.
    const std::vector<std::array<long double, 4>> reversed = {
        {40, 7, 90, 3}, {30, 13, 60, 2}, {20, 11, 45, 1}, {10, 17, 5, 4}};
    EXPECT_EQ(Rows(list), reversed);
    // A second reversal gives back every field, so reversing is its own inverse.
    pivora::ReverseLRAData(list);
    EXPECT_EQ(Rows(list), before);
}

TEST_F(PartCommands, InsertDeleteBendCountAndClear)
{
    TypeRows(kThreeBendRows);
    // The insert goes before grid row 2, so the new empty row takes index 1 and the 200 straight
    // moves to index 2; five rows count as four bends.
    Part.InsertRow(2);
    ASSERT_EQ(Part.LRAdata().ObjectCount(), 5);
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 0);
    EXPECT_EQ(Part.LRAdata().Objects(2)->L(), 200);
    EXPECT_EQ(Part.LRAdata().Bends(), 4);

    // Two rows deleted at once.
    Part.DeleteRows(2, 2, 3);
    // The inserted row and the 200 straight are gone, leaving 100, 150 and the last straight; the
    // grid keeps header row 0 above the three rows, and three rows give four points.
    ASSERT_EQ(Part.LRAdata().ObjectCount(), 3);
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 150);
    EXPECT_EQ(LRA().RowCount(), 4);
    EXPECT_EQ(Part.PointCount(), 4);

    // Deleting never leaves fewer than two rows.
    Part.DeleteRows(1, 1, 3);
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 2);
    // At two rows a further delete is ignored rather than leaving a single row.
    Part.DeleteRows(1, 1, 3);
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 2);

    TypeRows(kThreeBendRows);
    // Clearing also falls back to two rows, not to none.
    Part.ClearLRAdata();
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 2);
}

TEST_F(PartCommands, CapacityStopsAtAHundredBends)
{
    // Asking for 250 bends stops at the row limit and gives one message; the XYZ grid then holds a
    // header and 102 points, one more than the 101 rows.
    EXPECT_FALSE(Part.SetBendCount(250));
    EXPECT_EQ(Part.LRAdata().ObjectCount(), pivora::kMaxLRARows);
    ASSERT_EQ(Messages.Informs.size(), 1);
    EXPECT_TRUE(Messages.Informs[0].contains("at most 101 LRA rows (100 bends)"));
    EXPECT_EQ(XYZ().RowCount(), 103);

    // Inserting into a full part adds nothing and gives a second message, while asking for exactly
    // 100 bends succeeds.
    Part.InsertRow(5);
    EXPECT_EQ(Part.LRAdata().ObjectCount(), pivora::kMaxLRARows);
    EXPECT_EQ(Messages.Informs.size(), 2);
    EXPECT_TRUE(Part.SetBendCount(100));
}

TEST_F(PartCommands, ReverseTwiceGivesTheTubeBack)
{
    TypeRows(kThreeBendRows);
    const auto before = Rows(Part.LRAdata());
    // Grid row 5 is the last point of the four-row part, so it checks the tube's end after two
    // reversals.
    const QString end = XYZ().Cells(1, 5);
    Part.ReverseLRA();
    // After one reversal the last straight, 120, comes first and the first row carries the third
    // bend's angle, 60, both shown in the two-decimal format rather than as typed.
    EXPECT_EQ(LRA().Cells(1, 1), "120.00");
    EXPECT_EQ(LRA().Cells(3, 1), "60.00");
    Part.ReverseLRA();
    EXPECT_EQ(Rows(Part.LRAdata()), before);
    EXPECT_EQ(XYZ().Cells(1, 5), end);
}

TEST_F(PartCommands, CalcSetupTexts)
{
    using namespace pivora;
    struct Case {
        int length, bend, direction, rotation;
        const char *caption;
    };
    // Only absolute lengths add the bend type (DrawBend or CompBend) to the caption; with
    // incremental lengths it is left out whatever the bend type is.
    const Case cases[] = {
        {0, 0, 0, 0, "Calc Setup: IncLen, IncRot, RotCCW"},
        {1, 0, 0, 0, "Calc Setup: AbsLen, DrawBend, IncRot, RotCCW"},
        {1, 1, 1, 0, "Calc Setup: AbsLen, CompBend, IncRot, RotCW"},
        {0, 1, 1, 1, "Calc Setup: IncLen, AbsRot, RotCW"},
    };
    for (const Case &c : cases) {
        TCalcSetupData setup;
        setup.SetCalcSetup1(c.length == 1 ? TCalcType1::ctAbsolute : TCalcType1::ctIncremental);
        setup.SetCalcSetup3(c.bend == 1 ? TCalcType3::ctCompressionBend : TCalcType3::ctDrawBend);
        setup.SetCalcSetup5(c.direction == 1 ? TCalcType5::ctRotationCW : TCalcType5::ctRotationCCW);
        setup.SetCalcSetup4(c.rotation == 1 ? TCalcType4::ctAbsoluteRotation : TCalcType4::ctIncrementalRotation);
        Part.SetCalcSetupData(setup);
        EXPECT_EQ(Part.CalcSetupText(), c.caption);
    }
}

TEST_F(PartCommands, AbsoluteLengthsShowTheSameTubeFromTheCutLength)
{
    TypeRows(kThreeBendRows);
    const QString end = XYZ().Cells(2, 5);
    Part.EditCutLength(1000);
    EXPECT_EQ(LRA().Cells(1, 1), "100"); // incremental: the cut length changes nothing
    pivora::TCalcSetupData absolute;
    absolute.SetCalcSetup1(pivora::TCalcType1::ctAbsolute);
    Part.SetCalcSetupData(absolute);
    // With absolute lengths the first cell shows the cut length minus the first straight (1000 −
    // 100 = 900), while the XYZ points stay the same.
    EXPECT_EQ(LRA().Cells(1, 1), "900.00");
    EXPECT_EQ(XYZ().Cells(2, 5), end);
    Part.EditCutLength(1100);
    EXPECT_EQ(LRA().Cells(1, 1), "1000.00");
    // Typing an absolute length converts back to the internal form.
    Type(1, 1, "950");
    // The typed 950 is read against the cut length of 1100: 1100 − 950 = 150.
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 150);
}

TEST_F(PartCommands, PropertiesMasksSplitAngleAndColumnNames)
{
    TypeRows({{"100", "", "45.6", "50"}, {"200", "", "", ""}});
    pivora::TPartProperties properties = Part.Properties();
    properties.AngleDecimals = 0;
    properties.MMDecimals = 3;
    properties.ColumnNames[0] = "Feed";
    Part.SetProperties(properties);
    // 45.6 with no angle decimals rounds to 46; three linear decimals reach both the LRA and the
    // XYZ cells; the column name goes into header row 0.
    EXPECT_EQ(LRA().Cells(3, 1), "46");
    EXPECT_EQ(LRA().Cells(1, 1), "100.000");
    EXPECT_EQ(XYZ().Cells(1, 1), "0.000");
    EXPECT_EQ(LRA().Cells(1, 0), "Feed");
    EXPECT_EQ(Part.LinearDecimals(), 3);

    // A bend at or above the split angle is halved: one more point.
    Type(3, 1, "170");
    // At the default split a 170 degree bend gives three points under the header; at a split of
    // 160 it gets a fourth.
    EXPECT_EQ(XYZ().RowCount(), 4);
    properties.SplitAngle = 160;
    Part.SetProperties(properties);
    EXPECT_EQ(XYZ().RowCount(), 5);
    // The split angle is held within 1..179 degrees.
    const struct {
        long double Asked, Held;
    } splits[] = {{pivora::kDefaultSplitAngle, 178}, {500, 179}, {0, 1}};
    for (const auto &split : splits) {
        properties.SplitAngle = split.Asked;
        Part.SetProperties(properties);
        EXPECT_EQ(Part.SplitAngle(), split.Held) << static_cast<double>(split.Asked);
    }
}

TEST_F(PartCommands, MasksFollowDecimalsAndUnit)
{
    EXPECT_EQ(Part.AngleFormat(), "0.00");
    EXPECT_EQ(Part.LinearFormat(), "0.00");
    Part.SetInchUnits(true);
    // Inch units switch the linear mask to three decimals.
    EXPECT_EQ(Part.LinearFormat(), "0.000");
    EXPECT_EQ(Part.LinearDecimals(), 3);
    pivora::TPartProperties properties = Part.Properties();
    properties.AngleDecimals = 0;
    properties.MMDecimals = 12;
    Part.SetProperties(properties);
    EXPECT_EQ(Part.AngleFormat(), "0");
    Part.SetInchUnits(false);
    // Twelve millimetre decimals asked for give a mask of eight, so the count shown is capped.
    EXPECT_EQ(Part.LinearFormat(), "0.00000000");
}

TEST_F(PartCommands, DistanceConversions)
{
    TypeRows(kThreeBendRows);
    Part.SetOutsideDiameter(25.4);
    Part.EditCutLength(508);

    // Factor 2 doubles lengths, radii, the diameter and the cut length (200 to 400, 40 to 80, 25.4
    // to 50.8) but leaves rotations, bend angles and the unit as they were; the question quotes
    // the factor text passed in.
    EXPECT_TRUE(Part.ConvertDistances(pivora::TDistanceConversion::ByFactor, 2, "2.000"));
    EXPECT_EQ(Messages.Questions.last(), "Convert the data by multiplying it with 2.000?");
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 400);
    EXPECT_EQ(Part.LRAdata().Objects(2)->CLR(), 80);
    EXPECT_EQ(Part.LRAdata().Objects(1)->R(), 45);
    EXPECT_EQ(Part.LRAdata().Objects(0)->A(), 90);
    EXPECT_DOUBLE_EQ(static_cast<double>(Part.OutsideDiameter()), 50.8);
    EXPECT_DOUBLE_EQ(static_cast<double>(Part.CutLength()), 1016);
    EXPECT_FALSE(Part.InchUnits());

    // To inches divides each distance by 25.4: 400 shows as 15.748 with three inch decimals, and
    // 50.8 becomes 2.
    Part.ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_TRUE(Part.InchUnits());
    EXPECT_NEAR(static_cast<double>(Part.LRAdata().Objects(1)->L()), 400 / 25.4, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(Part.OutsideDiameter()), 2.0);
    EXPECT_EQ(LRA().Cells(1, 2), "15.748");

    // Already in inches: the second conversion asks, and No skips it.
    const qsizetype asked = Messages.Questions.size();
    Messages.Answer = platform::TAnswer::No;
    EXPECT_FALSE(Part.ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString()));
    EXPECT_EQ(Messages.Questions.size(), asked + 1);
    EXPECT_TRUE(Messages.Questions.last().startsWith(
        "The Using Unit radio button in the Setup page is already marked \"Inches\"."));
    EXPECT_NEAR(static_cast<double>(Part.LRAdata().Objects(1)->L()), 400 / 25.4, 1e-12);
    Messages.Answer = platform::TAnswer::Yes;
    // Answering Yes converts although the part is already in inches, dividing by 25.4 a second
    // time.
    Part.ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_NEAR(static_cast<double>(Part.LRAdata().Objects(1)->L()), 400 / 25.4 / 25.4, 1e-12);

    // To millimetres multiplies by 25.4 once, undoing only one of the two divisions.
    Part.ConvertDistances(pivora::TDistanceConversion::ToMillimeters, 1, QString());
    EXPECT_FALSE(Part.InchUnits());
    EXPECT_NEAR(static_cast<double>(Part.LRAdata().Objects(1)->L()), 400 / 25.4, 1e-9);
}

// The value cells as a grid's selection copies them: tab-separated, each row ending in CR LF.
QString CellsAsText(const platform::ICellGrid &grid, int left, int top, int right, int bottom)
{
    // Each line ends in CR LF, the last one included, so the copied text carries a trailing line
    // break.
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << grid.Cells(c, r);
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST_F(PartCommands, PastedCellsGiveTheRowsBackAndStopAtTheLastRow)
{
    TypeRows(kThreeBendRows);
    const QString copied = CellsAsText(LRA(), 1, 1, 4, 4);
    const auto before = Rows(Part.LRAdata());
    Part.ClearLRAdata();
    // Four rows are set before the paste, because it fills existing rows and adds none.
    Part.SetBendCount(3);
    EXPECT_TRUE(Part.PasteLRA(copied, 1, 1));
    EXPECT_EQ(Rows(Part.LRAdata()), before);
    EXPECT_TRUE(Messages.Informs.isEmpty());

    // More rows than the part has: only the existing rows are filled, with a message.
    Part.SetBendCount(1);
    // With two rows the four copied rows are cut to the first two, the paste reports false and
    // gives one message.
    EXPECT_FALSE(Part.PasteLRA(copied, 1, 1));
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 2);
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 100);
    EXPECT_EQ(Messages.Informs.size(), 1);
}

TEST_F(PartCommands, PasteIntoASelectionFillsOnlyItsCells)
{
    TypeRows(kThreeBendRows);
    // A two-by-two block pasted into a one-cell selection fills that cell only: the 8 is not
    // placed in the rotation cell, which keeps its dashes, and no message comes.
    Part.PasteLRA("7\t8\r\n9\t10\r\n", 1, 1, 1, 1);
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 7);
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 200);
    EXPECT_EQ(LRA().Cells(2, 1), pivora::kDashText);
    EXPECT_TRUE(Messages.Informs.isEmpty());
}

// The edits show the diameter and the cut length with the unit's decimals; the values behind
// them keep every digit through unit switches and conversions.
TEST_F(PartCommands, UnitSwitchesAndConversionsKeepDiameterAndCutLengthWhole)
{
    TypeRows({{"100", "", "90", "50"}, {"200", "", "", ""}});
    pivora::TPartProperties properties = Part.Properties();
    properties.MMDecimals = 4;
    properties.InchDecimals = 2;
    Part.SetProperties(properties);
    Part.SetOutsideDiameter(33.3333);
    Part.EditCutLength(1000.1234);

    // Switching the unit alone converts nothing: 33.3333 and 1000.1234 are only shown with the two
    // inch decimals.
    Part.SetInchUnits(true);
    EXPECT_EQ(Part.MaterialODText(), "33.33");
    EXPECT_EQ(Part.CutLengthText(), "1000.12");
    // Calculate Last Length reads the whole cut length, not the one shown.
    Part.CalcLastLength();
    EXPECT_NEAR(static_cast<double>(Part.LRAdata().Objects(1)->L()),
                static_cast<double>(1000.1234L - 100 - pivora::ArcLength(90, 50)), 1e-9);

    Part.SetInchUnits(false);
    EXPECT_EQ(Part.MaterialODText(), "33.3333");
    EXPECT_EQ(Part.CutLengthText(), "1000.1234");
    EXPECT_DOUBLE_EQ(static_cast<double>(Part.OutsideDiameter()), 33.3333);

    // Millimetres with 2 decimals, inches with 3: 33.33 mm shows as 1.312 in and comes back as 33.33.
    properties.MMDecimals = 2;
    properties.InchDecimals = 3;
    Part.SetProperties(properties);
    Part.SetOutsideDiameter(33.33L);
    Part.ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_EQ(Part.MaterialODText(), "1.312");
    Part.ConvertDistances(pivora::TDistanceConversion::ToMillimeters, 1, QString());
    EXPECT_EQ(Part.MaterialODText(), "33.33");
    EXPECT_NEAR(static_cast<double>(Part.OutsideDiameter()), 33.33, 1e-12);
    EXPECT_NEAR(static_cast<double>(Part.CutLength()), 1000.1234, 1e-9);
}

TEST_F(PartCommands, CalcLastLengthFromTheCutLength)
{
    TypeRows({{"100", "", "90", "50"}, {"200", "45", "90", "50"}, {"300", "", "", ""}});
    Part.EditCutLength(1000);
    Part.CalcLastLength();
    // 1000 − 100 − 200 − two arcs of 90 degrees at radius 50 (78.5398 each) leaves 542.9204 for
    // the last straight.
    EXPECT_NEAR(static_cast<double>(Part.LRAdata().Objects(2)->L()), 542.9204, 1e-4);
}

// Values near the limit of the number type: a conversion whose arithmetic would take a value
// beyond what the part holds changes nothing and says so, and the bend rows stay numbers that save
// and load back as they are. (Edits and the other commands: largevalues_test.cpp.)
TEST_F(PartCommands, ConversionsThatWouldOverflowChangeNothing)
{
    // Each case sets a value near a limit and then runs a conversion whose result would pass it:
    // 2e4931 times 10, a radius of 1e4930 times 25.4, and a diameter of 1e12 times 1000.
    const struct {
        const char *name;
        std::function<void(pivora::TPartEditor &)> setUp;
        std::function<void(pivora::TPartEditor &)> command;
    } cases[] = {
        {"conversion by a factor", [](auto &p) { p.EditLRACell(1, 1, "2e4931"); },
         [](auto &p) { EXPECT_FALSE(p.ConvertDistances(pivora::TDistanceConversion::ByFactor, 10, "10")); }},
        {"conversion to millimetres", [](auto &p) { p.EditLRACell(4, 1, "1e4930"); },
         [](auto &p) { EXPECT_FALSE(p.ConvertDistances(pivora::TDistanceConversion::ToMillimeters, 1, "")); }},
        {"conversion of the diameter", [](auto &p) { p.SetOutsideDiameter(1e12L); },
         [](auto &p) { EXPECT_FALSE(p.ConvertDistances(pivora::TDistanceConversion::ByFactor, 1000, "1000")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TRecordingMessages messages;
        pivora::TPartEditor part(messages);
        // Three rows with a 90 degree bend on the first, so the radius cell of row 1 belongs to a
        // bend.
        part.SetBendCount(2);
        part.EditLRACell(3, 1, "90");
        c.setUp(part);
        ASSERT_TRUE(messages.Informs.isEmpty());
        const auto before = Rows(part.LRAdata());
        const bool inches = part.InchUnits();
        const long double od = part.OutsideDiameter();
        c.command(part);
        EXPECT_EQ(Rows(part.LRAdata()), before);
        EXPECT_EQ(part.InchUnits(), inches);
        EXPECT_EQ(part.OutsideDiameter(), od);
        EXPECT_EQ(messages.Informs.join(" / ").toStdString(),
                  "A value would grow too large to be held.  Nothing was changed.");
        // The saved text of the unchanged part must load back into the same rows, large values
        // included.
        pivora::TPartEditor loaded(messages);
        loaded.LoadDataText(part.BuildSaveData());
        EXPECT_EQ(Rows(loaded.LRAdata()), Rows(part.LRAdata()));
    }
}

TEST_F(PartCommands, DataTextForTheClipboardList)
{
    TypeRows(kThreeBendRows);
    const QStringList lines = Part.BuildSaveData();
    ASSERT_FALSE(lines.isEmpty());
    // The first line names the file type, and [LRA]= carries the row count, four here; building
    // the text leaves the rows as they were.
    EXPECT_EQ(lines.first(), "[Veltrane File Type]=Pivora Calculator Data File v.2");
    EXPECT_TRUE(lines.contains("[LRA]=4"));
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 4);
}

} // namespace
