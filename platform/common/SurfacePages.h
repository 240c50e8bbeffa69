#pragma once
#include <atomic>
#include <cstddef>
#include <thread>

namespace zb {

// The pixels of the headless drawing surface, mapped fresh from the system: already zero, as SDL would clear
// them. The system gives a fresh page its memory when the page is first written, a fault each (a few
// microseconds for each page of 4 KiB, some two thousand for a 1920 x 1080 surface), so the first frame's clear
// would wait for all of them. A thread of its own writes each page once, ahead, from the moment the surface is
// made, while the scene is built and its pictures decode. The renderer calls Finish before it first draws into
// the surface or reads it: that stops the thread where it is (a page it has not reached is made by the drawing,
// as it would be anyway) and waits for it, so the two never write into the same memory at once. A fault taken
// by writing holds only the surface's own part of the memory map, so a thread that maps memory meanwhile (a
// big allocation, a new thread's stack) does not wait for it.
class SurfacePages {
public:
    // Pixels() is null when the system gives no such memory: the surface is then SDL's own.
    explicit SurfacePages(size_t bytes);
    SurfacePages(const SurfacePages&) = delete;
    SurfacePages& operator=(const SurfacePages&) = delete;
    ~SurfacePages();

    void* Pixels() const { return pixels; }
    // Stops the thread writing the pages and waits for it; at once when it is done. Before any use of the
    // memory by others.
    void Finish();

private:
    void Write();

    void* pixels = nullptr;
    size_t bytes = 0;
    std::atomic<bool> stop{false};
    std::thread writer;
};

} // namespace zb
