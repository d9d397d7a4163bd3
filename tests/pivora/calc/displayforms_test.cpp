/*
 * Tests how InternalToDisplayLRA and DisplayToInternalLRA turn a TLRAList between its internal
 * rows and the form the setup's length, bend and rotation choices show, given a cut length. Each
 * test builds rows with Fill, converts them, reads one column back through Column, and then
 * converts back to check that the internal values return. The display list is made by the first
 * call, while the list handed to DisplayToInternalLRA is given its rows beforehand.
 * CalcLastLengthFromCutLength is checked on its own, replacing the last straight with what the cut
 * length leaves.
 */
#include "pivora/calc/displayforms.h"

#include <gtest/gtest.h>

using namespace pivora;

namespace {

// Clears the list first so that it can be refilled; each array is {L, R, A, CLR}, in the order of
// the setters.
void Fill(TLRAList &list, std::initializer_list<std::array<long double, 4>> rows)
{
    list.Clear();
    for (const auto &r : rows) {
        TLRA *row = list.Objects(list.Add());
        row->SetL(r[0]);
        row->SetR(r[1]);
        row->SetA(r[2]);
        row->SetCLR(r[3]);
    }
}

// Reads the first `rows` values through a member pointer such as &TLRA::L, so one helper serves
// every column; `rows` must not exceed the list's count.
std::vector<long double> Column(const TLRAList &list, long double (TLRA::*get)() const, int rows)
{
    std::vector<long double> out;
    for (int i = 0; i < rows; ++i)
        out.push_back((list.Objects(i)->*get)());
    return out;
}

// The tolerance is 5e-5 because the absolute cases give their expected lengths to four decimals.
void ExpectNear(const std::vector<long double> &got, const std::vector<long double> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(want[i]), 5e-5) << "row " << i;
}

TCalcSetupData MakeSetup(TCalcType1 lengths, TCalcType3 bend, TCalcType4 rotations)
{
    TCalcSetupData s;
    s.SetCalcSetup1(lengths);
    s.SetCalcSetup3(bend);
    s.SetCalcSetup4(rotations);
    return s;
}

TEST(DisplayForms, LengthFormsOfTheSamePartAndTheirRoundTrip)
{
    TLRAList internal;
    Fill(internal, {{100, 0, 90, 50}, {200, 0, 90, 50}, {300, 0, 0, 0}});
    const struct {
        TCalcType1 lengths;
        TCalcType3 bend;
        std::vector<long double> shown;
    } cases[] = {
        {TCalcType1::ctIncremental, TCalcType3::ctDrawBend, {100, 200, 300}},
        {TCalcType1::ctIncremental, TCalcType3::ctCompressionBend, {100, 200, 300}},
        {TCalcType1::ctAbsolute, TCalcType3::ctDrawBend, {900, 621.4602L, 300}},
        {TCalcType1::ctAbsolute, TCalcType3::ctCompressionBend, {821.4602L, 542.9204L, 300}},
    };
    for (const auto &c : cases) {
        // Tags each case as lengths * 10 + bend, so a failure names its pair of forms.
        SCOPED_TRACE(static_cast<int>(c.lengths) * 10 + static_cast<int>(c.bend));
        const TCalcSetupData setup = MakeSetup(c.lengths, c.bend, TCalcType4::ctIncrementalRotation);
        TLRAList display;
        InternalToDisplayLRA(internal, display, setup, 1000);
        ASSERT_EQ(display.ObjectCount(), 3);
        ExpectNear(Column(display, &TLRA::L, 3), c.shown);
        EXPECT_EQ(display.Objects(1)->A(), 90);
        EXPECT_EQ(display.Objects(1)->CLR(), 50);

        // The target list is given three rows before the call, as goldenparts' driver also sizes
        // its internal list.
        TLRAList back;
        back.SetObjectCount(3);
        DisplayToInternalLRA(display, back, setup, 1000);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(static_cast<double>(back.Objects(i)->L()), static_cast<double>(internal.Objects(i)->L()),
                        1e-12);
    }
}

// The displayed rotations are running sums of the internal ones: 0, 30, 70, then 370, shown as 10.
// Only four rows are compared, since the fifth has no bend after it.
TEST(DisplayForms, AbsoluteRotationsAccumulateAndReduce)
{
    TLRAList internal;
    Fill(internal, {{10, 0, 90, 0}, {10, 30, 90, 0}, {10, 40, 90, 0}, {10, 300, 90, 0}, {10, 0, 0, 0}});
    const TCalcSetupData setup =
        MakeSetup(TCalcType1::ctIncremental, TCalcType3::ctDrawBend, TCalcType4::ctAbsoluteRotation);
    TLRAList display;
    InternalToDisplayLRA(internal, display, setup, 0);
    EXPECT_EQ(Column(display, &TLRA::R, 4), (std::vector<long double>{0, 30, 70, 10}));

    TLRAList back;
    back.SetObjectCount(5);
    DisplayToInternalLRA(display, back, setup, 0);
    // 300 comes back as -60: the same orientation, reduced below 360.
    EXPECT_EQ(Column(back, &TLRA::R, 4), (std::vector<long double>{0, 30, 40, -60}));
}

// The round trip goes through a copy of the internal list, with fractional lengths and a negative
// rotation; R and A must come back exactly and L to 1e-12.
TEST(DisplayForms, SwitchingFormsLeavesTheInternalListUnchanged)
{
    TLRAList internal;
    Fill(internal, {{120.5L, 0, 45, 30}, {80, 90, 60, 30}, {75.25L, -45, 90, 40}, {200, 0, 0, 0}});
    const TCalcSetupData absolute =
        MakeSetup(TCalcType1::ctAbsolute, TCalcType3::ctCompressionBend, TCalcType4::ctIncrementalRotation);
    TLRAList display;
    InternalToDisplayLRA(internal, display, absolute, 1500);
    TLRAList copy;
    copy.AssignFrom(internal);
    DisplayToInternalLRA(display, copy, absolute, 1500);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(static_cast<double>(copy.Objects(i)->L()), static_cast<double>(internal.Objects(i)->L()), 1e-12);
        EXPECT_EQ(copy.Objects(i)->R(), internal.Objects(i)->R());
        EXPECT_EQ(copy.Objects(i)->A(), internal.Objects(i)->A());
    }
}

// 1000 - 100 - 78.5398 - 200 - 78.5398 = 542.9204 replaces the last length of 300; a list of a
// single row keeps its length.
TEST(CalcLastLengthFromCutLength, FillsTheCutLength)
{
    TLRAList list;
    Fill(list, {{100, 0, 90, 50}, {200, 0, 90, 50}, {300, 0, 0, 0}});
    CalcLastLengthFromCutLength(list, 1000);
    EXPECT_NEAR(static_cast<double>(list.Objects(2)->L()), 542.9204, 5e-5);

    Fill(list, {{300, 0, 0, 0}});
    CalcLastLengthFromCutLength(list, 1000);
    EXPECT_EQ(list.Objects(0)->L(), 300);
}

} // namespace
