// Frame cost of the pairs board of eleven pairs in a 1920 x 1080 window: every frame drawn whole (the scene
// invalidated), then presented, each timed, over 600 frames. Run it under `xvfb-run -a -s "-screen 0
// 1920x1080x24"`; SDL_RENDER_DRIVER=software measures the software renderer. ZB_BENCH_SHOTS=FOLDER keeps
// the last frame (bench::SaveShots).
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "WindowGame.h"
#include "engine/graphics/Renderer.h"

int main() {
    bench::TempData data;
    bench::WriteRecord(data.Path(), 11);
    zb::Options options;
    options.dataDir = data.Path();
    options.windowWidth = 1920;
    options.windowHeight = 1080;
    zb::SdlPlatform platform(options, bench::ResourcesFolder());
    if (!platform.Open()) {
        return 1;
    }
    bench::Prepare(platform, true);
    int status = 0;
    {
        bench::WindowGame game(platform);
        if (!game.Open("board")) {
            std::fprintf(stderr, "window_frames: the pairs board did not open\n");
            status = 1;
        } else {
            std::vector<double> costs;
            for (int i = 0; i < 600; ++i) {
                double t0 = bench::Seconds();
                SDL_PumpEvents();
                game.Host().Scene().Invalidate();
                game.Tree().RunFrame(1.0 / 60);
                if (game.Host().DrewLastFrame()) {
                    platform.GetRenderer()->Present();
                }
                costs.push_back((bench::Seconds() - t0) * 1000);
            }
            std::sort(costs.begin(), costs.end());
            bench::Report("window_pairs_board_11_pairs_1080p_p50", costs[costs.size() / 2], "ms");
            bench::Report("window_pairs_board_11_pairs_1080p_p95", costs[costs.size() * 95 / 100], "ms");
            bench::SaveShots(game.Host(), platform.GetRenderer(), "window_pairs_board");
        }
    }
    bench::Finish();
    return status;
}
