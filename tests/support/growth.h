// Guards against work whose cost grows faster than its input, with a verdict that does not depend
// on the machine's speed or load: the same work runs at a size and at four times that size, and
// the ratio of the two costs is compared. Work that grows with its input costs about 4 times as
// much, work that grows with the square of it 16 times; the bound 8 lies between, with room for
// a logarithmic factor and for what a busy machine leaves in the least of a few runs.
//
//     const auto read = [](qsizetype bytes) {
//         const QString text = Sample(bytes);                      // set-up, not measured
//         return testsupport::CpuSecondsOf([&] { Read(text); });
//     };
//     EXPECT_TRUE(testsupport::GrowsLinearly(read, 1 << 14));
//
// Choose the size so that the step guarded against, were it quadratic, would outweigh the rest
// of the work there, and no larger: the test runs the work seven times (up to nineteen when a busy
// machine stretches the first runs), and must still end well inside the unit tests' time limit.
#pragma once

#include "support/cputime.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <malloc.h>

namespace testsupport {

inline constexpr int kGrowthFactor = 4;
inline constexpr double kLinearGrowthBound = 8.0;

// Cost(size) does the work once at that size and returns the processor seconds it took, or
// infinity when the work failed (which ends the runs: the caller has recorded why).
//
// The first run, at the larger size, is not measured: it takes what happens only once (lazy
// set-ups) and leaves the heap as large as the work needs. The allocator is told to keep freed
// memory rather than give it back to the system, so that no later run pays the system for
// fresh pages: that cost depends on what ran before, not on the work. Then the two sizes run by
// turns, Pairs times, and each keeps its least time: a busy moment stretches single runs, not
// the least of several. When the ratio is still above the bound, up to twice Pairs more turns
// are run, ending as soon as the ratio falls below: on a machine whose every core is taken, a
// few runs in a row can all be stretched, but work that really grows faster stays above the
// bound however often it runs.
template <typename TCost>
::testing::AssertionResult GrowsLinearly(TCost cost, qsizetype size, int pairs = 3)
{
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const qsizetype large = size * kGrowthFactor;
    double small = std::numeric_limits<double>::infinity();
    double big = small;
    if (!std::isfinite(cost(large)))
        return ::testing::AssertionFailure() << "the work failed at size " << large;
    const auto ratio = [&] { return big / std::max(small, 1e-9); };
    int run = 0;
    for (; run < 3 * pairs && (run < pairs || ratio() >= kLinearGrowthBound); ++run) {
        const double atSize = cost(size);
        const double atLarge = std::isfinite(atSize) ? cost(large) : atSize;
        if (!std::isfinite(atLarge))
            return ::testing::AssertionFailure() << "the work failed";
        small = std::min(small, atSize);
        big = std::min(big, atLarge);
    }
    if (ratio() < kLinearGrowthBound)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cost grew " << ratio() << "-fold from size " << size << " to "
                                         << large << " (least of " << run << " runs: " << small << " s and " << big
                                         << " s); linear work grows about " << kGrowthFactor << "-fold, the bound is "
                                         << kLinearGrowthBound;
}

} // namespace testsupport
