#include "platform/numbers.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>
#include <limits>

using platform::FormatFloat;
using platform::FormatFloatC;
using platform::TryReadPlainFloat;

namespace {

struct FormatCase {
    const char *mask;
    long double value;
    const char *expected;
};

TEST(FormatFloat, MasksRoundHalfAwayFromZeroAndNeverPrintMinusZero)
{
    const FormatCase cases[] = {
        {"0.00", 2.675L, "2.68"},
        {"0.00", 0.125L, "0.13"},
        {"0.00", -0.125L, "-0.13"},
        {"0.000", 0.0625L, "0.063"},
        {"0.00", 99.995L, "100.00"},
        {"0.00", 1234.5L, "1234.50"},
        {"0.00", 1234567.891L, "1234567.89"},
        {"0.", 2.5L, "3"},
        {"0", -2.5L, "-3"},
        {"0.0000", 100.0000000021L, "100.0000"},
        {"0.00", -0.001L, "0.00"},
        {"0.00", -1e-10L, "0.00"},
        {"0.00", -0.0L, "0.00"},
        {"0.00", 1e-30L, "0.00"},
        {"0.000", 0.0L, "0.000"},
        {"00.0", 5.25L, "05.3"},
        {"0.0#", 1.5L, "1.5"},
        {"0.0#", 1.25L, "1.25"},
        {"0.00", 1e20L, "100000000000000000000.00"},
        {"0.00", -7.0L, "-7.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFloatC(QString::fromLatin1(c.mask), c.value), QString::fromLatin1(c.expected))
            << c.mask << " " << static_cast<double>(c.value);
}

TEST(FormatFloat, NonFiniteValues)
{
    EXPECT_EQ(FormatFloatC(u"0.00", std::numeric_limits<long double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloatC(u"0.00", std::numeric_limits<long double>::infinity()), "INF");
    EXPECT_EQ(FormatFloatC(u"0.00", -std::numeric_limits<long double>::infinity()), "-INF");
}

TEST(FormatFloat, UsesTheLocaleSeparatorWithoutGroups)
{
    EXPECT_EQ(FormatFloat(u"0.00", 1234.5L, QLocale(QLocale::German, QLocale::Germany)), "1234,50");
    EXPECT_EQ(FormatFloat(u"0.00", -1234.5L, QLocale(QLocale::English, QLocale::UnitedStates)), "-1234.50");
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    EXPECT_EQ(FormatFloat(u"0.000", 12345.6789L, platform::NumberLocale()), "12345,679");
}

TEST(TryReadPlainFloat, AcceptsOnlyThePlainDecimalSyntax)
{
    const struct {
        const char *text;
        bool ok;
        long double value;
    } cases[] = {
        {"1", true, 1},           {"-1.5", true, -1.5L},   {"+.5", true, 0.5L},    {"5.", true, 5},
        {"1e3", true, 1000},      {"1E-3", true, 0.001L},  {"-0", true, 0},        {"1e-5000", true, 0},
        {"", false, 0},           {".", false, 0},         {"e3", false, 0},       {"1e", false, 0},
        {"1e+", false, 0},        {"inf", false, 0},       {"nan", false, 0},      {"NaN", false, 0},
        {"infinity", false, 0},   {"0x1p3", false, 0},     {"1,5", false, 0},      {" 1", false, 0},
        {"1 ", false, 0},         {"1e5000", false, 0},    {"--1", false, 0},      {"1.2.3", false, 0},
        {"\xd9\xa1", false, 0},
    };
    for (const auto &c : cases) {
        long double v = 99;
        EXPECT_EQ(TryReadPlainFloat(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TryReadPlainFloat, IgnoresTheProcessLocale)
{
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    long double v = 0;
    ASSERT_TRUE(TryReadPlainFloat(u"2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(TryReadPlainFloat(u"2,5", v));
}

TEST(FloatToFileText, ReadsBackExactly)
{
    for (long double v : {0.1L, -2.675L, 1e-300L, 123456789.123456789L, 1.0L / 3.0L}) {
        long double back = 0;
        ASSERT_TRUE(TryReadPlainFloat(platform::FloatToFileText(v), back)) << static_cast<double>(v);
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(platform::FloatToFileText(2.5L), "2.5");
}

} // namespace
