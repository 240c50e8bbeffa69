// CPU used by the window backend over an unchanging screen of the real game, as a share of one core: the title
// screen (after it settles), or the progress screen (Start tapped, then settled). Run it under `xvfb-run -a` on
// a machine without a display.
//   idle_cpu [SECONDS] [title|progress]
#include <sys/resource.h>

#include <string>

#include "BenchGame.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const double measured = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string screen = argc > 2 ? argv[2] : "title";
    bench::TempData data;
    bench::WriteRecord(data.Path(), 11);
    zb::Options options;
    options.dataDir = data.Path();
    zb::SdlPlatform platform(options, bench::ResourcesFolder());
    if (!platform.Open()) {
        return 1;
    }
    bench::Prepare(platform);
    {
        zb::SceneTree tree;
        zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
        zb::Random::Seed(1);
        BuildScene(tree);
        int64_t drawn = 0;
        zb::SdlPlatform::Loop loop;
        loop.Frame = [&tree](double dt) { tree.RunFrame(dt); };
        loop.Draw = [&] {
            drawn += host.DrewLastFrame() ? 1 : 0;
            return host.DrewLastFrame();
        };
        loop.Invalidate = [&host] { host.Scene().Invalidate(); };
        auto runFor = [&](double seconds) {
            double until = bench::Seconds() + seconds;
            loop.KeepRunning = [&] { return bench::Seconds() < until; };
            platform.Run(loop);
        };
        runFor(2.0);
        if (screen == "progress") {
            zb::Element* start = tree.Root().Find(bench::TitleButtons + "/BtnStart");
            if (start == nullptr) {
                return 1;
            }
            zb::Vector2 at = host.Input().ScreenPointOf(*start);
            host.PushTouch({0, zb::TouchEvent::Phase::Down, at});
            runFor(0.1);
            host.PushTouch({0, zb::TouchEvent::Phase::Up, at});
            runFor(4.0);
            if (!tree.Root().Find(bench::ProgressButtons) || !tree.Root().Find(bench::ProgressButtons)->IsActiveInHierarchy()) {
                std::fprintf(stderr, "idle_cpu: the progress screen did not open\n");
                return 1;
            }
        }
        int64_t drawnBefore = drawn;
        double cpu0 = CpuSeconds(), wall0 = bench::Seconds();
        loop.KeepRunning = [&] { return bench::Seconds() < wall0 + measured; };
        int64_t frames = platform.Run(loop);
        double cpu = CpuSeconds() - cpu0, wall = bench::Seconds() - wall0;
        bench::Report("idle_cpu_" + screen + "_share_of_one_core", cpu / wall * 100, "%");
        bench::Report("idle_" + screen + "_frames_per_second", frames / wall, "fps");
        bench::Report("idle_" + screen + "_frames_drawn", static_cast<double>(drawn - drawnBefore), "frames");
    }
    bench::Finish();
    return 0;
}
