// The heap bytes a piece of work allocates on the calling thread: malloc, calloc, realloc and so
// operator new and Qt's strings and containers. Copying text into a new string allocates its
// size, so the figure counts the characters a piece of work copies as well as what it keeps.
// Unlike a time it does not depend on the machine's speed or load: the same work at the same
// size allocates the same, so a guard against work that grows faster than its input
// (support/growth.h) gives the same verdict on an idle and on a busy machine.
#pragma once

#include <cstddef>

namespace testsupport {

namespace detail {
void StartCountingAllocations();
std::size_t StopCountingAllocations();
} // namespace detail

template <typename TWork>
double BytesAllocatedBy(TWork &&work)
{
    detail::StartCountingAllocations();
    work();
    return static_cast<double>(detail::StopCountingAllocations());
}

} // namespace testsupport
