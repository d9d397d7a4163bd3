#include "lumetra/util/unitutil.h"

#include "platform/numberreaders.h"

#include <algorithm>
#include <limits>

namespace lumetra {

namespace {

// The text after its leading blanks and tabs.
QStringView AfterBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return text.mid(i);
}

// The strict float reading of the double and extended routines: value is the number at the front
// (0 when none reads), true only when it is the whole text.
template <typename TFloat, typename TRead>
bool TryTextToFloat(QStringView text, TFloat &value, TRead read)
{
    value = 0;
    const QStringView t = AfterBlanks(text);
    const qsizetype n = platform::FloatSyntaxLength(t);
    TFloat v = 0;
    if (n == 0 || !read(t.left(n), v))
        return false;
    value = v;
    return n == t.size();
}

} // namespace

long double TextToFloatLenient(QStringView text)
{
    return platform::ReadFloatLenient(text);
}

void BoolToDigit(bool b, QString &s)
{
    s = b ? QStringLiteral("1") : QStringLiteral("0");
}

bool TryTextToDouble(QStringView text, double &d)
{
    return TryTextToFloat(text, d, [](QStringView t, double &v) { return platform::TryReadDouble(t, v); });
}

bool TryTextToExtended(QStringView text, long double &e)
{
    return TryTextToFloat(text, e, [](QStringView t, long double &v) { return platform::TryReadFloat(t, v); });
}

bool TryTextToInt(QStringView text, int &value)
{
    const QStringView t = AfterBlanks(text);
    const platform::TIntScan scan = platform::ScanInt(t, true);
    if (scan.Digits == 0 || scan.Overflow || scan.Length != t.size()) {
        value = static_cast<int>(std::min<std::int64_t>(scan.Magnitude, std::numeric_limits<int>::max()));
        return false;
    }
    value = static_cast<int>(scan.Negative ? -scan.Magnitude : scan.Magnitude);
    return true;
}

bool IsValidFileName(const QString &name, QString &forbidden)
{
    forbidden = kForbiddenFileNameChars;
    for (QChar c : name)
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

} // namespace lumetra
