/*
 * Turns numbers into text. FormatFloat and FormatFloatC apply a digit mask through FormatWith:
 * ParseMask counts the "0" and "#" digits, RoundedDigits rounds an 18-significant-digit decimal
 * string by hand, and FormatWith drops optional zeros, pads the integer part and adds sign and
 * separator. The file writers emit std::to_chars' shortest round-trip text, WithDotSeparator swaps
 * the locale separator for ".", and NumberLocale is the default locale without group separators.
 */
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

namespace {

struct MaskInfo {
    int minIntDigits = 1;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
};

MaskInfo ParseMask(QStringView mask)
{
    MaskInfo info;
    const qsizetype dot = mask.indexOf(u'.');
    const QStringView intPart = dot < 0 ? mask : mask.left(dot);
    // Only "0"s before the point set a minimum width; "#,##0" gives 1 and "#.##" gives 0, so 0.5
    // prints as ".5".
    info.minIntDigits = static_cast<int>(intPart.count(u'0'));
    if (dot >= 0) {
        for (QChar c : mask.mid(dot + 1)) {
            if (c == u'0') {
                // A "0" also makes every "#" before it required: "0.#0" gives two required
                // decimals and none optional.
                info.requiredDecimals += 1 + info.optionalDecimals;
                info.optionalDecimals = 0;
            } else if (c == u'#') {
                ++info.optionalDecimals;
            }
        }
    }
    return info;
}

// Digits of |value| rounded half away from zero to `decimals` places, after first taking
// 18 significant digits. Returns the integer digits and the decimal digits separately.
void RoundedDigits(long double value, int decimals, std::string &intDigits, std::string &decDigits)
{
    char buf[64];
    // Precision 17 in scientific form gives one digit before the point and 17 after: 18
    // significant digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    const std::string text(buf, res.ptr);
    // text = d.ddddddddddddddddde[+-]xx
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2); // 18 digits
    const int exponent = std::stoi(text.substr(ePos + 1));

    // Position of the decimal point inside mantissa: after (exponent + 1) digits.
    int pointPos = exponent + 1;
    // Pad so that the point lies inside the digit string with `decimals` digits after it.
    if (pointPos <= 0) {
        // A value below 1 gets leading zeros: 0.00123 (exponent -3) becomes "000123…" with the
        // point after the first "0".
        mantissa.insert(0, static_cast<size_t>(1 - pointPos), '0');
        pointPos = 1;
    }
    const int needed = pointPos + decimals;
    // One digit beyond the kept ones must exist, since it decides the rounding.
    if (static_cast<int>(mantissa.size()) < needed + 1)
        mantissa.append(static_cast<size_t>(needed + 1 - static_cast<int>(mantissa.size())), '0');

    std::string kept = mantissa.substr(0, static_cast<size_t>(needed));
    // Only the first dropped digit decides, so halves round away from zero on the magnitude.
    const bool roundUp = mantissa[static_cast<size_t>(needed)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        // A carry through every digit adds a leading "1": 9.996 at 2 decimals keeps "999", becomes
        // "000", then "1000" with the point after 2, giving "10" and "00".
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++pointPos;
        }
    }
    intDigits = kept.substr(0, static_cast<size_t>(pointPos));
    decDigits = kept.substr(static_cast<size_t>(pointPos));
    // Strip leading zeros of the integer part (the minimum width is applied by the caller).
    const auto nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
}

QString FormatWith(QStringView mask, long double value, QStringView decimalPoint)
{
    // NaN and infinity are handled here, before RoundedDigits, which expects digits and an
    // exponent.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const MaskInfo info = ParseMask(mask);
    const int decimals = info.requiredDecimals + info.optionalDecimals;
    std::string intDigits, decDigits;
    RoundedDigits(value, decimals, intDigits, decDigits);

    // Optional decimals drop their trailing zeros.
    int keep = static_cast<int>(decDigits.size());
    // Trailing zeros go only down to the required count: mask "0.0##" turns 1.5's "500" into "5".
    while (keep > info.requiredDecimals && decDigits[static_cast<size_t>(keep - 1)] == '0')
        --keep;
    decDigits.resize(static_cast<size_t>(keep));

    // Tested before padding, so -0.001 with "0.00" prints "0.00" without a minus.
    const bool isZero = intDigits.empty() && decDigits.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(intDigits.size()) < info.minIntDigits)
        intDigits.insert(0, static_cast<size_t>(info.minIntDigits - static_cast<int>(intDigits.size())), '0');

    QString out;
    if (value < 0 && !isZero)
        out += u'-';
    out += QString::fromLatin1(intDigits.data(), static_cast<qsizetype>(intDigits.size()));
    if (!decDigits.empty()) {
        out += decimalPoint;
        out += QString::fromLatin1(decDigits.data(), static_cast<qsizetype>(decDigits.size()));
    }
    // Nothing remains when the mask has no integer "0" and no decimals survive: "#.##" with 0.001
    // gives "0".
    if (out.isEmpty() || out == u"-")
        out = QStringLiteral("0");
    return out;
}

} // namespace

QString FormatFloat(QStringView mask, long double value, const QLocale &locale)
{
    return FormatWith(mask, value, locale.decimalPoint());
}

QString FormatFloatC(QStringView mask, long double value)
{
    return FormatWith(mask, value, u".");
}

// Every occurrence of the default locale's separator is replaced; nothing else in the text
// changes.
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
    // Shortest text that reads back to the same long double; it may take exponent form, as in
    // "1e+20".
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
