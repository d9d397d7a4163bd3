// Guards against work whose cost grows faster than its input, with a verdict that does not depend
// on the machine's speed or load: the same work runs at a size and at 8 times that size, and the
// growth of its cost is compared with a bound of 22.6 (8 to the power 1.5), which lies, on a
// logarithmic scale, halfway between work that grows with its input (a cost 8 times as large) and
// work that grows with its square (64 times).
//
// Count the work where it can be counted: the bytes it allocates (support/allocations.h) show
// every copy of a text into a new string, are the same on every run and do not depend on the
// machine at all. The work's fixed part, what it counts at size 0, is taken off, so linear work
// grows close to 8-fold and a quadratic copy close to 64-fold:
//
//     const auto open = [&](qsizetype length) {
//         const QByteArray file = FileWithNote(length);            // set-up, not counted
//         return testsupport::BytesAllocatedBy([&] { Open(file); });
//     };
//     EXPECT_TRUE(testsupport::CountGrowsLinearly(open, 62500));
//
// Work that is not seen in what it allocates (a scan, a search) is timed in processor seconds,
// at sizes at which the step guarded against, were it quadratic, would outweigh the rest of the
// work already at the smaller size: a busy machine stretches the time at the larger size by up to
// half again, which leaves linear work's 8-fold growth far below the bound, and quadratic work
// far above it:
//
//     const auto read = [](qsizetype bytes) {
//         const QString text = Sample(bytes);                      // set-up, not measured
//         return testsupport::CpuSecondsOf([&] { Read(text); });
//     };
//     EXPECT_TRUE(testsupport::GrowsLinearly(read, 1 << 13));
//
// The timed guard runs the work seven times (up to nineteen when a busy machine stretches the
// first runs), and must still end well inside the unit tests' time limit, also when it fails.
#pragma once

#include "support/cputime.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <malloc.h>
#include <string>

namespace testsupport {

inline constexpr int kGrowthFactor = 8;
inline constexpr double kLinearGrowthBound = 22.6; // kGrowthFactor to the power 1.5

namespace detail {

inline ::testing::AssertionResult GrowthVerdict(const std::string &what, double atSize, double atLarge, qsizetype size,
                                                int runs)
{
    const double ratio = atLarge / std::max(atSize, 1e-9);
    const double bound = kLinearGrowthBound;
    if (ratio < bound)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the " << what << " grew " << ratio << "-fold from size " << size << " to "
                                         << size * kGrowthFactor << " (" << atSize << " and " << atLarge << ", "
                                         << runs << " runs); linear work grows about " << kGrowthFactor
                                         << "-fold, the bound is " << bound;
}

} // namespace detail

// Count(size) does the work once at that size and returns what it counted (the bytes it
// allocated), or infinity when the work failed (the caller has recorded why). The first run, at
// the larger size, is not used: it takes what happens only once (lazy set-ups, caches). Then the
// work runs at size 0, which gives its fixed part, at Size and at 8 times Size, twice at each
// size: what a run counts can depend on what the run before left (a buffer that held the last
// text), so only the second run, which follows one at its own size, is used.
template <typename TCount>
::testing::AssertionResult CountGrowsLinearly(TCount count, qsizetype size)
{
    const qsizetype large = size * kGrowthFactor;
    if (!std::isfinite(count(large)))
        return ::testing::AssertionFailure() << "the work failed at size " << large;
    const auto countAgain = [&](qsizetype at) {
        const double first = count(at);
        return std::isfinite(first) ? count(at) : first;
    };
    const double fixed = countAgain(0);
    const double atSize = countAgain(size);
    const double atLarge = countAgain(large);
    if (!std::isfinite(fixed) || !std::isfinite(atSize) || !std::isfinite(atLarge))
        return ::testing::AssertionFailure() << "the work failed";
    if (atSize <= fixed)
        return ::testing::AssertionFailure() << "the work counted no more at size " << size << " than at size 0";
    return detail::GrowthVerdict("count, less its fixed part of " + std::to_string(static_cast<long long>(fixed)) + ",", atSize - fixed,
                                 atLarge - fixed, size, 7);
}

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
    return detail::GrowthVerdict("processor time (least of each size)", small, big, size, 2 * run + 1);
}

} // namespace testsupport
