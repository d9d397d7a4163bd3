/*
 * Holds a part's display properties within the properties window's ranges, and builds the zero
 * masks that format a value with a given number of decimal places.
 */
#include "pivora/part/partproperties.h"

#include <algorithm>
#include <cmath>

namespace pivora {

TPartProperties BoundedProperties(TPartProperties p)
{
    const auto places = [](int n) { return std::clamp(n, kMinDecimalPlaces, kMaxDecimalPlaces); };
    p.AngleDecimals = places(p.AngleDecimals);
    p.MMDecimals = places(p.MMDecimals);
    p.InchDecimals = places(p.InchDecimals);
    if (std::isnan(p.SplitAngle)) {
        p.SplitAngle = kDefaultSplitAngle;
    } else {
        // Three decimals, as the edit rounds them; then the edit's range.
        const double rounded = QString::number(static_cast<double>(p.SplitAngle), 'f', 3).toDouble();
        // The text round trip rounds as the edit shows the value: 45.12345 becomes "45.123", then
        // 45.123, and a rounded value past either bound takes that bound.
        p.SplitAngle = std::clamp<long double>(rounded, kMinSplitAngle, kMaxSplitAngle);
    }
    return p;
}

QString DecimalMask(int decimals)
{
    // DecimalMask(3) gives "0.000"; zero or a negative count gives "0".
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
}

} // namespace pivora
