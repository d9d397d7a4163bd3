// The split angle of the calculation: bends at or above it are halved before the points are
// calculated. The settings file keeps it; the calculation applies it.
#pragma once

namespace pivora {

// Split angles outside 1..179 are brought into that range; a NaN one counts as 178.
long double ClampSplitAngle(long double splitAngle);

} // namespace pivora
