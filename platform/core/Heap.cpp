#include "platform/Heap.h"

#if defined(KALVERA_MIMALLOC)
#include <mimalloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void tuneHeap()
{
#if defined(KALVERA_MIMALLOC)
    // Address space, not memory: the arena's pages are taken only when first written, and blocks freed into it stay
    // with the process. mimalloc takes its segments from it before asking the system, so the PDF writer's blocks of
    // 16 MB per page come from there again and again instead of being mapped and unmapped per page, which took more
    // than half of a long journal's time to PDF. A journal of 50,000 bookings holds about 250 MB while it is built
    // and printed; the arena leaves it room for the blocks and more. Refused, the heap works as before.
    constexpr size_t ArenaBytes = size_t(1) << 30;
    mi_reserve_os_memory(ArenaBytes, true, false);
#elif defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

} // namespace platform
