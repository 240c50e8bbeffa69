// CPU used by the window backend over a screen of the real game left alone, as a share of one core: the title
// screen, the progress screen or the pairs board of eleven pairs waiting for a touch, each settled first;
// with "-paused" (title-paused, progress-paused) after two minutes alone, when ambient motion has paused
// (the scene's clock is moved on by one long frame rather than waiting two real minutes; the music, which runs
// on the sound card's clock, then plays on for 25 s first, as after two minutes its tracks of 16 and 23 s have
// gone round at least once and play from the sound kept of the first time).
// Run it under `xvfb-run -a`; SDL_RENDER_DRIVER=software measures the software renderer. ZB_BENCH_SHOTS=FOLDER
// keeps the last frame (bench::SaveShots).
//   idle_cpu [SECONDS] [title|progress|board|title-paused|progress-paused]
#include <string>

#include "WindowGame.h"

int main(int argc, char** argv) {
    const double measured = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string screen = argc > 2 ? argv[2] : "title";
    const bool paused = screen.size() > 7 && screen.ends_with("-paused");
    bench::TempData data;
    bench::WriteRecord(data.Path(), 11);
    zb::Options options;
    options.dataDir = data.Path();
    zb::SdlPlatform platform(options, bench::ResourcesFolder());
    if (!platform.Open()) {
        return 1;
    }
    bench::Prepare(platform, true);
    int status = 0;
    {
        bench::WindowGame game(platform);
        if (!game.Open(paused ? screen.substr(0, screen.size() - 7) : screen)) {
            std::fprintf(stderr, "idle_cpu: the %s screen did not open\n", screen.c_str());
            status = 1;
        } else {
            if (paused) {
                game.Tree().RunFrame(zb::FrameDemand::AmbientPauseAfter + 1);
                game.RunFor(25.0);
            }
            int64_t drawnBefore = game.drawn;
            double cpu0 = bench::CpuSeconds(), wall0 = bench::Seconds();
            int64_t frames = game.RunFor(measured);
            double cpu = bench::CpuSeconds() - cpu0, wall = bench::Seconds() - wall0;
            bench::Report("idle_cpu_" + screen + "_share_of_one_core", cpu / wall * 100, "%");
            bench::Report("idle_" + screen + "_frames_per_second", static_cast<double>(frames) / wall, "fps");
            bench::Report("idle_" + screen + "_drawn_per_second", static_cast<double>(game.drawn - drawnBefore) / wall,
                          "fps");
            bench::SaveShots(game.Host(), platform.GetRenderer(), "idle_" + screen);
        }
    }
    bench::Finish();
    return status;
}
