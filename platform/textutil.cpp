/*
 * Trims characters with codes up to 32 from either end of a text, compares texts
 * case-insensitively, and converts long doubles to int with NaN mapped to 0 and out-of-range
 * values clamped.
 */
#include "platform/textutil.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
// Covers space, tab, NUL and other control codes; a non-breaking space (160) is kept.
bool IsTrimmed(QChar c) { return c.unicode() <= 32; }
} // namespace

QString Trim(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsTrimmed(text[begin]))
        ++begin;
    // Stops at begin, so an all-blank text gives an empty result.
    while (end > begin && IsTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

QString TrimLeft(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size() && IsTrimmed(text[begin]))
        ++begin;
    return text.mid(begin).toString();
}

QString TrimRight(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1]))
        --end;
    return text.left(end).toString();
}

bool SameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int SaturatingToInt(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Truncates toward zero: -2.9 gives -2 and 2147483647.5 gives INT_MAX through the check above.
    return static_cast<int>(value);
}

int SaturatingRound(long double value)
{
    if (std::isnan(value))
        return 0;
    // std::round rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    return SaturatingToInt(std::round(value));
}

} // namespace platform
