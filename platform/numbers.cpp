#include "platform/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace platform {

QLocale NumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

namespace {

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

bool TryReadPlainFloat(QStringView text, long double &value)
{
    value = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return false;

    const std::string ascii = text.toLatin1().toStdString();
    errno = 0;
    char *end = nullptr;
    const long double v = strtold_l(ascii.c_str(), &end, CLocale());
    if (end != ascii.c_str() + ascii.size())
        return false;
    if (errno == ERANGE && std::isinf(v))
        return false;
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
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
