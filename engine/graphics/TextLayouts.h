#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zb {

class TextRasterizer;

// Worker threads that lay texts out, each with a rasterizer of its own (TextRasterizer::ForAnotherThread): the
// first frame's texts are laid out side by side while its pictures decode. Jobs run in the order they come, on
// the first worker free, those of the frame being drawn first, then those of the frames just after it (texts
// still wholly transparent, about to fade in), then the rest (texts far out of view, a screen beside). Each
// worker opens the texts' default font as it starts, so that is done while the scene is still being built.
class TextLayouts {
public:
    static constexpr unsigned MostWorkers = 3;

    // Starts the workers (WorkersFor the cores this process may use); none when the rasterizer gives none for
    // another thread.
    explicit TextLayouts(TextRasterizer& rasterizer);
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;
    // Runs the jobs still waiting, then stops the workers.
    ~TextLayouts();

    bool HasWorkers() const { return !workers.empty(); }
    // Two fewer workers than cores, one at least and MostWorkers at most: the drawing thread keeps a core, and the
    // first frame's pictures decode on the others too (on three cores, three workers made the first frame slower
    // than one).
    static unsigned WorkersFor(unsigned cores);
    // When a job's text is to be drawn: in the frame being drawn, in the frames just after it, or later.
    enum class Need { Now, Soon, Later };
    // Runs the job on a worker, with that worker's rasterizer. It must hold what it reads: the caller goes on.
    // `key` names it for RunOneHere.
    void Run(std::function<void(TextRasterizer&)> job, const void* key = nullptr, Need need = Need::Now);
    // Runs here, with the caller's rasterizer, the job needed now given last that no worker has taken yet, else
    // the job given with `key` if no worker has taken it; false when neither is waiting. The drawing thread,
    // waiting for one text, lays out the frame's others meanwhile, and never a text laid out ahead that it does
    // not need yet.
    bool RunOneHere(TextRasterizer& rasterizer, const void* key = nullptr);

private:
    struct Job {
        std::function<void(TextRasterizer&)> run;
        const void* key;
        Need need;
    };
    void Work(TextRasterizer& rasterizer);

    std::vector<std::unique_ptr<TextRasterizer>> rasterizers;  // one a worker, made and destroyed here
    std::vector<std::thread> workers;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
};

} // namespace zb
