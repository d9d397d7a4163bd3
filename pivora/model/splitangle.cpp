#include "pivora/model/splitangle.h"

#include <algorithm>
#include <cmath>

namespace pivora {

long double ClampSplitAngle(long double splitAngle)
{
    if (std::isnan(splitAngle))
        return 178;
    return std::clamp(splitAngle, 1.0L, 179.0L);
}

} // namespace pivora
