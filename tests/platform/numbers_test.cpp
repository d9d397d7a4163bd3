/*
 * Tests FormatFloat, FormatFloatC and FloatToFileText. FormatFloatC fills a digit mask using "."
 * as the separator, and FormatFloat uses the given locale's separator. Neither writes group
 * separators. FloatToFileText must give text that TryReadFloat reads back to the same long double.
 */
#include "platform/numberreaders.h"
#include "platform/numbers.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>
#include <limits>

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
    // Rounding is half away from zero: 0.125 gives "0.13" and -0.125 gives "-0.13". Values that
    // round to zero print no minus, "0" places always print ("05.3"), "#" places print only when
    // non-zero ("1.5"), and large values print every integer digit.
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
    // Non-finite values ignore the mask and print as upper-case words.
    EXPECT_EQ(FormatFloatC(u"0.00", std::numeric_limits<long double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloatC(u"0.00", std::numeric_limits<long double>::infinity()), "INF");
    EXPECT_EQ(FormatFloatC(u"0.00", -std::numeric_limits<long double>::infinity()), "-INF");
}

TEST(FormatFloat, UsesTheLocaleSeparatorWithoutGroups)
{
    EXPECT_EQ(FormatFloat(u"0.00", 1234.5L, QLocale(QLocale::German, QLocale::Germany)), "1234,50");
    EXPECT_EQ(FormatFloat(u"0.00", -1234.5L, QLocale(QLocale::English, QLocale::UnitedStates)), "-1234.50");
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    // NumberLocale follows the default set by the guard, so the comma appears here.
    EXPECT_EQ(FormatFloat(u"0.000", 12345.6789L, platform::NumberLocale()), "12345,679");
}

TEST(FloatToFileText, ReadsBackExactly)
{
    // The values include a tiny value, a many-digit value and a non-terminating fraction, and each
    // must read back exactly.
    for (long double v : {0.1L, -2.675L, 1e-300L, 123456789.123456789L, 1.0L / 3.0L}) {
        long double back = 0;
        ASSERT_TRUE(platform::TryReadFloat(platform::FloatToFileText(v), back)) << static_cast<double>(v);
        EXPECT_EQ(back, v);
    }
    // An exactly representable value prints in its short form.
    EXPECT_EQ(platform::FloatToFileText(2.5L), "2.5");
}

} // namespace
