#include "platform/common/HeapSettings.h"

#include <cstdlib>  // says which C library this is (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zb {

void HeapSettings::ForTheGame() {
#if defined(__GLIBC__)
    constexpr int MiB = 1 << 20;
    mallopt(M_ARENA_MAX, 1);             // one heap for every thread
    mallopt(M_MMAP_THRESHOLD, 32 * MiB);  // buffers below this (every picture) come from the heap
    mallopt(M_TRIM_THRESHOLD, 32 * MiB);  // free memory the heap keeps at its end before giving it back
    mallopt(M_TOP_PAD, 16 * MiB);         // the heap grows by this much more than asked at a time
#endif
}

} // namespace zb
