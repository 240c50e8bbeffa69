#pragma once

namespace zb {

// How the C library's allocator serves the game, set once before the game's threads start (DesktopPlatform).
// Each fresh page of memory costs the system a fault when first touched, and most of the start-up's memory is
// big buffers that live a moment (a picture decoded, copied into its texture, let go) made on several threads
// at once. By default each thread allocates from an area of its own (and memory one thread lets go serves only
// that thread again), and each big buffer is a mapping of its own, returned to the system when freed, so the
// next one is all fresh pages again; growing any of these changes the process's memory map, which waits for
// every other thread doing the same. Here all threads share one heap, big buffers come from it too and stay
// in it once freed (up to a bound) for the next picture, and the heap grows in large steps.
class HeapSettings {
public:
    static void ForTheGame();
};

} // namespace zb
