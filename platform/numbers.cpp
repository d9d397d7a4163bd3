#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

QLocale NumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString WithDotSeparator(QStringView text)
{
    QString t = text.toString();
    const QString sep = QLocale().decimalPoint();
    if (!sep.isEmpty() && sep != u".")
        t.replace(sep, QStringLiteral("."));
    return t;
}

QString FloatToFileText(long double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString DoubleToFileText(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace platform
