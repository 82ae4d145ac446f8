/*
 * Wraps two glibc allocator controls; with any other C library both functions have empty bodies,
 * so callers need no platform checks.
 */
#include "platform/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
#if defined(__GLIBC__)
constexpr int kLargeBlockBytes = 256 * 1024;
#endif
}  // namespace

void GiveBackFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void GiveBackLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace platform
