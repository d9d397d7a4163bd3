// CPU time of the calling thread, for tests that bound how long a computation takes: unlike the
// wall clock it does not grow when a busy machine leaves the test waiting for a core.
#pragma once

#include <ctime>

namespace testsupport {

inline double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace testsupport
