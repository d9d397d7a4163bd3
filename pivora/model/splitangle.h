// The split angle of the calculation: bends at or above it are halved before the points are
// calculated. The settings file keeps it; the calculation applies it.
#pragma once

namespace pivora {

inline constexpr long double kMinSplitAngle = 1;
inline constexpr long double kMaxSplitAngle = 179;
inline constexpr long double kDefaultSplitAngle = 178;

// Split angles outside 1..179 are brought into that range; a NaN one counts as 178.
long double ClampSplitAngle(long double splitAngle);

} // namespace pivora
