#include "platform/numberreaders.h"
#include "platform/numbers.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using platform::FormatFloat;
using platform::FormatFloatC;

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

// The rule spelled out on text, as FormatFloat first did it: the 18 significant digits that
// std::to_chars gives, then rounding half away from zero on that digit string.
std::string ReferenceFormat(int minIntDigits, int required, int optional, long double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int pointPos = std::stoi(text.substr(ePos + 1)) + 1;
    if (pointPos <= 0) {
        digits.insert(0, static_cast<size_t>(1 - pointPos), '0');
        pointPos = 1;
    }
    const int needed = pointPos + required + optional;
    digits.resize(std::max(digits.size(), static_cast<size_t>(needed + 1)), '0');
    std::string kept = digits.substr(0, static_cast<size_t>(needed));
    if (digits[static_cast<size_t>(needed)] >= '5') {
        int i = needed - 1;
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i)
            kept[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++pointPos;
        }
    }
    std::string intDigits = kept.substr(0, static_cast<size_t>(pointPos));
    std::string decDigits = kept.substr(static_cast<size_t>(pointPos));
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    while (static_cast<int>(decDigits.size()) > required && decDigits.back() == '0')
        decDigits.pop_back();
    const bool isZero = intDigits.empty() && decDigits.find_first_not_of('0') == std::string::npos;
    intDigits.insert(0, static_cast<size_t>(std::max(minIntDigits - static_cast<int>(intDigits.size()), 0)), '0');
    std::string out = (value < 0 && !isZero ? "-" : "") + intDigits + (decDigits.empty() ? "" : "." + decDigits);
    return out.empty() || out == "-" ? "0" : out;
}

TEST(FormatFloat, MatchesTheDigitStringRuleOnManyValues)
{
    const struct {
        const char *mask;
        int minIntDigits, required, optional;
    } masks[] = {{"0", 1, 0, 0},          {"0.00", 1, 2, 0},     {"0.000", 1, 3, 0},   {"0.00000000", 1, 8, 0},
                 {"#0.0#", 1, 1, 1},      {"000.#", 3, 0, 1},    {"0.##########", 1, 0, 10},
                 {"0.0000000000000000000000", 1, 22, 0}};
    std::mt19937_64 random(20240613);
    std::vector<long double> values = {0.5L, 1.5L, 2.5L, 0.125L, 2.675L, 99.995L, 1e18L + 5, 1e18L + 15, 1e18L + 25,
                                       999999999999999999.5L, 0.0049999999999999999L, 5e-9L, -5e-9L, 4.9999999e-9L,
                                       1e-4000L, 1e4000L, std::numeric_limits<long double>::denorm_min(),
                                       std::numeric_limits<long double>::max(), 0, -0.0L};
    for (int i = 0; i < 4000; ++i) {
        // Every bit pattern of the mantissa, exponents from 1e-30 to 1e30 and a few far beyond.
        const long double mantissa = std::ldexp(static_cast<long double>(random() | (1ull << 63)), -64);
        const int exponent = i % 50 == 0 ? static_cast<int>(random() % 32000) - 16000 : static_cast<int>(random() % 200) - 100;
        values.push_back(std::ldexp(mantissa, exponent) * (random() % 2 ? -1 : 1));
        // Decimals near a rounding edge at every mask.
        const long double k = static_cast<long double>(random() % 2000000) - 1000000;
        values.push_back(k / 1000 + 0.0005L);
        values.push_back((k + 0.5L) * 1e-8L);
    }
    int compared = 0;
    for (const auto &m : masks) {
        for (long double v : values) {
            const std::string expected = ReferenceFormat(m.minIntDigits, m.required, m.optional, v);
            ASSERT_EQ(FormatFloatC(QString::fromLatin1(m.mask), v).toStdString(), expected)
                << m.mask << " " << std::hexfloat << static_cast<double>(v);
            ++compared;
        }
    }
    EXPECT_GT(compared, 90000);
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

TEST(FloatToFileText, ReadsBackExactly)
{
    for (long double v : {0.1L, -2.675L, 1e-300L, 123456789.123456789L, 1.0L / 3.0L}) {
        long double back = 0;
        ASSERT_TRUE(platform::TryReadFloat(platform::FloatToFileText(v), back)) << static_cast<double>(v);
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(platform::FloatToFileText(2.5L), "2.5");
}

} // namespace
