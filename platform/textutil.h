// Small text helpers shared by both programs: trimming, strict integer reading,
// case-insensitive compare and saturating float-to-int conversion.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace platform {

// Removes leading and trailing characters with codes up to 32 (blanks and control characters).
QString Trim(QStringView text);
QString TrimLeft(QStringView text);
QString TrimRight(QStringView text);

// Reads a decimal 32-bit integer: optional sign, then digits, nothing else (no blanks, no hex).
// Fails on overflow. Value is 0 on failure.
bool TryStrToInt(QStringView text, int &value);

// Case-insensitive equality of two texts.
bool SameText(QStringView a, QStringView b);

// Float to int that never invokes undefined behaviour: NaN gives 0, out-of-range values saturate.
int SaturatingToInt(long double value);
// The same after rounding half away from zero.
int SaturatingRound(long double value);

} // namespace platform
