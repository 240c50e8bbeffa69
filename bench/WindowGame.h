#pragma once
// The real game in an SDL window for the benchmarks (run them under `xvfb-run -a`; SDL_RENDER_DRIVER=software
// picks the software renderer): the scene built as the app builds it over a stored record (the first deck at
// level 11, so Continue opens the pairs board of eleven pairs), the platform's own frame loop, and taps on
// the game's buttons by path. Included after BenchGame.h.
#include <sys/resource.h>

#include <string>

#include "BenchGame.h"
#include "platform/sdl/SdlPlatform.h"

namespace bench {

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class WindowGame {
public:
    WindowGame(zb::SdlPlatform& platform) : platform(platform), host(tree, zb::EngineHost::Drawing::EveryFrame) {
        zb::Random::Seed(1);
        BuildScene(tree);
        loop.Touch = [this](const zb::TouchEvent& touch) { host.PushTouch(touch); };
        loop.Frame = [this](double dt) { tree.RunFrame(dt); };
        loop.Draw = [this] {
            drawn += host.DrewLastFrame() ? 1 : 0;
            return host.DrewLastFrame();
        };
        loop.Invalidate = [this] { host.Scene().Invalidate(); };
        loop.Demand = &tree.Demand();
    }

    int64_t drawn = 0;  // frames drawn and presented so far

    // Runs the platform's loop for `seconds` of real time; returns the frames run.
    int64_t RunFor(double seconds) {
        double until = Seconds() + seconds;
        loop.KeepRunning = [until] { return Seconds() < until; };
        return platform.Run(loop);
    }

    bool Active(const std::string& path) {
        zb::Element* element = tree.Root().Find(path);
        return element != nullptr && element->IsActiveInHierarchy();
    }

    // A touch down and up on the element at `path`, as a finger would give it; false when it is not shown.
    bool Tap(const std::string& path) {
        zb::Element* element = tree.Root().Find(path);
        if (element == nullptr || !element->IsActiveInHierarchy()) {
            std::fprintf(stderr, "bench: %s is not shown\n", path.c_str());
            return false;
        }
        zb::Vector2 at = host.Input().ScreenPointOf(*element);
        host.PushTouch({0, zb::TouchEvent::Phase::Down, at});
        RunFor(0.1);
        host.PushTouch({0, zb::TouchEvent::Phase::Up, at});
        RunFor(0.1);
        return true;
    }

    // Runs until the element at `path` is active, for at most `seconds`.
    bool RunUntilActive(const std::string& path, double seconds) {
        for (double waited = 0; waited < seconds && !Active(path); waited += 0.1) {
            RunFor(0.1);
        }
        return Active(path);
    }

    // The screen to measure, settled: "title", "progress" or "board" (the pairs board of eleven pairs, dealt).
    bool Open(const std::string& screen) {
        RunFor(2.0);
        if (screen == "title") {
            return true;
        }
        if (!Tap(TitleButtons + "/BtnStart") || !RunUntilActive(ProgressButtons, 10)) {
            return false;
        }
        RunFor(4.0);
        if (screen == "progress") {
            return true;
        }
        if (!Tap(ProgressButtons + "/BtnContinue") || !RunUntilActive(PairGame + "/10", 20)) {
            return false;
        }
        RunFor(5.0);
        return screen == "board";
    }

    zb::SceneTree& Tree() { return tree; }
    zb::EngineHost& Host() { return host; }

private:
    zb::SdlPlatform& platform;
    zb::SceneTree tree;
    zb::EngineHost host;
    zb::SdlPlatform::Loop loop;
};

} // namespace bench
