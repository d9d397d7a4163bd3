// Processor time of the calling thread. Unlike the wall clock it leaves out the time a busy machine
// keeps the test waiting for a core, but it still stretches when other programs share the core's
// caches: compare it only with the same work's time at another size (support/growth.h), never
// with a fixed bound.
#pragma once

#include <ctime>

namespace testsupport {

inline double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The processor seconds Work takes on the calling thread.
template <typename TWork>
double CpuSecondsOf(TWork &&work)
{
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

} // namespace testsupport
