#include "platform/common/SurfacePages.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define ZB_FRESH_PAGES 1
#endif

namespace zb {

SurfacePages::SurfacePages(size_t bytes) : bytes(bytes) {
#ifdef ZB_FRESH_PAGES
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        return;
    }
    pixels = start;
    // Small pages even where the system would give huge ones (2 MiB): a huge page it has at hand costs far
    // less than 512 small ones, but one it must clear first costs several milliseconds, and on a virtual
    // machine that hands free memory back to its host a few seconds after it is freed (as our build machine does),
    // that is every huge page of a start after a pause. Small pages cost the same every time.
    madvise(pixels, bytes, MADV_NOHUGEPAGE);
    writer = std::thread([this] { Write(); });
#endif
}

SurfacePages::~SurfacePages() {
    Finish();
#ifdef ZB_FRESH_PAGES
    if (pixels != nullptr) {
        munmap(pixels, bytes);
    }
#endif
}

void SurfacePages::Finish() {
    if (writer.joinable()) {
        stop = true;
        writer.join();
    }
}

void SurfacePages::Write() {
    // A small page of the system's (4 KiB where the game runs; a system of larger ones is written more often
    // than it needs).
    constexpr size_t page = 4096;
    volatile uint8_t* const first = static_cast<uint8_t*>(pixels);
    // 64 pages between looks at whether to stop: about a tenth of a millisecond.
    const size_t piece = 64 * page;
    for (size_t done = 0; done < bytes && !stop; done += piece) {
        for (size_t at = done; at < std::min(done + piece, bytes); at += page) {
            first[at] = 0;  // already zero: the write only makes the page
        }
    }
}

} // namespace zb
