/*
 * Converts text to numbers, strictly or leniently, and checks file names. FloatPrefixLength finds
 * how far a plain decimal number runs at the front of a text. TryTextToLongDouble uses it for the
 * strict double and extended readers, and TextToFloatLenient uses it to bound its retries.
 * TryTextToInt reads decimal or hexadecimal integers on its own, with HexDigit for the hexadecimal
 * digits.
 */
#include "lumetra/engine/utils.h"

#include "platform/numbers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumetra {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
// Also answers false when i is at or past the end, so callers can probe one place ahead without
// their own bounds check.
bool IsDigit(QStringView t, qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; }

qsizetype SkipBlanks(QStringView t)
{
    qsizetype i = 0;
    while (i < t.size() && IsBlank(t[i]))
        ++i;
    return i;
}

// Length of the longest plain decimal number at the front of t (sign, digits, "." and digits,
// exponent); 0 when there is none.
qsizetype FloatPrefixLength(QStringView t)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (IsDigit(t, i)) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == u'.') {
        const qsizetype dot = i++;
        int decimals = 0;
        while (IsDigit(t, i)) {
            ++i;
            ++decimals;
        }
        // A lone "." with no digits on either side is not part of the number, so the end goes back
        // to the dot: for "." the length is 0, and for "-." it is 0 too.
        if (digits + decimals == 0)
            i = dot;
        digits += decimals;
    }
    if (digits == 0)
        return 0;
    // An exponent is taken only when a digit follows "e" and its optional sign. So "1e" and "1e+"
    // have length 1, and "-.5e3x" has length 5.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        if (IsDigit(t, j)) {
            while (IsDigit(t, j))
                ++j;
            i = j;
        }
    }
    return i;
}

// The strict float reading shared by the double and extended routines.
bool TryTextToLongDouble(QStringView text, long double &value, long double limit)
{
    // value is 0 when nothing is read. When a number is read but text follows it, value keeps that
    // number and the result is false.
    value = 0;
    const QStringView t = text.mid(SkipBlanks(text));
    const qsizetype n = FloatPrefixLength(t);
    long double v = 0;
    // The prefix must fit within limit, so a number beyond the target type's range gives false and
    // leaves value at 0.
    const bool read = n > 0 && platform::TryReadPlainFloat(t.left(n), v) && std::fabs(v) <= limit;
    if (read)
        value = v;
    // Blanks are skipped only in front, so a blank after the number makes n shorter than t and
    // gives false.
    return read && n == t.size();
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

long double TextToFloatLenient(QStringView text)
{
    // Work in "." syntax: the locale's separator becomes ".", a "." that is not the separator
    // becomes a character no number holds.
    const QChar separator = platform::NumberLocale().decimalPoint().at(0);
    // With a "," separator, "1,5" becomes "1.5" and "1.5" becomes "1#5", so only the locale's form
    // reads as one and a half.
    QString mapped = text.toString();
    if (separator != u'.') {
        for (QChar &c : mapped) {
            if (c == u'.')
                c = QChar(u'#');
            else if (c == separator)
                c = QChar(u'.');
        }
    }
    // No text longer than blanks, the number at the front and blanks after it can be read, so
    // the dropping starts there.
    qsizetype lead = 0;
    while (lead < mapped.size() && mapped[lead].isSpace())
        ++lead;
    // end covers the leading blanks, the number and the blanks after it. With no number, end stays
    // at lead and the loop below never runs, so the result is 0.
    qsizetype end = lead + FloatPrefixLength(QStringView(mapped).mid(lead));
    while (end < mapped.size() && mapped[end].isSpace())
        ++end;
    // Shortens one character at a time from end, trimming each try, and returns the first prefix
    // that TryReadPlainFloat accepts.
    for (qsizetype n = end; n > lead; --n) {
        long double value = 0;
        if (platform::TryReadPlainFloat(QStringView(mapped).left(n).trimmed(), value))
            return value;
    }
    return 0;
}

void BoolToDigit(bool b, QString &s)
{
    s = b ? QStringLiteral("1") : QStringLiteral("0");
}

bool TryTextToDouble(QStringView text, double &d)
{
    long double e = 0;
    const bool ok = TryTextToLongDouble(text, e, std::numeric_limits<double>::max());
    d = static_cast<double>(e);
    return ok;
}

bool TryTextToExtended(QStringView text, long double &e)
{
    return TryTextToLongDouble(text, e, std::numeric_limits<long double>::max());
}

bool TryTextToInt(QStringView text, int &value)
{
    value = 0;
    qsizetype i = SkipBlanks(text);
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // A "$", "x" or "X" prefix and a "0x" or "0X" prefix both switch to base 16, so "-$1F" gives
    // -31. A "0" standing alone stays decimal.
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A negative number may reach one past INT_MAX, so "-2147483648" is accepted and becomes
    // INT_MIN at the final cast.
    const std::int64_t limit = negative ? std::int64_t(std::numeric_limits<int>::max()) + 1
                                        : std::int64_t(std::numeric_limits<int>::max());
    std::int64_t acc = 0;
    int digits = 0;
    for (; i < n; ++i) {
        // In base 16, HexDigit takes both cases of a to f. Any other character, a trailing blank
        // included, ends the reading with false.
        const int d = base == 16 ? HexDigit(text[i]) : (IsDigit(text, i) ? text[i].unicode() - u'0' : -1);
        if (d < 0)
            return false;
        const std::int64_t next = acc * base + d;
        if (next > limit)
            return false; // overflow: value keeps the digits read before
        acc = next;
        ++digits;
        // This partial value has no sign and is capped at INT_MAX, because acc may reach INT_MAX +
        // 1 on the negative side.
        value = static_cast<int>(std::min<std::int64_t>(acc, std::numeric_limits<int>::max()));
    }
    // A sign or hexadecimal prefix with no digits after it, such as "-" or "0x", fails with value
    // 0.
    if (digits == 0)
        return false;
    value = static_cast<int>(negative ? -acc : acc);
    return true;
}

bool IsValidFileName(const QString &name, QString &forbidden)
{
    // forbidden is filled on every call, whether or not the name passes.
    forbidden = kForbiddenFileNameChars;
    for (QChar c : name)
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

} // namespace lumetra
