/*
 * Implements the number and text readers. TryFractionTextToFloat is built on SplitTextToList and
 * TryTrimmedTextToInt. TryTextToFloatOrFraction tries it before a plain decimal read.
 * ParseDegMinSec reads each degree, minute and second part through that same reader, and
 * AngleTextToDegrees rejects negative results. NextToken walks a text field by field, with a
 * 1-based position that the caller keeps between calls.
 */
#include "pivora/model/numtext.h"

#include "platform/numberreaders.h"
#include "platform/textutil.h"

#include <cmath>

namespace pivora {

void SplitTextToList(QStringView text, QStringView delimiter, QStringList &list)
{
    list.clear();
    if (text.isEmpty())
        return;
    if (delimiter.isEmpty()) {
        list.append(text.toString());
        return;
    }
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype p = text.indexOf(delimiter, start);
        if (p < 0)
            p = text.size();
        // Empty fields are dropped. Splitting "a--b" at "-" gives p 1 ("a"), then p 2 equal to
        // start (skipped), then no match so p 4 ("b"), and start 5 ends the loop.
        if (p > start)
            list.append(text.mid(start, p - start).toString());
        start = p + delimiter.size();
    }
}

bool TryTrimmedTextToInt(QStringView text, int &value)
{
    return platform::TryReadInt(text, value);
}

bool TryFractionTextToFloat(QStringView text, long double &value)
{
    value = 0;
    QString rest = platform::Trim(text);
    // The leading sign comes off first, so any minus left in the rest separates the whole number
    // from the fraction.
    long double sign = 1;
    if (rest.startsWith(u'-')) {
        sign = -1;
        rest.remove(0, 1);
    }
    if (rest.startsWith(u'+')) {
        sign = 1;
        rest.remove(0, 1);
    }

    QString whole;
    QString fraction;
    // Without another minus, the whole text is the fraction and the whole part is 0. With one,
    // exactly two non-empty parts are needed, so "3-1-2/3" fails.
    if (!rest.contains(u'-')) {
        whole = QStringLiteral("0");
        fraction = rest;
    } else {
        QStringList parts;
        SplitTextToList(rest, u"-", parts);
        if (parts.size() != 2)
            return false;
        whole = platform::Trim(parts[0]);
        fraction = platform::Trim(parts[1]);
    }

    QStringList nd;
    SplitTextToList(fraction, u"/", nd);
    if (nd.size() != 2)
        return false;
    int w = 0, n = 0, d = 0;
    // Each part must read as an integer, so "1.5/2" fails. A zero denominator fails rather than
    // dividing.
    if (!TryTrimmedTextToInt(whole, w) || !TryTrimmedTextToInt(nd[0], n) || !TryTrimmedTextToInt(nd[1], d) || d == 0)
        return false;
    // "-3-1/2" gives sign -1, whole 3, n 1 and d 2, so (0.5 + 3) * -1 = -3.5.
    value = (static_cast<long double>(n) / static_cast<long double>(d) + static_cast<long double>(w)) * sign;
    return true;
}

bool TryTextToFloatOrFraction(QStringView text, long double &value)
{
    // A plain "2.5" has no "/", so the fraction read fails and the decimal reader takes it.
    if (TryFractionTextToFloat(text, value))
        return true;
    return platform::TryReadFloat(text, value);
}

long double TextToFloatAnySeparator(QStringView text)
{
    long double value = 0;
    TryTextToFloatOrFraction(text, value);
    return value;
}

long double ReduceAngleBelow360(long double angle)
{
    // After the reduction, adding 0.0L turns the -0 of an input such as -360 into 0.
    if (std::fabs(angle) < 360)
        return angle;
    // fmod is the exact remainder: the same as subtracting 360 until below, without the loop
    // (which never ends for huge values) and without its rounding.
    return std::fmod(angle, 360.0L) + 0.0L;
}

std::uint8_t TextXorChecksum(QStringView text)
{
    // Accumulates in 16 bits and then folds. A single unit 0x0141 gives 0x41 ^ 0x01 = 0x40.
    char16_t x = 0;
    for (QChar c : text)
        x ^= c.unicode();
    return static_cast<std::uint8_t>((x & 0xFF) ^ (x >> 8));
}

QString TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

void NextToken(QStringView text, QChar delimiter, int &position, QString &token)
{
    if (position <= 0)
        position = 1;
    // An empty text or a position past the end gives an empty token and leaves the position as it
    // is.
    if (text.isEmpty() || position > text.size()) {
        token.clear();
        return;
    }
    const qsizetype from = position - 1;
    const qsizetype p = text.indexOf(delimiter, from);
    if (p >= 0) {
        token = TrimBlanks(text.mid(from, p - from));
        // For "a, b" at ',' from position 1: p is 1, the token is "a", and the position becomes 3.
        // The next call gives "b" and position 5, the length plus one.
        position = static_cast<int>(p) + 2;
    } else {
        token = TrimBlanks(text.mid(from));
        position = static_cast<int>(text.size()) + 1;
    }
}

int CountChar(QChar ch, QStringView text)
{
    return static_cast<int>(text.count(ch));
}

long double ParseDegMinSec(QStringView text, bool &error)
{
    error = false;
    constexpr QChar kDeg = u'd';
    constexpr QChar kMin = u'\'';
    constexpr QChar kSec = u'"';
    // More than one of any marker is an error before any part is read.
    if (CountChar(kDeg, text) > 1 || CountChar(kMin, text) > 1 || CountChar(kSec, text) > 1) {
        error = true;
        return 0;
    }

    long double value = 0;
    const qsizetype pd = text.indexOf(kDeg);
    if (pd < 0) {
        error = !TryTextToFloatOrFraction(text, value);
        return value;
    }

    // Reads the characters from index from up to, but not including, to. A marker that comes
    // before the one it must follow makes to smaller than from, which fails.
    auto readPart = [&](qsizetype from, qsizetype to, long double &part) {
        if (to < from)
            return false;
        return TryTextToFloatOrFraction(text.mid(from, to - from), part);
    };

    long double d = 0, m = 0, s = 0;
    if (!readPart(0, pd, d)) {
        error = true;
        return 0;
    }
    const qsizetype pm = text.indexOf(kMin);
    if (pm >= 0) {
        if (!readPart(pd + 1, pm, m)) {
            error = true;
            return 0;
        }
        const qsizetype ps = text.indexOf(kSec);
        if (ps >= 0 && !readPart(pm + 1, ps, s)) {
            error = true;
            return 0;
        }
    }
    // Minutes and seconds extend away from zero, so -10d30' gives -10 - 0.5 = -10.5.
    return d >= 0 ? d + m / 60 + s / 3600 : d - m / 60 - s / 3600;
}

long double AngleTextToDegrees(QStringView text, bool &error)
{
    const long double v = ParseDegMinSec(text, error);
    // A failed parse already returns 0 with the flag set, and that passes through here unchanged.
    if (v >= 0)
        return v;
    error = true;
    return 0;
}

} // namespace pivora
