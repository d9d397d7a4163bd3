// The display properties of a part: decimal places of angles and of each unit's distances, the
// LRA column names, automatic column sizing and the angle at which large bends are split.
#pragma once

#include "pivora/formats/settings.h"
#include "pivora/model/splitangle.h"

#include <QString>
#include <array>

namespace pivora {

struct TPartProperties {
    int AngleDecimals = 2;
    int MMDecimals = 2;
    int InchDecimals = 3;
    bool CellAutosize = true;
    // Titles of the LRA value columns: length, rotation, bend, radius.
    std::array<QString, 4> ColumnNames{QStringLiteral("Length"), QStringLiteral("Rotation"), QStringLiteral("Bend"),
                                       QStringLiteral("Radius")};
    long double SplitAngle = kDefaultSplitAngle;

    bool operator==(const TPartProperties &) const = default;
};

// Decimal places within 0..8 and the split angle within 1..179 degrees at three decimals (a NaN
// one takes the default), as the properties window's edits hold them.
TPartProperties BoundedProperties(TPartProperties properties);

// "0." followed by n zeros, or "0" for no decimals.
QString DecimalMask(int decimals);

// How the distance converter multiplies: to inches, to millimetres or by a factor.
enum class TDistanceConversion { ToInches, ToMillimeters, ByFactor };

} // namespace pivora
