// Start-up to the first presented frame: platform, content, preferences, the scene, one frame, drawn and
// presented. `startup headless` draws into the software renderer; `startup window` opens the SDL window (run
// it under `xvfb-run -a` on a machine without a display). A fresh data folder is a first start (the language
// popup over the title); `returning` as a second word starts as a child who has chosen a language (the title
// alone).
//
// `startup window|headless [returning] 10s` then keeps the game running for ten seconds (600 frames headless)
// and reports the worst frame: how much longer it took than the frames on either side of it.
// ZB_BENCH_SHOT=FILE.png keeps a picture of the first presented frame.
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "BenchScenes.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Renderer.h"
#include "platform/common/EngineHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/SceneBuilder.h"

namespace {

bool HasWord(int argc, char** argv, const char* word) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], word) == 0) {
            return true;
        }
    }
    return false;
}

// The worst excess of a frame over its neighbours, and its index: over the larger of the mean of the two frames
// before it and the mean of the two after it, so a frame where the picture stops changing (drawn frames before,
// skipped ones after) counts as none, and a frame longer than both sides counts by how much. The first two
// frames after the first (where what the first frame left for later comes due) count over the two after them.
std::pair<double, size_t> WorstSpike(const std::vector<double>& frames) {
    double worst = 0;
    size_t at = 0;
    for (size_t i = 0; i + 2 < frames.size(); ++i) {
        double before = i >= 2 ? (frames[i - 2] + frames[i - 1]) / 2 : 0.0;
        double after = (frames[i + 1] + frames[i + 2]) / 2;
        double excess = frames[i] - std::max(before, after);
        if (excess > worst) {
            worst = excess;
            at = i;
        }
    }
    return {worst, at};
}

// ZB_BENCH_TRACE=1: each frame's time and what it read from disk, to find a spike's cause.
void Trace(int frame, double seconds) {
    static const bool trace = std::getenv("ZB_BENCH_TRACE") != nullptr;
    if (!trace) {
        return;
    }
    for (const std::string& path : zb::Resources::TakeOpened()) {
        std::fprintf(stderr, "frame %d: opened %s\n", frame, path.c_str());
    }
    std::fprintf(stderr, "frame %d: %.2f ms\n", frame, seconds * 1000);
}

// ZB_BENCH_TRACE=1: how far the start-up had come at a moment, the processor time all its threads had taken
// by then (from the process's start, so the program loader's share too), and how many pages of memory the
// process had been given (each fresh page a fault, a few microseconds each here).
void Mark(const char* what, double start) {
    static const bool trace = std::getenv("ZB_BENCH_TRACE") != nullptr;
    if (!trace) {
        return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    std::fprintf(stderr, "%.2f ms (all threads' processor time %.1f ms, %ld page faults): %s\n",
                 (bench::Seconds() - start) * 1000, cpu, usage.ru_minflt, what);
}

// ZB_BENCH_SHOT=FILE.png: the first presented frame as a picture, read back after the present, to see that
// the first screen is whole in it.
void SaveFirstFrame(zb::Renderer& renderer) {
    const char* file = std::getenv("ZB_BENCH_SHOT");
    zb::Bitmap picture;
    if (file == nullptr || !renderer.ReadScreen(picture)) {
        return;
    }
    std::vector<uint8_t> png = zb::Platform::Get().EncodePng(picture);
    if (std::FILE* out = std::fopen(file, "wb")) {
        std::fwrite(png.data(), 1, png.size(), out);
        std::fclose(out);
    }
}

void ReportSpike(const std::string& mode, const std::vector<double>& frames) {
    auto [excess, at] = WorstSpike(frames);
    bench::Report("startup_" + mode + "_worst_frame_excess_10s", excess * 1000,
                  "ms over its neighbours (frame " + std::to_string(at) + " of " + std::to_string(frames.size()) +
                      ")");
}

} // namespace

int main(int argc, char** argv) {
    const double start = bench::Seconds();
    Mark("main", start);
    const bool window = HasWord(argc, argv, "window");
    const bool returning = HasWord(argc, argv, "returning");
    const bool tenSeconds = HasWord(argc, argv, "10s");
    const std::string mode = std::string(window ? "window" : "headless") + (returning ? "_title" : "");
    bench::TempData data;
    if (returning) {
        // The store of a child who has chosen a language (English), as the game left it.
        std::ofstream(data.Path() + "/prefs.json") << R"({"initialLanguageSetup":1,"language":1})";
    }
    zb::Options options;
    options.dataDir = data.Path();
    double firstFrame = -1;
    double memory = 0;  // resident at the first frame
    std::vector<double> frames;
    auto prepare = [window](zb::Platform& platform) { bench::Prepare(platform, window); };
    if (window) {
        zb::SdlPlatform platform(options, bench::ResourcesFolder());
        if (!platform.Open()) {
            return 1;
        }
        Mark("window open", start);
        prepare(platform);
        Mark("platform and store ready", start);
        {
            zb::SceneTree tree;
            zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
            BuildScene(tree);
            Mark("scene built", start);
            zb::SdlPlatform::Loop loop;
            loop.Frame = [&tree](double dt) { tree.RunFrame(dt); };
            loop.Draw = [&host] { return host.DrewLastFrame(); };
            loop.MaxFrames = 1;
            platform.Run(loop);
            firstFrame = bench::Seconds() - start;
            memory = bench::MemoryMiB("VmRSS:");
            SaveFirstFrame(*platform.GetRenderer());
            if (tenSeconds) {
                const double until = bench::Seconds() + 10;
                zb::Resources::TakeOpened();
                loop.Frame = [&tree, &frames](double dt) {
                    double t0 = bench::Seconds();
                    tree.RunFrame(dt);
                    frames.push_back(bench::Seconds() - t0);
                    Trace(static_cast<int>(frames.size()) - 1, frames.back());
                };
                loop.MaxFrames = -1;
                loop.KeepRunning = [until] { return bench::Seconds() < until; };
                platform.Run(loop);
            }
        }
        bench::Finish();
    } else {
        zb::HeadlessPlatform platform(options, bench::ResourcesFolder());
        prepare(platform);
        Mark("platform and store ready", start);
        {
            zb::SceneTree tree;
            zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
            // As the game starts headless: the start-up's saves wait until its first frame is done.
            zb::Prefs::HoldSaves();
            BuildScene(tree);
            Mark("scene built", start);
            // The first frame has no frame before it, so no time has passed in it: the same first step as the
            // window's and the page's loop give (FramePacer::StartFrame), so what fades in from the start (the
            // language popup, the title's buttons) shows its first pose, the fade's beginning.
            tree.RunFrame(0);
            Mark("first frame run", start);
            platform.GetRenderer()->Present();
            firstFrame = bench::Seconds() - start;
            memory = bench::MemoryMiB("VmRSS:");
            zb::Prefs::WriteHeldSaves();
            Mark("the start-up's saves written", start);
            SaveFirstFrame(*platform.GetRenderer());
            zb::Resources::TakeOpened();
            for (int i = 0; tenSeconds && i < 600; ++i) {
                double t0 = bench::Seconds();
                tree.RunFrame(zb::HeadlessPlatform::FrameStep);
                platform.GetRenderer()->Present();
                frames.push_back(bench::Seconds() - t0);
                Trace(i, frames.back());
            }
        }
        bench::Finish();
    }
    bench::Report("startup_" + mode + "_first_present", firstFrame * 1000, "ms");
    bench::Report("memory_first_frame_" + mode, memory, "MiB");
    if (tenSeconds) {
        ReportSpike(mode, frames);
    }
    return 0;
}
