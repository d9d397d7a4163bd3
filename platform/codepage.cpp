/*
 * Converts between Unicode and Windows-1252 without the toolkit's codecs, and chooses how to
 * decode a text file from its byte order mark. Code units below 0x80 and from 0xA0 to 0xFF map to
 * the byte of the same value; only bytes 0x80 to 0x9F go through kHigh, in both directions.
 */
#include "platform/codepage.h"

#include <QStringDecoder>
#include <array>

namespace platform {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes, which decode as C1 controls.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char EncodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
        // A byte without a table entry encodes and decodes as itself: U+0081 gives byte 0x81, and
        // byte 0x81 decodes back to U+0081. A character matched nowhere becomes a question mark.
        if (kHigh[i] == 0 && c == 0x80 + i)
            return static_cast<char>(c);
    }
    return '?';
}

} // namespace

QByteArray EncodeWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The high half, which is outside the code page, yields the one question mark for the
        // pair; a lone surrogate also gives one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page: one "?"
        out.append(EncodeChar(c.unicode()));
    }
    return out;
}

QString DecodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] != 0)
            out.append(QChar(kHigh[u - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(u)));
    }
    return out;
}

QString DecodeTextFile(const QByteArray &bytes)
{
    // The mark picks UTF-8, UTF-16 LE or UTF-16 BE and is cut off before decoding; text without
    // one is read as Windows-1252, which turns every byte into exactly one character.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder dec(QStringDecoder::Utf8);
        return dec.decode(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return dec.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    return DecodeWindows1252(bytes);
}

} // namespace platform
