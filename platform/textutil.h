// Small text helpers shared by both programs: trimming, case-insensitive compare and saturating
// float-to-int conversion. Number readers are in platform/numberreaders.h.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace platform {

// Removes leading and trailing characters with codes up to 32 (blanks and control characters).
QString Trim(QStringView text);
QString TrimLeft(QStringView text);
QString TrimRight(QStringView text);

// Case-insensitive equality of two texts.
bool SameText(QStringView a, QStringView b);

// Float to int that never invokes undefined behaviour: NaN gives 0, out-of-range values saturate.
int SaturatingToInt(long double value);
// The same after rounding half away from zero.
int SaturatingRound(long double value);

} // namespace platform
