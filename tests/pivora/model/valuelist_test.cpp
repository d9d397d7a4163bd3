/*
 * Checks that a value reads back as integer, float and text, that float text follows the default
 * locale, and that a value list returns null for indexes outside its range and copies its items as
 * separate objects.
 */
#include "pivora/model/valuelist.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

using namespace pivora;

namespace {

TEST(TqzvValue, ReadsAsIntegerFloatAndText)
{
    testsupport::TScopedDefaultLocale c(testsupport::CLocale());
    TqzvValue v;
    EXPECT_EQ(v.AsInteger(), 0);
    EXPECT_EQ(v.AsExtended(), 0);
    EXPECT_EQ(v.AsString(), "0.000");

    v.SetAsString(QStringLiteral("12.5"));
    // Text that reads as a float leaves the integer reading at zero.
    EXPECT_EQ(v.AsInteger(), 0);
    EXPECT_EQ(v.AsExtended(), 12.5L);
    EXPECT_EQ(v.AsString(), "12.500");
    // A whole number, a dash and a fraction read as their sum: 3 + 1/2 = 3.5.
    v.SetAsString(QStringLiteral("3-1/2"));
    EXPECT_EQ(v.AsExtended(), 3.5L);

    v.SetAsInteger(42);
    EXPECT_EQ(v.AsInteger(), 42);
    v.SetAsInteger(-7);
    EXPECT_EQ(v.AsInteger(), -7);
}

TEST(TqzvValue, FloatTextRoundTripsInAnyLocale)
{
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TqzvValue v;
    v.SetAsExtended(1.0L / 3.0L);
    EXPECT_EQ(v.AsExtended(), 1.0L / 3.0L);
    // The format's "." becomes the locale's comma in the text.
    v.SetExtendedFormat(QStringLiteral("0.00"));
    EXPECT_EQ(v.AsString(), "0,33");
}

TEST(TqzvValueList, HasNoDefaultItem)
{
    TqzvValueList list;
    list.SetObjectCount(6);
    EXPECT_EQ(list.Objects(6), nullptr);
    EXPECT_EQ(list.Objects(-1), nullptr);
    // Deleting index 6 of six items removes nothing.
    list.Delete(6);
    EXPECT_EQ(list.ObjectCount(), 6);

    list.Objects(5)->SetAsInteger(5);
    list.Move(5, 0);
    EXPECT_EQ(list.Objects(0)->AsInteger(), 5);

    TqzvValueList copy;
    copy.AssignFrom(list);
    ASSERT_EQ(copy.ObjectCount(), 6);
    EXPECT_EQ(copy.Objects(0)->AsInteger(), 5);
    // The copy holds its own items, not the same pointers.
    EXPECT_NE(copy.Objects(0), list.Objects(0));
}

} // namespace
