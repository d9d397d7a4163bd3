/*
 * Reads typed numbers by first turning the locale's separator into a dot and handing the text to
 * the extended-precision reader, and shows them through the platform's number locale.
 */
#include "lumetra/ui/typednumbers.h"

#include "lumetra/util/unitutil.h"
#include "platform/numbers.h"

namespace lumetra {

bool TryReadTypedNumber(QStringView text, long double &value)
{
    return TryTextToExtended(platform::WithDotSeparator(text), value);
}

long double ReadTypedNumberLenient(QStringView text)
{
    const QString dotted = platform::WithDotSeparator(text);
    // Tries ever shorter prefixes, longest first, so the first prefix that reads gives the value.
    for (qsizetype n = dotted.size(); n > 0; --n) {
        long double value = 0;
        if (TryTextToExtended(QStringView(dotted).left(n).trimmed(), value))
            return value;
    }
    return 0;
}

QString ShowTypedNumber(QStringView mask, long double value)
{
    return platform::FormatFloat(mask, value, platform::NumberLocale());
}

QChar LocaleDecimalSeparator()
{
    const QString point = platform::NumberLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

} // namespace lumetra
