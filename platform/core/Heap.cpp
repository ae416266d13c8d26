#include "platform/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void tuneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

} // namespace platform
