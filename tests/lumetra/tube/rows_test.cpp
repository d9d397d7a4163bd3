// XYZ and FRB rows and their owning lists; the tube row routines of the geometry unit.
#include "lumetra/engine/geometry.h"
#include "lumetra/tube/rows.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

TEST(XYZRows, ClearedRowDefaults)
{
    TqzvglXYZDataRow row;
    row.SetX(1);
    row.SetRadius(5);
    // Clear zeroes the numbers and text but leaves Flag true, as the expectations below show.
    row.Clear();
    EXPECT_EQ(row.X(), 0);
    EXPECT_EQ(row.Radius(), 0);
    EXPECT_EQ(row.UnbendAngle(), 0);
    EXPECT_FALSE(row.Unbend());
    EXPECT_TRUE(row.Flag());
    EXPECT_TRUE(row.Text().isEmpty());
}

TEST(XYZRows, ListConventionAndCountChanges)
{
    TqzvglXYZDataRowList list;
    list.SetObjectCount(5);
    for (int i = 0; i < 5; ++i)
        list.Objects(i)->SetX(10 + i);
    // Objects(-1) writes to a slot that later reads back as Objects(5), one past the five counted
    // rows.
    list.Objects(-1)->SetX(77);
    EXPECT_EQ(list.Objects(5)->X(), 77);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Objects(i)->X(), 10 + i);

    // Shrinking to 3 and growing back to 5 keeps rows 0..2, gives new rows zeroes, and leaves slot
    // 5 holding 77 until Clear.
    list.SetObjectCount(3);
    ASSERT_EQ(list.ObjectCount(), 3);
    EXPECT_EQ(list.Objects(2)->X(), 12);
    list.SetObjectCount(5);
    EXPECT_EQ(list.Objects(2)->X(), 12);
    EXPECT_EQ(list.Objects(3)->X(), 0);
    EXPECT_EQ(list.Objects(5)->X(), 77); // until Clear

    TqzvglXYZDataRowList copy;
    copy.AssignFrom(list);
    EXPECT_EQ(copy.ObjectCount(), 5);
    EXPECT_EQ(copy.Objects(1)->X(), 11);
    // The copy has five rows, and an index far past them, here 9, reads as a zeroed row.
    EXPECT_EQ(copy.Objects(9)->X(), 0);

    // Add returns the new row's index, 5, as the sixth row.
    EXPECT_EQ(list.Add(), 5);
    list.Delete(0);
    EXPECT_EQ(list.Objects(0)->X(), 11);
    // After Add and Delete(0) there are five rows; Delete(-1) removes nothing.
    list.Delete(-1);
    EXPECT_EQ(list.ObjectCount(), 5);
    list.Clear();
    EXPECT_EQ(list.Objects(0)->X(), 0);
    list.SetObjectCount(2);
    // A negative count empties the list rather than failing.
    list.SetObjectCount(-1);
    EXPECT_EQ(list.ObjectCount(), 0);
}

TEST(XYZRows, Averages)
{
    TqzvglXYZDataRowList list;
    // An empty list averages to 0 rather than dividing by zero.
    EXPECT_EQ(list.AverageX(), 0);
    const double xs[] = {1, 2, 6};
    for (double x : xs) {
        const int i = list.Add();
        list.Objects(i)->SetX(x);
        list.Objects(i)->SetY(-x);
        list.Objects(i)->SetZ(2 * x);
    }
    // (1 + 2 + 6) / 3 = 3; Y and Z follow as -3 and 6.
    EXPECT_EQ(list.AverageX(), 3);
    EXPECT_EQ(list.AverageY(), -3);
    EXPECT_EQ(list.AverageZ(), 6);
}

TEST(FRBRows, FieldsAndCopies)
{
    TqzvglFRBDataRowList list;
    list.SetObjectCount(2);
    TqzvglFRBDataRow *row = list.Objects(1);
    row->SetFeed(80);
    row->SetRotation(-90);
    row->SetBendAngle(45);
    row->SetRadius(20);
    TqzvglFRBDataRowList copy;
    copy.AssignFrom(list);
    const TqzvglFRBDataRow *c = copy.Objects(1);
    EXPECT_EQ(c->Feed(), 80);
    EXPECT_EQ(c->Rotation(), -90);
    EXPECT_EQ(c->BendAngle(), 45);
    EXPECT_EQ(c->Radius(), 20);
    // Spare2 was never set, so the copy carries its default 0.
    EXPECT_EQ(c->Spare2(), 0);
    row->Clear();
    EXPECT_EQ(row->Rotation(), 0);
}

TEST(TubeRowGeometry, TranslateAndRotateRows)
{
    TqzvglXYZDataRow row;
    row.SetX(1);
    row.SetRadius(7);
    XYZRowTranslate(row, 1, 2, 3);
    EXPECT_EQ(row.X(), 2);
    EXPECT_EQ(row.Y(), 2);
    EXPECT_EQ(row.Z(), 3);
    // After the translate the row is (2, 2, 3). Its offset from the pivot, (0, 0, 3), turns into
    // (-3, 0, 0), giving (-1, 2, 0); the radius is untouched.
    XYZRowRotate(row, 90, 0, 0, 2, 2, 0); // X-Z quarter turn about (2, 2, 0)
    EXPECT_NEAR(row.X(), -1, 1e-12);
    EXPECT_NEAR(row.Y(), 2, 1e-12);
    EXPECT_NEAR(row.Z(), 0, 1e-12);
    EXPECT_EQ(row.Radius(), 7);
}

} // namespace
} // namespace lumetra
