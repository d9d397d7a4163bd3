/*
 * Clamps a split angle into range. A NaN is replaced first, since std::clamp would pass it
 * through.
 */
#include "pivora/model/splitangle.h"

#include <algorithm>
#include <cmath>

namespace pivora {

long double ClampSplitAngle(long double splitAngle)
{
    if (std::isnan(splitAngle))
        return kDefaultSplitAngle;
    return std::clamp(splitAngle, kMinSplitAngle, kMaxSplitAngle);
}

} // namespace pivora
