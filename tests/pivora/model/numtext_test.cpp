/*
 * These tests cover the text-and-number helpers. They parse decimals and mixed fractions such as
 * "3-1/2", read trimmed integers, split text, reduce angles, compute an XOR checksum, trim blanks,
 * read comma-separated tokens and parse degree-minute-second angles. The number readers run as a
 * parameterised suite under both the C and German locales.
 */
#include "pivora/model/numtext.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace pivora;

namespace {

// The value field is what the output holds after the call. Every failing case expects 0, so the
// reader writes 0 on failure.
struct ParseCase {
    const char *text;
    bool ok;
    long double value;
};

// The readers of typed and stored numbers: the same table must hold in every locale.
const ParseCase kFloatOrFraction[] = {
    {" 2.5 ", true, 2.5L},   {"3-1/2", true, 3.5L},  {"-3-1/2", true, -3.5L}, {"1/4", true, 0.25L},
    {"+1/4", true, 0.25L},   {"12-1/2", true, 12.5L}, {"3--1/2", true, 3.5L},  {"-5", true, -5},
    {"1e-5", true, 1e-5L},   {"\t7\r\n", true, 7},    {"1.5", true, 1.5L},     {"abc", false, 0},
    {"", false, 0},          {"1/0", false, 0},       {"1;5", false, 0},       {"3 1/2", false, 0},
    {"5-", false, 0},        {"1-2-3/4", false, 0},   {"1/2/3", false, 0},     {"inf", false, 0},
    {"-inf", false, 0},      {"nan", false, 0},       {"0x10", false, 0},      {"1e99999", false, 0},
    {"1.5/2", false, 0},     {"99999999999/2", false, 0},
};

// The test parameter is the locale that becomes the default for each test.
class NumberReaders : public ::testing::TestWithParam<QLocale> {};

TEST_P(NumberReaders, TryTextToFloatOrFraction)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    for (const auto &c : kFloatOrFraction) {
        // Starting at 99 shows that the reader sets the output on every path, failures included.
        long double v = 99;
        EXPECT_EQ(TryTextToFloatOrFraction(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Either separator, as every reader of a number takes it.
    const bool comma = QLocale().decimalPoint() == u",";
    long double v = 99;
    // " 1,5 " parses only where the locale's separator is a comma; elsewhere it fails and leaves
    // 0.
    EXPECT_EQ(TryTextToFloatOrFraction(u" 1,5 ", v), comma);
    EXPECT_EQ(v, comma ? 1.5L : 0);
}

TEST_P(NumberReaders, TextToFloatAnySeparatorAcceptsTheLocaleSeparator)
{
    testsupport::TScopedDefaultLocale locale(GetParam());
    const bool comma = QLocale().decimalPoint() == u",";
    EXPECT_EQ(TextToFloatAnySeparator(u"1.5"), 1.5L);
    EXPECT_EQ(TextToFloatAnySeparator(u" 25.4 "), 25.4L);
    EXPECT_EQ(TextToFloatAnySeparator(u"1,5"), comma ? 1.5L : 0);
    // Empty or unreadable text gives 0 rather than an error, and a mixed fraction is accepted as
    // well.
    EXPECT_EQ(TextToFloatAnySeparator(u""), 0);
    EXPECT_EQ(TextToFloatAnySeparator(u"x"), 0);
    EXPECT_EQ(TextToFloatAnySeparator(u"2-1/4"), 2.25L);
}

// Test names come from the parameter index: C for the first locale, German for the second.
INSTANTIATE_TEST_SUITE_P(Locales, NumberReaders,
                         ::testing::Values(QLocale::c(), QLocale(QLocale::German, QLocale::Germany)),
                         [](const auto &info) { return info.index == 0 ? "C" : "German"; });

TEST(TryFractionTextToFloat, OnlyFractionsAreFractions)
{
    long double v = 9;
    EXPECT_TRUE(TryFractionTextToFloat(u"-+1/4", v));
    EXPECT_EQ(v, 0.25L); // a later "+" resets the sign
    EXPECT_FALSE(TryFractionTextToFloat(u"1.5", v));
    // A text that is not a fraction also resets the output to 0.
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(TryFractionTextToFloat(u"2", v));
    // A negative denominator is rejected.
    EXPECT_FALSE(TryFractionTextToFloat(u"1/-2", v));
}

TEST(TryTrimmedTextToInt, TrimsThenReads)
{
    int v = 0;
    EXPECT_TRUE(TryTrimmedTextToInt(u" 42\t", v));
    EXPECT_EQ(v, 42);
    // Blanks inside the number and a decimal point both make the integer read fail.
    EXPECT_FALSE(TryTrimmedTextToInt(u"4 2", v));
    EXPECT_FALSE(TryTrimmedTextToInt(u"4.0", v));
}

TEST(SplitTextToList, SkipsEmptyFields)
{
    QStringList list{QStringLiteral("old")};
    // The empty field between the two dashes is dropped, and the earlier contents of the list are
    // replaced.
    SplitTextToList(u"3--1/2", u"-", list);
    EXPECT_EQ(list, (QStringList{"3", "1/2"}));
    SplitTextToList(u"-a-", u"-", list);
    EXPECT_EQ(list, QStringList{"a"});
    SplitTextToList(u"", u"-", list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(ReduceAngleBelow360, KeepsSignAndMagnitudeBelow360)
{
    // Reduction keeps the sign and drops whole turns: 725 gives 5, and -400 gives -40.
    const std::pair<long double, long double> cases[] = {
        {360, 0}, {725, 5}, {-400, -40}, {359.9L, 359.9L}, {-360, 0}, {-359.99L, -359.99L}, {720, 0}, {0, 0},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ReduceAngleBelow360(in), out) << static_cast<double>(in);
    // -360 reduces to +0, not -0.
    EXPECT_FALSE(std::signbit(ReduceAngleBelow360(-360)));
    EXPECT_LT(std::fabs(ReduceAngleBelow360(1e30L)), 360); // ends for huge values
}

TEST(TextXorChecksum, FoldsTheHighByteIntoTheLowByte)
{
    // 'A' ^ 'B' is 0x41 ^ 0x42, which is 3.
    EXPECT_EQ(TextXorChecksum(u"AB"), 3);
    EXPECT_EQ(TextXorChecksum(u""), 0);
    EXPECT_EQ(TextXorChecksum(u"\u00ff"), 0xff);
    EXPECT_EQ(TextXorChecksum(u"\u0100"), 0x01);       // 0x0100 -> 0x00 ^ 0x01
    EXPECT_EQ(TextXorChecksum(u"\u20ac"), 0xac ^ 0x20); // euro sign
}

TEST(TrimBlanks, OnlyBlanks)
{
    EXPECT_EQ(TrimBlanks(u"  a b  "), "a b");
    // Only spaces are trimmed, never tabs.
    EXPECT_EQ(TrimBlanks(u"\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks(u"    "), "");
}

TEST(NextToken, ReadsCommaSeparatedFields)
{
    // The line holds three fields. The fourth call, made past the end, gives an empty token, and
    // pos ends one past the line's length.
    const QString line = QStringLiteral("100.000,   0.000,   90.000   ");
    int pos = 0;
    QString token;
    QStringList tokens;
    for (int i = 0; i < 4; ++i) {
        NextToken(line, u',', pos, token);
        tokens << token;
    }
    EXPECT_EQ(tokens, (QStringList{"100.000", "0.000", "90.000", ""}));
    EXPECT_EQ(pos, line.size() + 1);

    // An empty line leaves pos where it was.
    pos = 5;
    NextToken(u"", u',', pos, token);
    EXPECT_TRUE(token.isEmpty());
    EXPECT_EQ(pos, 5);
}

TEST(CountChar, CountsEqualCharacters)
{
    EXPECT_EQ(CountChar(u'd', u"4d5d"), 2);
    EXPECT_EQ(CountChar(u'x', u""), 0);
}

TEST(ParseDegMinSec, DegreesMinutesSeconds)
{
    const struct {
        const char *text;
        bool error;
        long double value;
    } cases[] = {
        {"45", false, 45},
        {"45d", false, 45},
        {"45d30'", false, 45.5L},
        {"45d30'36\"", false, 45 + 30 / 60.0L + 36 / 3600.0L},
        {"45d36\"", false, 45},
        {"-10d30'", false, -10.5L},
        {"10-1/2d", false, 10.5L},
        {"10d7.5'", false, 10.125L},
        {"4d5d", true, 0},
        {"x", true, 0},
        {"d30'", true, 0},
        {"45dx'", true, 0},
        {"45d30'x\"", true, 0},
        {"30'45d", true, 0},
    };
    for (const auto &c : cases) {
        // Starting error at the opposite of the expected result makes each case prove that the
        // parser sets or clears it.
        bool error = !c.error;
        const long double v = ParseDegMinSec(QString::fromLatin1(c.text), error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value), 1e-15) << c.text;
    }
}

TEST(AngleTextToDegrees, NegativeAnglesAreErrors)
{
    bool error = false;
    // A negative angle returns 0 and sets error, and a later successful read clears it.
    EXPECT_EQ(AngleTextToDegrees(u"-5", error), 0);
    EXPECT_TRUE(error);
    EXPECT_EQ(AngleTextToDegrees(u"90d30'", error), 90.5L);
    EXPECT_FALSE(error);
}

} // namespace
