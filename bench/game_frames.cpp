// Frame cost of the real game's screens on the headless platform: the title screen, the progress screen and
// the game screen during a pairs board of eleven pairs (layout "10"), each over 600 steady frames.
//   game_frames draw    every frame drawn on the software renderer at 1920 x 1080, then presented
//                       (ZB_BENCH_SHOTS=FOLDER keeps the last frame of each screen: see bench::SaveShots;
//                       ZB_BENCH_SIZE=WxH draws at another size)
//   game_frames logic   the game's logic alone, nothing drawn
//   game_frames decks   from a tap on the progress screen's Decks button to the deck chooser's first frame
// Also the process's memory on the pairs board.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchGame.h"

namespace {

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * (values.size() - 1))];
}

void MeasureFrames(bench::GameSession& game, zb::Renderer* renderer, const std::string& name) {
    std::vector<double> costs;
    for (int i = 0; i < 600; ++i) {
        double t0 = bench::Seconds();
        game.Frame();
        costs.push_back((bench::Seconds() - t0) * 1000);
    }
    bench::SaveShots(game.Host(), renderer, name);
    bench::Report(name + "_p50", Percentile(costs, 0.5), "ms");
    bench::Report(name + "_p95", Percentile(costs, 0.95), "ms");
}

bool Frames(bench::GameSession& game, zb::Renderer* renderer, const std::string& mode) {
    if (!game.Run("wait 3")) {
        return false;
    }
    MeasureFrames(game, renderer, "frame_title_" + mode);
    if (!game.Run("tap " + bench::TitleButtons + "/BtnStart\nwait 4")) {
        return false;
    }
    MeasureFrames(game, renderer, "frame_progress_" + mode);
    if (!bench::OpenPairsBoard(game)) {
        std::fprintf(stderr, "game_frames: the pairs board of layout 10 did not open\n");
        return false;
    }
    MeasureFrames(game, renderer, "frame_pairs_board_11_pairs_" + mode);
    bench::Report("memory_rss_pairs_board_" + mode, bench::MemoryMiB("VmRSS:"), "MiB");
    bench::Report("memory_peak_to_pairs_board_" + mode, bench::MemoryMiB("VmHWM:"), "MiB");
    return true;
}

// Frames drawn as a window would (only when the picture changed), each timed, from the frame that delivers
// the tap's touch down to the first frame with the deck chooser on.
bool Decks(bench::GameSession& game) {
    if (!game.Run("wait 3\ntap " + bench::TitleButtons + "/BtnStart\nwait 4\ntap " + bench::ProgressButtons + "/BtnDecks")) {
        return false;
    }
    double t0 = bench::Seconds();
    int frames = 0;
    while (!game.Active(bench::DeckChooser) && frames < 600) {
        game.Frame();
        ++frames;
    }
    double wall = (bench::Seconds() - t0) * 1000;
    if (!game.Active(bench::DeckChooser)) {
        std::fprintf(stderr, "game_frames: the deck chooser did not open\n");
        return false;
    }
    bench::Report("decks_tap_to_chooser_first_frame_wall", wall, "ms of real time (frames run back to back)");
    bench::Report("decks_tap_to_chooser_first_frame_game_time", frames * 1000.0 / 60, "ms at 60 fps");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "draw";
    bench::TempData data;
    bench::WriteRecord(data.Path(), 11);
    zb::Options options;
    options.dataDir = data.Path();
    // ZB_BENCH_SIZE=WxH draws at another size than 1920 x 1080, to look at the shots there (the figures keep
    // their names).
    if (const char* size = std::getenv("ZB_BENCH_SIZE")) {
        options.windowSizeGiven = std::sscanf(size, "%dx%d", &options.windowWidth, &options.windowHeight) == 2;
    }
    zb::HeadlessPlatform platform(options, bench::ResourcesFolder());
    bench::Prepare(platform);
    bool ok = false;
    {
        bool draw = mode != "logic";
        bench::GameSession game(platform, draw ? zb::EngineHost::Drawing::EveryFrame : zb::EngineHost::Drawing::OnRequest);
        game.redrawAll = mode == "draw";
        ok = mode == "decks" ? Decks(game) : Frames(game, platform.GetRenderer(), draw ? "software_1080p" : "logic_only");
    }
    bench::Finish();
    return ok ? 0 : 1;
}
