#include "engine/graphics/TextLayouts.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/graphics/TextRasterizer.h"

namespace zb {

unsigned TextLayouts::UsableCores() {
#ifdef __linux__
    // The cores this process may run on (a program started on some cores only gets those).
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned TextLayouts::WorkersFor(unsigned cores) { return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, MostWorkers); }

TextLayouts::TextLayouts(TextRasterizer& rasterizer) {
    const unsigned count = WorkersFor(UsableCores());
    for (unsigned i = 0; i < count; ++i) {
        std::unique_ptr<TextRasterizer> own = rasterizer.ForAnotherThread();
        if (!own) {
            break;
        }
        rasterizers.push_back(std::move(own));
    }
    for (const std::unique_ptr<TextRasterizer>& own : rasterizers) {
        workers.emplace_back([this, worker = own.get()] { Work(*worker); });
    }
}

TextLayouts::~TextLayouts() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void TextLayouts::Run(std::function<void(TextRasterizer&)> job) {
    {
        std::lock_guard<std::mutex> guard(lock);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void TextLayouts::Work(TextRasterizer& rasterizer) {
    // The font most texts use, opened and readied for drawing before the first text comes.
    TextRasterizer::Style style;
    style.fontPath = TextRasterizer::DefaultFont;
    style.pixelSize = 16;
    rasterizer.Rasterize(style, "Ag");
    while (true) {
        std::function<void(TextRasterizer&)> job;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) {
                return;  // stopping, with nothing left to do
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job(rasterizer);
    }
}

} // namespace zb
