/*
 * Tests trimming, long double to int conversions that clamp instead of overflowing, the
 * Windows-1252 encoder and decoder, and DecodeTextFile's choice of encoding from a leading byte
 * order mark.
 */
#include "platform/codepage.h"
#include "platform/textutil.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Trim, RemovesCodesUpTo32AtBothEnds)
{
    // Trim removes every code of 32 or below, tabs and line breaks included.
    EXPECT_EQ(platform::Trim(u"\t  a b \r\n"), "a b");
    EXPECT_EQ(platform::Trim(u" \x01\x1f "), "");
    EXPECT_EQ(platform::TrimLeft(u"  a "), "a ");
    EXPECT_EQ(platform::TrimRight(u"  a "), "  a");
    EXPECT_EQ(platform::Trim(u"\u00a0a"), "\u00a0a"); // no-break space is above 32
}

TEST(SaturatingToInt, NeverOverflows)
{
    constexpr auto inf = std::numeric_limits<long double>::infinity();
    // NaN gives 0 and the infinities clamp to int's limits. SaturatingToInt truncates toward zero
    // (-2.9 gives -2), while SaturatingRound rounds half away from zero (-2.5 gives -3).
    EXPECT_EQ(platform::SaturatingToInt(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(platform::SaturatingToInt(inf), std::numeric_limits<int>::max());
    EXPECT_EQ(platform::SaturatingToInt(-inf), std::numeric_limits<int>::min());
    EXPECT_EQ(platform::SaturatingToInt(-2.9L), -2);
    EXPECT_EQ(platform::SaturatingRound(-2.5L), -3);
    EXPECT_EQ(platform::SaturatingRound(1e30L), std::numeric_limits<int>::max());
}

TEST(Codepage, Windows1252BothWays)
{
    const QString text = QString::fromUtf8("\xe2\x82\xac \xc3\xa9 \xe2\x80\x94 \xc5\xb8 \xc3\xbf A");
    // A text whose characters are all in the code page round-trips through encode and decode.
    const QByteArray bytes = platform::EncodeWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("\x80 \xe9 \x97 \x9f \xff A"));
    EXPECT_EQ(platform::DecodeWindows1252(bytes), text);
    // Characters outside the code page become "?", one per character.
    EXPECT_EQ(platform::EncodeWindows1252(QString::fromUtf8("\xce\xa9\xf0\x9f\x98\x80")), QByteArray("??"));
    // Every byte decodes, and the defined ones encode back to themselves.
    for (int b = 0; b < 256; ++b) {
        // All 256 single bytes are checked one by one.
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(platform::EncodeWindows1252(platform::DecodeWindows1252(one)), one) << b;
    }
}

TEST(Codepage, ByteOrderMarkSelectsTheEncoding)
{
    // The mark selects UTF-8 or either UTF-16 byte order, and it is not part of the text.
    EXPECT_EQ(platform::DecodeTextFile(QByteArray("\xEF\xBB\xBF\xC3\xA9")), QString::fromUtf8("\xc3\xa9"));
    EXPECT_EQ(platform::DecodeTextFile(QByteArray("\xFF\xFE" "A\0", 4)), "A");
    EXPECT_EQ(platform::DecodeTextFile(QByteArray("\xFE\xFF" "\0A", 4)), "A");
    // With no mark, the byte is decoded as a one-byte code page, not as UTF-8.
    EXPECT_EQ(platform::DecodeTextFile(QByteArray("\xE9")), QString::fromUtf8("\xc3\xa9"));
}

} // namespace
