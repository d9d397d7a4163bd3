// Vertices, phantom vectors, view volumes and their lists; entity attributes.
#include "lumetra/engine/entityattrib.h"
#include "lumetra/engine/phantomvector.h"
#include "lumetra/engine/vertex.h"
#include "lumetra/engine/viewvolume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumetra {
namespace {

TEST(VertexList, DefaultItemAndCount)
{
    TqzvglVertexObjectList list;
    // Growing the list to 5 gives five items, indexed 0..4.
    list.SetObjectCount(5);
    for (int i = 0; i < 5; ++i)
        list.Objects(i)->SetX(i);
    // An index outside the list returns one shared default item, so the 99 written through -1 is
    // read back through 5.
    list.Objects(-1)->SetX(99);
    EXPECT_EQ(list.Objects(5)->X(), 99); // the same default item
    // Shrinking keeps the leading items. Growing again adds fresh items, so item 3 reads 0, not
    // the 3 it once held.
    list.SetObjectCount(2);
    ASSERT_EQ(list.ObjectCount(), 2);
    EXPECT_EQ(list.Objects(1)->X(), 1);
    list.SetObjectCount(4);
    EXPECT_EQ(list.Objects(3)->X(), 0);

    TqzvglVertexObjectList copy;
    // AssignFrom copies the items but not the default item, whose X still reads 0 rather than 99.
    copy.AssignFrom(list);
    EXPECT_EQ(copy.ObjectCount(), 4);
    EXPECT_EQ(copy.Objects(1)->X(), 1);
    EXPECT_EQ(copy.Objects(-1)->X(), 0); // default item not copied
    // Deleting an index past the end leaves the count unchanged.
    list.Delete(7);
    EXPECT_EQ(list.ObjectCount(), 4);
    list.Clear();
    // After Clear, index 0 is out of range, and the default item it returns reads 0: Clear also
    // reset the 99.
    EXPECT_EQ(list.Objects(0)->X(), 0);
    // A negative count leaves the list empty.
    list.SetObjectCount(-3);
    EXPECT_EQ(list.ObjectCount(), 0);
}

TEST(PhantomVector, DefaultsAndCopy)
{
    TqzvglPhantomVectorList list;
    // On an empty list index 0 is the default item: pixel coordinates start at -1 and world
    // coordinates at 0.
    const TqzvglPhantomVector *d = list.Objects(0);
    EXPECT_EQ(d->StartPixelX(), -1);
    EXPECT_EQ(d->EndPixelY(), -1);
    EXPECT_EQ(d->StartX(), 0);
    list.Add();
    list.Objects(0)->SetEndX(3);
    list.Objects(0)->SetStartPixelY(12);
    TqzvglPhantomVectorList copy;
    copy.AssignFrom(list);
    EXPECT_EQ(copy.Objects(0)->EndX(), 3);
    EXPECT_EQ(copy.Objects(0)->StartPixelY(), 12);
    // Clearing an item puts its pixel coordinates back to -1.
    copy.Objects(0)->Clear();
    EXPECT_EQ(copy.Objects(0)->StartPixelY(), -1);
}

TEST(ViewVolume, StoredDefaults)
{
    // The default volume spans -1..1 in x and y with zero depth, and its window matches.
    const TqzvglViewVolume v;
    EXPECT_EQ(v.YMax(), 1);
    EXPECT_EQ(v.XMin(), -1);
    EXPECT_EQ(v.XSize(), 2);
    EXPECT_EQ(v.ZSize(), 0);
    EXPECT_EQ(v.WindowYSize(), 2);
    EXPECT_EQ(v.LargestDimension(), 2);
    // Equal width and height count as neither taller nor wider.
    EXPECT_FALSE(v.TallerThanWide());
    EXPECT_FALSE(v.WiderThanTall());
}

TEST(ViewVolume, SettersKeepSizesCentresAndDepth)
{
    TqzvglViewVolume v;
    // x runs -5..3, giving a size of 8, a centre of -1 and an aspect of 8 / 2 = 4 against the
    // default height.
    v.SetXMin(-5);
    v.SetXMax(3);
    EXPECT_EQ(v.XSize(), 8);
    EXPECT_EQ(v.XCentre(), -1);
    EXPECT_EQ(v.LargestDimension(), 13);
    EXPECT_TRUE(v.WiderThanTall());
    EXPECT_EQ(v.AspectXY(), 4);

    EXPECT_EQ(TqzvglViewVolume::AxisSize(2, -1), -1);
    EXPECT_EQ(TqzvglViewVolume::AxisSize(-3, -1), 2);

    v.SetYMin(0);
    v.SetYMax(0);
    // Zero height gives an infinite aspect, not an error.
    EXPECT_TRUE(std::isinf(v.AspectXY()));

    // WindowFromModel copies the model bounds into the window.
    v.WindowFromModel();
    EXPECT_EQ(v.WindowXMin(), -5);
    EXPECT_EQ(v.WindowXSize(), 8);
    EXPECT_EQ(v.WindowXCentre(), -1);
}

TEST(ViewVolume, TranslateAndCentre)
{
    TqzvglViewVolume v;
    // Translate moves the model and the window together, leaving the sizes unchanged.
    v.Translate(1, 2, 3);
    EXPECT_EQ(v.XMin(), 0);
    EXPECT_EQ(v.YCentre(), 2);
    EXPECT_EQ(v.ZMax(), 4);
    EXPECT_EQ(v.WindowXCentre(), 1);
    EXPECT_EQ(v.WindowZMin(), 2);
    EXPECT_EQ(v.XSize(), 2);
    EXPECT_EQ(v.LargestDimension(), 2);

    TqzvglViewVolume w;
    w.SetWindowXMin(2);
    w.SetWindowXMax(12);
    w.SetWindowYMin(5);
    w.SetWindowYMax(9);
    // The window keeps its 10 by 4 size and is centred on the model's centre, the origin.
    w.CentreWindowOnModel();
    EXPECT_EQ(w.WindowXMin(), -5);
    EXPECT_EQ(w.WindowXMax(), 5);
    EXPECT_EQ(w.WindowYMin(), -2);
    EXPECT_EQ(w.WindowYMax(), 2);
}

TEST(ViewHistory, KeepsAtMostMaxViews)
{
    TqzvglViewVolumeList history;
    TqzvglViewVolume view;
    // Twelve adds with a limit of 10 drop the two oldest. The stored values differ, so each entry
    // is a copy taken at the time it was added.
    for (int i = 0; i < 12; ++i) {
        view.SetXMax(i);
        history.AddView(&view, 10);
    }
    ASSERT_EQ(history.ObjectCount(), 10);
    EXPECT_EQ(history.Objects(0)->XMax(), 2);
    EXPECT_EQ(history.Objects(9)->XMax(), 11);
    // A null view adds a default volume, XMax 1, and pushes out the oldest entry.
    history.AddView(nullptr, 10);
    EXPECT_EQ(history.Objects(9)->XMax(), 1); // defaults

    TqzvglViewVolumeList one;
    for (int i = 0; i < 3; ++i)
        one.AddView(&view, i % 2);
    EXPECT_EQ(one.ObjectCount(), 1);
}

TEST(EntityAttrib, DefaultsCopyAndHeightCallback)
{
    // A fresh attribute has no layer or text style (-1), colour 256, a height of 0.125 and is
    // enabled.
    TqzvglEntityAttrib a;
    EXPECT_EQ(a.Layer(), -1);
    EXPECT_EQ(a.Color(), 256);
    EXPECT_EQ(a.LineType(), 0);
    EXPECT_EQ(a.TextStyle(), -1);
    EXPECT_EQ(a.Height(), 0.125);
    EXPECT_TRUE(a.Enabled());
    EXPECT_EQ(a.EntityKind(), TqzvglEntityKind::ekNone);
    EXPECT_EQ(a.Handle(), -1);

    // On Clear the height is taken from the callback. b gets the value 2.5, but its own
    // DefaultHeight stays 0.125.
    a.OnGetDefaultHeight = [] { return 2.5; };
    a.Clear();
    a.SetEnabled(false);
    a.SetLayer(-33);
    a.SetEntityKind(TqzvglEntityKind::ekTriangles);
    TqzvglEntityAttrib b;
    b.AssignFrom(a);
    EXPECT_EQ(b.Height(), 2.5);
    EXPECT_FALSE(b.Enabled());
    EXPECT_EQ(b.Layer(), -33);
    EXPECT_EQ(b.EntityKind(), TqzvglEntityKind::ekTriangles);
    EXPECT_EQ(b.DefaultHeight(), 0.125); // the callback is not copied
}

} // namespace
} // namespace lumetra
