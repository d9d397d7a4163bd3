// Counts what the calling thread allocates. AddressSanitizer owns malloc in the sanitizer build and
// calls a hook on every allocation; elsewhere the test program's own malloc, calloc and realloc
// count and hand on to the C library's allocator, which also frees.
#include "support/allocations.h"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PV_COUNT_THROUGH_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PV_COUNT_THROUGH_SANITIZER 1
#endif

namespace {

// Trivial thread-locals: read without an initialiser call, even from inside malloc.
constinit thread_local bool tCounting = false;
constinit thread_local std::size_t tBytes = 0;

void Count(std::size_t bytes)
{
    if (tCounting)
        tBytes += bytes;
}

} // namespace

#ifdef PV_COUNT_THROUGH_SANITIZER
#include <sanitizer/allocator_interface.h>

namespace {

void OnMalloc(const volatile void *, std::size_t bytes) { Count(bytes); }
void OnFree(const volatile void *) {}

// Installed before main, while the program has no other thread.
const bool kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

bool HooksInstalled() { return kHooksInstalled; }

} // namespace
#else
extern "C" {
void *__libc_malloc(std::size_t bytes);
void *__libc_calloc(std::size_t count, std::size_t bytes);
void *__libc_realloc(void *block, std::size_t bytes);
void __libc_free(void *block);

void *malloc(std::size_t bytes) noexcept
{
    Count(bytes);
    return __libc_malloc(bytes);
}

void *calloc(std::size_t count, std::size_t bytes) noexcept
{
    Count(count * bytes);
    return __libc_calloc(count, bytes);
}

void *realloc(void *block, std::size_t bytes) noexcept
{
    Count(bytes);
    return __libc_realloc(block, bytes);
}

void free(void *block) noexcept { __libc_free(block); }
}

namespace {
bool HooksInstalled() { return true; }
} // namespace
#endif

namespace testsupport::detail {

void StartCountingAllocations()
{
    if (!HooksInstalled())
        std::abort(); // no figure at all is better than a figure of nothing
    tBytes = 0;
    tCounting = true;
}

std::size_t StopCountingAllocations()
{
    tCounting = false;
    return tBytes;
}

} // namespace testsupport::detail
