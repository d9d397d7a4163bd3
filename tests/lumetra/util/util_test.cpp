// The tokenizer and the utility routines of the viewer.
#include "lumetra/util/parsing.h"
#include "lumetra/util/unitutil.h"

#include "support/locale_guard.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

namespace lumetra {
namespace {

// Runs a fresh parser for exactly `calls` ParseString calls. Each token starts as "junk", so a
// call that left its output unwritten would show "junk" instead of an empty string.
QStringList Tokens(const QString &text, const QString &delimiter, int calls)
{
    TParsingObject p;
    p.SetDelimiter(delimiter);
    p.SetStringToParse(text);
    QStringList out;
    for (int i = 0; i < calls; ++i) {
        QString token = QStringLiteral("junk");
        p.ParseString(token);
        out << token;
    }
    return out;
}

// Each case asks for one call more than it has tokens, so the final "" is what ParseString gives
// once the text is used up. For example, "a==b" gives "a", then "b" (the "==" run is one
// separator), then "". An empty delimiter returns the whole text as one token.
TEST(ParsingObject, SplitsAtRunsOfDelimiters)
{
    struct Case {
        QString text, delimiter;
        QStringList tokens;
    } const cases[] = {
        {"a=b=c", "=", {"a", "b", "c", ""}},
        {"a==b", "=", {"a", "b", ""}},
        {"plain", "=", {"plain", "", ""}},
        {"", "=", {"", ""}},
        {"=a=", "=", {"a", ""}},        // a leading run is passed over
        {"==", "=", {"", ""}},
        {"a::b::::c", "::", {"a", "b", "c", ""}}, // a delimiter of two characters
        {"a=b", "", {"a=b", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Tokens(c.text, c.delimiter, static_cast<int>(c.tokens.size())), c.tokens) << c.text.toStdString();
}

// Setting the text puts the cursor at 1, not 0. After "x" it sits past the "=" at 3, and after
// "900" at 6, one past the end of "x=900". A position of 0 or a negative one starts again at the
// first token.
TEST(ParsingObject, CursorPositions)
{
    TParsingObject p;
    EXPECT_EQ(p.CurentPos(), 0);
    p.SetDelimiter(QStringLiteral("="));
    p.SetStringToParse(QStringLiteral("x=900"));
    EXPECT_EQ(p.CurentPos(), 1);
    QString token;
    p.ParseString(token);
    EXPECT_EQ(token, QStringLiteral("x"));
    EXPECT_EQ(p.CurentPos(), 3);
    p.ParseString(token);
    EXPECT_EQ(token, QStringLiteral("900"));
    EXPECT_EQ(p.CurentPos(), 6);
    p.SetCurentPos(0);
    p.ParseString(token);
    EXPECT_EQ(token, QStringLiteral("x"));
    p.SetCurentPos(-4);
    p.ParseString(token);
    EXPECT_EQ(token, QStringLiteral("x"));
}

TEST(Utils, TextToFloatLenientDropsTrailingCharacters)
{
    {
        // In the C locale only "." is the decimal separator, so "1,5" stops at the comma. Text
        // with no leading number, including "" and "inf", gives 0; a bare "7e" drops its exponent;
        // a leading space is skipped; and a tail of 200000 characters still leaves the leading 4.
        testsupport::TScopedDefaultLocale c(testsupport::CLocale());
        EXPECT_EQ(TextToFloatLenient(u"12.5abc"), 12.5L);
        EXPECT_EQ(TextToFloatLenient(u"abc"), 0);
        EXPECT_EQ(TextToFloatLenient(u""), 0);
        EXPECT_EQ(TextToFloatLenient(u" -3e2x"), -300);
        EXPECT_EQ(TextToFloatLenient(u"1,5"), 1);
        EXPECT_EQ(TextToFloatLenient(u"inf"), 0);
        EXPECT_EQ(TextToFloatLenient(u" 12.5 abc"), 12.5L);
        EXPECT_EQ(TextToFloatLenient(u"7e"), 7);
        EXPECT_EQ(TextToFloatLenient(QStringLiteral("4") + QString(200000, u'x')), 4);
    }
    // In the German locale "," separates the decimals.
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    EXPECT_EQ(TextToFloatLenient(u"1,5"), 1.5L);
    EXPECT_EQ(TextToFloatLenient(u"1.5"), 1.5L); // "." counts in every locale
}

// Success needs the whole text to be a number, yet the value keeps what was read before the
// failure: "12a" gives 12, "-5x" gives 5 without its sign, and "2147483648" keeps its first nine
// digits. The "$", "0x" and "X" prefixes read hexadecimal, so "$1F" and "0x1f" both give 31. A
// trailing space fails.
TEST(Utils, TryTextToIntKeepsItsPartialResult)
{
    struct Case {
        const char16_t *text;
        bool ok;
        int value;
    } const cases[] = {
        {u"42", true, 42},          {u"  -7", true, -7},      {u"12a", false, 12},
        {u"-5x", false, 5},         {u"abc", false, 0},       {u"$1F", true, 31},
        {u"0x1f", true, 31},        {u"-X10", true, -16},     {u"", false, 0},
        {u"-", false, 0},           {u"7 ", false, 7},        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},             {u"2147483648", false, 214748364},
        {u"$FFFFFFFF", false, 268435455},                     {u"+8", true, 8},
    };
    for (const Case &c : cases) {
        // Starting from -99 shows that even failing cases write their value, such as the 0 for
        // "abc".
        int value = -99;
        EXPECT_EQ(TryTextToInt(c.text, value), c.ok) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(value, c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Utils, TryTextToFloatsAreStrict)
{
    // Under the German locale "1,5" and "1.5" both read as 1.5. Trailing characters or a trailing
    // space fail but keep the partial number, while "nan", "inf" and "$10" fail with 0. The double
    // and long double readers must agree on every case.
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    struct Case {
        const char16_t *text;
        bool ok;
        double value;
    } const cases[] = {
        {u"1.5", true, 1.5},   {u"  -2.5e1", true, -25}, {u".5", true, 0.5},   {u"5.", true, 5},
        {u"1,5", true, 1.5},   {u"12.5x", false, 12.5},  {u"1e", false, 1},    {u"", false, 0},
        {u"nan", false, 0},    {u"inf", false, 0},       {u"$10", false, 0},   {u"1.5 ", false, 1.5},
    };
    for (const Case &c : cases) {
        double d = -99;
        EXPECT_EQ(TryTextToDouble(c.text, d), c.ok) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(d, c.value) << QString::fromUtf16(c.text).toStdString();
        long double e = -99;
        EXPECT_EQ(TryTextToExtended(c.text, e), c.ok);
        EXPECT_EQ(static_cast<double>(e), c.value);
    }
    double d = 0;
    // 1e400 overflows double but fits long double, so only the extended reader succeeds.
    EXPECT_FALSE(TryTextToDouble(u"1e400", d)); // beyond double
    long double e = 0;
    EXPECT_TRUE(TryTextToExtended(u"1e400", e));
    EXPECT_TRUE(std::isfinite(e));
}

TEST(Utils, FileNamesAndDigits)
{
    QString forbidden;
    // The list of rejected characters is written even when the name passes; each bad name holds
    // exactly one of them.
    EXPECT_TRUE(IsValidFileName(QStringLiteral("part1.dat"), forbidden));
    EXPECT_EQ(forbidden, QStringLiteral("/ \\ : * ? \" < > |"));
    for (const char16_t *bad : {u"a/b", u"what?", u"a\\b", u"c:", u"x*", u"\"q\"", u"<", u">", u"a|b"})
        EXPECT_FALSE(IsValidFileName(QString::fromUtf16(bad), forbidden));
    QString s;
    BoolToDigit(true, s);
    EXPECT_EQ(s, QStringLiteral("1"));
    BoolToDigit(false, s);
    EXPECT_EQ(s, QStringLiteral("0"));
    EXPECT_EQ(IdentityInt(-12), -12);
}

} // namespace
} // namespace lumetra
