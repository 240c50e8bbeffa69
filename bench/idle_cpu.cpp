// CPU used by the window backend over 10 s of an unchanging screen (the placeholder scene after it settles),
// as a share of one core. Run it under `xvfb-run -a` on a machine without a display.
#include <sys/resource.h>

#include "BenchScenes.h"
#include "platform/common/EngineHost.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/SceneBuilder.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const double measured = argc > 1 ? std::atof(argv[1]) : 10.0;
    bench::TempData data;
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
        BuildScene(tree);
        int64_t drawn = 0;
        zb::SdlPlatform::Loop loop;
        loop.Frame = [&tree](double dt) { tree.RunFrame(dt); };
        loop.Draw = [&] {
            drawn += host.DrewLastFrame() ? 1 : 0;
            return host.DrewLastFrame();
        };
        // Settle for a second, then measure.
        double settleUntil = bench::Seconds() + 1.0;
        loop.KeepRunning = [&] { return bench::Seconds() < settleUntil; };
        platform.Run(loop);
        int64_t drawnBefore = drawn;
        double cpu0 = CpuSeconds(), wall0 = bench::Seconds();
        loop.KeepRunning = [&] { return bench::Seconds() < wall0 + measured; };
        int64_t frames = platform.Run(loop);
        double cpu = CpuSeconds() - cpu0, wall = bench::Seconds() - wall0;
        bench::Report("idle_cpu_share_of_one_core", cpu / wall * 100, "%");
        bench::Report("idle_frames_per_second", frames / wall, "fps");
        bench::Report("idle_frames_drawn", static_cast<double>(drawn - drawnBefore), "frames");
    }
    bench::Finish();
    return 0;
}
