// The shared number readers: one syntax, "." or the locale's separator, never the C locale.
#include "platform/numberreaders.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <QString>
#include <clocale>
#include <limits>

namespace {

using namespace platform;

// One reader case: the text, whether TryReadFloat accepts it, and the value it must leave.
// Failures leave 0, because v starts at 99.
struct FloatCase {
    const char *text;
    bool ok;
    long double value;
};

// Holds in every locale.
const FloatCase kFloats[] = {
    {"1", true, 1},          {"-1.5", true, -1.5L},    {"+.5", true, 0.5L},     {"5.", true, 5},
    {"1e3", true, 1000},     {"1E-3", true, 0.001L},   {"-0", true, 0},         {"1e-5000", true, 0},
    {" 2.5\t", true, 2.5L},  {"\r\n7\r\n", true, 7},   {"1e4000", true, 1e4000L},
    {"", false, 0},          {"   ", false, 0},        {".", false, 0},         {"e3", false, 0},
    {"1e", false, 0},        {"1e+", false, 0},        {"inf", false, 0},       {"nan", false, 0},
    {"NaN", false, 0},       {"infinity", false, 0},   {"0x1p3", false, 0},     {"1e5000", false, 0},
    {"--1", false, 0},       {"1.2.3", false, 0},      {"1 000", false, 0},     {"\xd9\xa1", false, 0},
    {"1/2", false, 0},
};

// Run once under a "." locale and once under a "," locale, each made the default for the test.
class Readers : public ::testing::TestWithParam<QLocale> {};

TEST_P(Readers, OneSyntaxWithEitherSeparator)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    // Only the German run has a comma separator.
    const bool comma = QLocale().decimalPoint() == u",";
    for (const FloatCase &c : kFloats) {
        long double v = 99;
        EXPECT_EQ(TryReadFloat(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    long double v = 0;
    // "-2,25e1" reads as -22.5 only where the locale uses the comma; in the C run it fails and v
    // is 0.
    EXPECT_EQ(TryReadFloat(u"-2,25e1", v), comma);
    EXPECT_EQ(v, comma ? -22.5L : 0);
    // Text that mixes both separators fails in either locale.
    EXPECT_FALSE(TryReadFloat(u"1,5.5", v));
    EXPECT_FALSE(TryReadFloat(u"1.234,5", v)); // no group separators
}

TEST_P(Readers, DoubleRange)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    // d starts at 5 so the failing read below shows that it sets d to 0.
    double d = 5;
    EXPECT_TRUE(TryReadDouble(u"1.7e308", d));
    EXPECT_EQ(d, 1.7e308);
    // 1e400 fits a long double but not a double, so TryReadDouble fails.
    EXPECT_FALSE(TryReadDouble(u"1e400", d));
    EXPECT_EQ(d, 0);
}

TEST_P(Readers, Integers)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    const struct {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"+42", true, 42},
        {" -42 ", true, -42},
        {"2147483647", true, std::numeric_limits<int>::max()},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1.0", false, 0},
        {"1,0", false, 0},
        {"1 2", false, 0},
        {"$1F", false, 0},
        {"0x1F", false, 0},
    };
    // v starts at 7 and failures leave 0. The accepted range ends exactly at int's limits, and
    // neither "$" nor "0x" hex is taken.
    for (const auto &c : cases) {
        int v = 7;
        EXPECT_EQ(TryReadInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST_P(Readers, Booleans)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    const struct {
        const char *text;
        bool ok;
        bool value;
    } cases[] = {
        {"True", true, true}, {" FALSE ", true, false}, {"1", true, true},    {"0.0", true, false},
        {"-2", true, true},   {"yes", false, true},     {"", false, true},    {"1x", false, true},
    };
    // True and False are read trimmed and without regard to case; other texts are read as numbers,
    // where -2 is true and "0.0" false. Failed reads keep v.
    for (const auto &c : cases) {
        bool v = true;
        EXPECT_EQ(TryReadBoolean(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text; // untouched on failure
    }
}

TEST_P(Readers, LenientTakesTheLongestFrontThatReads)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    const bool comma = QLocale().decimalPoint() == u",";
    // The longest leading piece that reads gives the value, and 0 is returned when nothing reads.
    EXPECT_EQ(ReadFloatLenient(u"12.5abc"), 12.5L);
    EXPECT_EQ(ReadFloatLenient(u" -3e2x"), -300);
    EXPECT_EQ(ReadFloatLenient(u" 12.5 abc"), 12.5L);
    // The dangling "e" is dropped, leaving 7.
    EXPECT_EQ(ReadFloatLenient(u"7e"), 7);
    // In the C run the comma ends the number after "1".
    EXPECT_EQ(ReadFloatLenient(u"1,5"), comma ? 1.5L : 1);
    EXPECT_EQ(ReadFloatLenient(u"1e99999"), 1e999L); // the longest exponent in range
    for (const char16_t *none : {u"abc", u"", u"inf", u"-", u"."})
        EXPECT_EQ(ReadFloatLenient(none), 0);
    // A long tail of non-number text still leaves the leading 4.
    EXPECT_EQ(ReadFloatLenient(QStringLiteral("4") + QString(200000, u'x')), 4);
}

// The instances are named C and German by their index.
INSTANTIATE_TEST_SUITE_P(Locales, Readers,
                         ::testing::Values(QLocale::c(), QLocale(QLocale::German, QLocale::Germany)),
                         [](const auto &info) { return info.index == 0 ? "C" : "German"; });

TEST(NumberScanners, FrontOfTheText)
{
    // Only number syntax at the very start is counted, with no spaces skipped: "12.5e3x" gives 6,
    // and "12.5ex" stops before the incomplete exponent at 4.
    EXPECT_EQ(FloatSyntaxLength(u"12.5e3x"), 6);
    EXPECT_EQ(FloatSyntaxLength(u"12.5ex"), 4);
    EXPECT_EQ(FloatSyntaxLength(u" 1"), 0);
    EXPECT_EQ(FloatSyntaxLength(u".x"), 0);
    EXPECT_EQ(FloatSyntaxLength(u"1e99999"), 7); // syntax only: the range is the reader's

    // ScanInt reports the characters taken (sign and hex prefix included), the digits, the sign,
    // the overflow and the magnitude. "$1Fz" with hex takes 3 characters for 31, and without hex
    // "$1F" takes nothing. "2147483648" overflows at the tenth digit and stops at 9 characters
    // with magnitude 214748364. "-2147483648" takes all ten digits, because the negative side
    // reaches one further.
    struct Case {
        const char16_t *text;
        bool hex;
        qsizetype length;
        int digits;
        bool negative, overflow;
        long long magnitude;
    } const cases[] = {
        {u"-12a", false, 3, 2, true, false, 12},
        {u"$1Fz", true, 3, 2, false, false, 31},
        {u"$1F", false, 0, 0, false, false, 0},
        {u"-0x10", true, 5, 2, true, false, 16},
        {u"2147483648", false, 9, 9, false, true, 214748364},
        {u"-2147483648", false, 11, 10, true, false, 2147483648},
        {u"+", false, 1, 0, false, false, 0},
    };
    for (const Case &c : cases) {
        const TIntScan s = ScanInt(c.text, c.hex);
        const std::string name = QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(s.Length, c.length) << name;
        EXPECT_EQ(s.Digits, c.digits) << name;
        EXPECT_EQ(s.Negative, c.negative) << name;
        EXPECT_EQ(s.Overflow, c.overflow) << name;
        EXPECT_EQ(s.Magnitude, c.magnitude) << name;
    }
}

TEST(NumberScanners, TheProcessLocaleDoesNotCount)
{
    // The C library's numeric locale is saved for restoring, and the test is skipped when the
    // German locale is missing.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    // With the process locale using a comma and the Qt default set to C, only "2.5" reads, so
    // setlocale has no effect on the readers.
    testsupport::TScopedDefaultLocale c(QLocale::c());
    long double v = 0;
    EXPECT_TRUE(TryReadFloat(u"2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(TryReadFloat(u"2,5", v));
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
