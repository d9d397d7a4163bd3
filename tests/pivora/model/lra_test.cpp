/*
 * These tests cover the model containers. TCalcSetupData starts at the first value of each switch.
 * TLRAList owns a list of TLRA rows and keeps a default row that every out-of-range read returns.
 * TStringStoreList is used as a stack whose top is index ObjectCount() − 1. The tests also show
 * the list's contracts: out-of-range or null operations change nothing, Insert and Add copy a
 * given row, and SetObjects and SetSingleObject keep the very pointer they are handed.
 */
#include "pivora/model/calcsetup.h"
#include "pivora/model/lra.h"
#include "pivora/model/stringstore.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

using namespace pivora;

namespace {

// Sets the four values in the order L, R, A, CLR.
void SetRow(TLRA &row, long double l, long double r, long double a, long double clr)
{
    row.SetL(l);
    row.SetR(r);
    row.SetA(a);
    row.SetCLR(clr);
}

// Collecting the L of each row lets a whole ordering be checked against one vector.
std::vector<long double> Lengths(const TLRAList &list)
{
    std::vector<long double> out;
    for (int i = 0; i < list.ObjectCount(); ++i)
        out.push_back(list.Objects(i)->L());
    return out;
}

TEST(TCalcSetupData, StartsAtTheFirstValueOfEverySwitch)
{
    TCalcSetupData s;
    EXPECT_EQ(s.CalcSetup1(), TCalcType1::ctIncremental);
    EXPECT_EQ(s.CalcSetup2(), TCalcType2::ctFront);
    EXPECT_EQ(s.CalcSetup3(), TCalcType3::ctDrawBend);
    EXPECT_EQ(s.CalcSetup4(), TCalcType4::ctIncrementalRotation);
    EXPECT_EQ(s.CalcSetup5(), TCalcType5::ctRotationCCW);
}

TEST(TLRAList, NewListAndCounts)
{
    TLRAList list;
    EXPECT_EQ(list.ObjectCount(), 0);
    // Bends is one less than the row count: it is -1 when the list is empty, and SetBends(3) gives
    // 4 rows.
    EXPECT_EQ(list.Bends(), -1);
    // On an empty list even index 0 is out of range, so it returns the default row.
    EXPECT_EQ(list.Objects(0), list.SingleObject());
    EXPECT_EQ(list.Objects(0)->L(), 0);

    list.SetBends(3);
    EXPECT_EQ(list.ObjectCount(), 4);
    list.Objects(0)->SetL(7);
    // Shrinking the list keeps the values of the rows that remain.
    list.SetObjectCount(1);
    ASSERT_EQ(list.ObjectCount(), 1);
    EXPECT_EQ(list.Objects(0)->L(), 7);

    list.SetObjectCount(3);
    // A negative count leaves the list empty.
    list.SetObjectCount(-5);
    EXPECT_EQ(list.ObjectCount(), 0);
}

// A const list hands out its items, the default item included, read-only.
static_assert(std::is_same_v<decltype(std::declval<const TLRAList &>().Objects(0)), const TLRA *>);
static_assert(std::is_same_v<decltype(std::declval<const TLRAList &>().SingleObject()), const TLRA *>);
static_assert(std::is_same_v<decltype(std::declval<TLRAList &>().Objects(0)), TLRA *>);

TEST(TLRAList, OutOfRangeOperationsChangeNothing)
{
    TLRAList list;
    list.SetObjectCount(3);
    for (int i = 0; i < 3; ++i)
        list.Objects(i)->SetL(i + 1);
    list.Delete(-1);
    list.Delete(3);
    list.Move(0, 3);
    list.Move(-1, 0);
    // Valid insert positions run from 0 to the count inclusive, so on 3 rows, 4 and -1 fail.
    EXPECT_FALSE(list.Insert(4));
    EXPECT_FALSE(list.Insert(-1));
    list.SetObjects(3, std::make_unique<TLRA>());
    // A null replacement is ignored, just like an index past the end.
    list.SetObjects(0, nullptr);
    EXPECT_EQ(Lengths(list), (std::vector<long double>{1, 2, 3}));
    EXPECT_EQ(list.Objects(-1), list.SingleObject());
    EXPECT_EQ(list.Objects(3), list.SingleObject());
}

TEST(TLRAList, InsertMoveDeleteAndSetObjects)
{
    TLRAList list;
    list.SetObjectCount(3);
    for (int i = 0; i < 3; ++i)
        list.Objects(i)->SetL(i + 1);

    TLRA source;
    SetRow(source, 9, 8, 7, 6);
    // Inserting with a source copies it: the new row carries CLR 6 but is a different object.
    ASSERT_TRUE(list.Insert(0, &source));
    EXPECT_EQ(Lengths(list), (std::vector<long double>{9, 1, 2, 3}));
    EXPECT_EQ(list.Objects(0)->CLR(), 6);
    EXPECT_NE(list.Objects(0), &source);

    // Inserting at the count appends, and without a source the new row is zeroed.
    ASSERT_TRUE(list.Insert(list.ObjectCount()));
    EXPECT_EQ(Lengths(list), (std::vector<long double>{9, 1, 2, 3, 0}));

    // The row at 0 ends up at index 3, so 9, 1, 2, 3, 0 becomes 1, 2, 3, 9, 0.
    list.Move(0, 3);
    EXPECT_EQ(Lengths(list), (std::vector<long double>{1, 2, 3, 9, 0}));
    list.Delete(4);
    // Add returns the new row's index. Passing nullptr appends a zeroed row, while passing a row
    // appends a copy of it.
    EXPECT_EQ(list.Add(nullptr), 4);
    EXPECT_EQ(list.Add(&source), 5);
    EXPECT_EQ(list.Objects(5)->R(), 8);

    auto replacement = std::make_unique<TLRA>();
    TLRA *raw = replacement.get();
    list.SetObjects(1, std::move(replacement));
    EXPECT_EQ(list.Objects(1), raw);
}

TEST(TLRAList, AssignFromCopiesRowsButNotTheDefaultRow)
{
    TLRAList a;
    a.SetObjectCount(2);
    SetRow(*a.Objects(0), 1.1L, 2.2L, 3.3L, 4.4L);
    a.SingleObject()->SetL(55); // written through an out-of-range read
    EXPECT_EQ(a.Objects(10)->L(), 55);

    TLRAList b;
    b.SetObjectCount(5);
    // AssignFrom replaces b's five rows with copies of a's two, but leaves b's default row alone,
    // so b's out-of-range reads still give 0.
    b.AssignFrom(a);
    ASSERT_EQ(b.ObjectCount(), 2);
    EXPECT_EQ(b.Objects(0)->A(), 3.3L);
    EXPECT_EQ(b.Objects(10)->L(), 0);

    // Clear also resets the default row: it held 55 before and reads 0 after.
    a.Clear();
    EXPECT_EQ(a.ObjectCount(), 0);
    EXPECT_EQ(a.Objects(0)->L(), 0);
}

// The default row can be replaced by a row of the caller's: the list holds that very row (no
// copy), every out-of-range read sees it, and a null row changes nothing.
TEST(TLRAList, SingleObjectIsWrittenWithoutCopying)
{
    TLRAList list;
    list.SetObjectCount(1);
    auto row = std::make_unique<TLRA>();
    SetRow(*row, 7, 8, 9, 10);
    TLRA *raw = row.get();
    // The list takes ownership of the row and keeps that same pointer.
    list.SetSingleObject(std::move(row));
    EXPECT_EQ(list.SingleObject(), raw);
    EXPECT_EQ(list.Objects(5), raw);
    EXPECT_EQ(list.Objects(-1)->CLR(), 10);
    EXPECT_EQ(list.Objects(0)->L(), 0);

    list.SetSingleObject(nullptr);
    EXPECT_EQ(list.SingleObject(), raw);
    list.Clear();
    EXPECT_EQ(list.SingleObject(), raw);
    // After Clear the default row is the same object, with its values reset to zero.
    EXPECT_EQ(raw->L(), 0);
}

TEST(TStringStoreList, EmptyStackTopIsTheEmptyDefaultStore)
{
    TStringStoreList stack;
    // On an empty stack the top index is -1, which yields the empty default store.
    EXPECT_EQ(stack.Objects(stack.ObjectCount() - 1), stack.SingleObject());
    EXPECT_TRUE(stack.Objects(-1)->Storage().isEmpty());
    // Add returns the index of the store it appended.
    stack.Objects(stack.Add())->SetStorage(QStringLiteral("first"));
    stack.Objects(stack.Add())->SetStorage(QStringLiteral("second"));
    EXPECT_EQ(stack.Objects(stack.ObjectCount() - 1)->Storage(), "second");
    stack.Delete(stack.ObjectCount() - 1);
    EXPECT_EQ(stack.Objects(stack.ObjectCount() - 1)->Storage(), "first");
}

} // namespace
