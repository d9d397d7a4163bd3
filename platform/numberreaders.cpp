/*
 * Reads numbers from text without depending on the C library's locale. ScanFloatSyntax measures
 * the number at the front of a text, taking "." or the user's locale separator, and rebuilds it in
 * ASCII with "."; ReadWholeNumber converts that copy with strtold_l under a "C" locale and accepts
 * it only when the syntax covers the whole text and the result is finite. The float and boolean
 * readers trim and go through ReadWholeNumber, ReadFloatLenient tries ever shorter front parts,
 * and the integer reader uses ScanInt, which sums digits in 64 bits and stops before overflow.
 */
#include "platform/numberreaders.h"

#include "platform/textutil.h"

#include <QLocale>
#include <QString>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace platform {

namespace {

locale_t CLocale()
{
    // Created on the first call and kept for the life of the process, so every conversion shares
    // one "C" locale whatever setlocale has done.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Checks the bound itself, so callers may probe past the end, as with IsDigit(t, i + sep).
bool IsDigit(QStringView t, qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; }

// Length of a decimal separator ("." or the locale's) at position i, 0 when there is none.
qsizetype SeparatorAt(QStringView t, qsizetype i, const QString &localeSeparator)
{
    if (i >= t.size())
        return 0;
    // "." is tested first, so it reads as a separator in any locale; a longer locale separator is
    // matched as a prefix.
    if (t[i] == u'.')
        return 1;
    if (!localeSeparator.isEmpty() && t.mid(i).startsWith(localeSeparator))
        return localeSeparator.size();
    return 0;
}

// The number syntax at the front of t; when ascii is given, it receives the number with "." as
// its separator.
qsizetype ScanFloatSyntax(QStringView t, std::string *ascii)
{
    const QString separator = QLocale().decimalPoint();
    std::string out;
    qsizetype i = 0;
    // Copies character k and advances i; only signs, digits and "e"/"E" are taken, so the
    // narrowing to char keeps them intact.
    auto take = [&](qsizetype k) {
        out += static_cast<char>(t[k].unicode());
        ++i;
    };
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        take(i);
    int digits = 0;
    while (IsDigit(t, i)) {
        take(i);
        ++digits;
    }
    // A separator is taken only after a digit or before one: "5." and ".5" scan whole, "." alone
    // does not. With a comma locale "1,5" yields "1.5" and length 3; with a dot locale its length
    // is 1.
    if (const qsizetype sep = SeparatorAt(t, i, separator); sep > 0 && (digits > 0 || IsDigit(t, i + sep))) {
        out += '.';
        i += sep;
        while (IsDigit(t, i)) {
            take(i);
            ++digits;
        }
    }
    // Nothing is handed back here, which makes ReadWholeNumber fail on its length check.
    if (digits == 0)
        return 0;
    // The exponent joins only when a digit follows its optional sign: "2e+" scans as length 1.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        if (IsDigit(t, j)) {
            while (i < j)
                take(i);
            while (IsDigit(t, i))
                take(i);
        }
    }
    if (ascii)
        *ascii = std::move(out);
    return i;
}

// The number that makes up all of t (no blanks), in long double's range.
bool ReadWholeNumber(QStringView t, long double &value)
{
    value = 0;
    std::string ascii;
    // A length short of the text means trailing characters or blanks, so "1.5x" and "1.5 " fail.
    if (t.isEmpty() || ScanFloatSyntax(t, &ascii) != t.size())
        return false;
    errno = 0;
    char *end = nullptr;
    const long double v = strtold_l(ascii.c_str(), &end, CLocale());
    // An overflowing value comes back infinite and fails; an underflowing one stays finite and is
    // accepted.
    if (end != ascii.c_str() + ascii.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

bool TryReadFloat(QStringView text, long double &value)
{
    return ReadWholeNumber(Trim(text), value);
}

bool TryReadDouble(QStringView text, double &value)
{
    value = 0;
    long double v = 0;
    // On this failure value keeps the 0 set above.
    if (!TryReadFloat(text, v) || std::fabs(v) > std::numeric_limits<double>::max())
        return false;
    value = static_cast<double>(v);
    return true;
}

bool TryReadInt(QStringView text, int &value)
{
    value = 0;
    const QString t = Trim(text);
    // Decimal only; a "$" or "0x" stops the scan, so the length check fails.
    const TIntScan scan = ScanInt(t, false);
    // Digits == 0 rejects "", "+" and "-".
    if (scan.Digits == 0 || scan.Overflow || scan.Length != t.size())
        return false;
    // Negation happens in 64 bits: "-2147483648" has magnitude 2147483648 and becomes INT_MIN.
    value = static_cast<int>(scan.Negative ? -scan.Magnitude : scan.Magnitude);
    return true;
}

bool TryReadBoolean(QStringView text, bool &value)
{
    const QString t = Trim(text);
    if (SameText(t, u"true")) {
        value = true;
        return true;
    }
    if (SameText(t, u"false")) {
        value = false;
        return true;
    }
    long double v = 0;
    // A number decides the rest: "0.0" gives false, "2" gives true; anything else leaves value as
    // it was.
    if (!ReadWholeNumber(t, v))
        return false;
    value = v != 0;
    return true;
}

long double ReadFloatLenient(QStringView text)
{
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].unicode() <= 32)
        ++lead;
    const QStringView rest = text.mid(lead);
    // No front part longer than the number syntax can read; shorter ones can, when the whole
    // number is out of range (a shorter exponent).
    for (qsizetype n = FloatSyntaxLength(rest); n > 0; --n) {
        long double value = 0;
        if (ReadWholeNumber(rest.left(n), value))
            return value;
    }
    return 0;
}

qsizetype FloatSyntaxLength(QStringView text)
{
    return ScanFloatSyntax(text, nullptr);
}

TIntScan ScanInt(QStringView text, bool hex)
{
    TIntScan scan;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // The sign comes before any hex prefix, as in "-$1F".
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        scan.Negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // With a prefix but no hex digit after it, as in "0x", Length counts the prefix and Digits
    // stays 0.
    if (hex && i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (hex && i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // The negative limit is one larger so INT_MIN fits: 2147483648 against 2147483647.
    const std::int64_t limit = scan.Negative ? std::int64_t(std::numeric_limits<int>::max()) + 1
                                             : std::int64_t(std::numeric_limits<int>::max());
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        // Magnitude never exceeds 2^31, so this sum cannot overflow 64 bits.
        const std::int64_t next = scan.Magnitude * base + digit;
        // The overflowing digit is not counted: "3000000000" stops with Digits 9, Length 9 and
        // Magnitude 300000000.
        if (next > limit) {
            scan.Overflow = true;
            break;
        }
        scan.Magnitude = next;
        ++scan.Digits;
    }
    scan.Length = i;
    return scan;
}

} // namespace platform
