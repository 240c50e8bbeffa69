/*
 * Runs text jobs on a few worker threads that share one queue under a mutex. Run adds a job and
 * wakes a worker, which takes the most urgent one waiting; RunOneHere lets the calling thread take
 * one itself. Jobs run with the lock released, so others can add or take work meanwhile.
 */
#include "engine/graphics/TextLayouts.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Cores.h"
#include "engine/graphics/TextRasterizer.h"

namespace zb {

// Up to 3 cores give 1 worker, 4 give 2, 5 or more give 3. Testing cores > 2 first keeps the
// unsigned subtraction from wrapping.
unsigned TextLayouts::WorkersFor(unsigned cores) { return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, MostWorkers); }

TextLayouts::TextLayouts(TextRasterizer& rasterizer) {
    const unsigned count = WorkersFor(Cores::Usable());
    for (unsigned i = 0; i < count; ++i) {
        std::unique_ptr<TextRasterizer> own = rasterizer.ForAnotherThread();
        if (!own) {
            break;
        }
        rasterizers.push_back(std::move(own));
    }
    // No worker starts until the last rasterizer is made, so none runs during the ForAnotherThread
    // calls.
    for (const std::unique_ptr<TextRasterizer>& own : rasterizers) {
        workers.emplace_back([this, worker = own.get()] { Work(*worker); });
    }
}

TextLayouts::~TextLayouts() {
    {
        std::lock_guard<std::mutex> guard(lock);
        // Set under the lock, or a worker that has just tested the flag could go to sleep after
        // the notify and never be joined.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void TextLayouts::Run(std::function<void(TextRasterizer&)> job, const void* key, Need need) {
    {
        std::lock_guard<std::mutex> guard(lock);
        jobs.push_back(Job{std::move(job), key, need});
    }
    wake.notify_one();
}

bool TextLayouts::RunOneHere(TextRasterizer& rasterizer, const void* key) {
    std::function<void(TextRasterizer&)> job;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto last = std::find_if(jobs.rbegin(), jobs.rend(), [](const Job& j) { return j.need == Need::Now; });
        // base() points one past the job the reverse iterator names, so prev lands on that job.
        // The key is tried only when no Now job waits.
        auto chosen = last != jobs.rend() ? std::prev(last.base())
                                          : std::find_if(jobs.begin(), jobs.end(),
                                                         [key](const Job& j) { return key != nullptr && j.key == key; });
        if (chosen == jobs.end()) {
            return false;
        }
        job = std::move(chosen->run);
        jobs.erase(chosen);
    }
    job(rasterizer);
    return true;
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
            // The frame's own texts first, then those of the frames after it, then the rest.
            auto first = std::min_element(jobs.begin(), jobs.end(),
                                          [](const Job& a, const Job& b) { return a.need < b.need; });
            // min_element gives the first of equals, so jobs of the same need leave in the order
            // they came.
            job = std::move(first->run);
            jobs.erase(first);
        }
        job(rasterizer);
    }
}

} // namespace zb
