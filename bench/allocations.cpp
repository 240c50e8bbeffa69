// Heap allocations per steady-state frame, counted by replacing the global operator new: the real game's title
// screen and its pairs board of eleven pairs (layout "10"), each drawn every frame on the software renderer
// and as logic alone, and the 40 animated sprites.
//   allocations            the figures
//   allocations trace      also where the measured frames of the game allocate: the commonest call stacks
//                          (raw frames; turn them into names with addr2line -f -C -e allocations)
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <vector>

#include "BenchGame.h"

// The replaced operators pair new with malloc and delete with free; GCC sees only the new and the free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> allocations{0};
bool tracing = false;
bool inTrace = false;
constexpr int traceDepth = 12;
struct Stack {
    void* frames[traceDepth];
    int depth;
};
std::vector<Stack>* traced = nullptr;

void Trace() {
    if (!tracing || inTrace || traced == nullptr) {
        return;
    }
    inTrace = true;
    Stack stack{};
    stack.depth = backtrace(stack.frames, traceDepth);
    traced->push_back(stack);
    inTrace = false;
}
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    Trace();
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

template <typename Frame>
double PerFrame(Frame frame, bool trace) {
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    long long before = allocations.load();
    const int frames = 600;
    tracing = trace;
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    tracing = false;
    return static_cast<double>(allocations.load() - before) / frames;
}

// The commonest stacks seen while tracing, most frequent first.
void PrintStacks(const std::string& title) {
    std::map<std::vector<void*>, int> counts;
    for (const Stack& stack : *traced) {
        counts[std::vector<void*>(stack.frames + 2, stack.frames + stack.depth)]++;
    }
    std::vector<std::pair<int, std::vector<void*>>> sorted;
    for (auto& [frames, count] : counts) {
        sorted.emplace_back(count, frames);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "== %s: %zu allocations in 600 frames\n", title.c_str(), traced->size());
    for (size_t i = 0; i < std::min<size_t>(sorted.size(), 8); ++i) {
        std::fprintf(stderr, "-- %d times\n", sorted[i].first);
        backtrace_symbols_fd(sorted[i].second.data(), static_cast<int>(sorted[i].second.size()), STDERR_FILENO);
    }
    traced->clear();
}

void Game(zb::HeadlessPlatform& platform, bool draw, bool trace) {
    const std::string mode = draw ? "software_1080p" : "logic_only";
    bench::GameSession game(platform, draw ? zb::EngineHost::Drawing::EveryFrame : zb::EngineHost::Drawing::OnRequest);
    game.redrawAll = draw;
    auto frame = [&game] { game.Frame(); };
    if (!game.Run("wait 3")) {
        return;
    }
    bench::Report("allocations_per_frame_title_" + mode, PerFrame(frame, trace), "allocs");
    if (trace) {
        PrintStacks("title " + mode);
    }
    if (!game.Run("tap " + bench::TitleButtons + "/BtnStart\nwait 4") || !bench::OpenPairsBoard(game)) {
        std::fprintf(stderr, "allocations: the pairs board of layout 10 did not open\n");
        return;
    }
    bench::Report("allocations_per_frame_pairs_board_11_pairs_" + mode, PerFrame(frame, trace), "allocs");
    if (trace) {
        PrintStacks("pairs board " + mode);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool trace = argc > 1 && std::strcmp(argv[1], "trace") == 0;
    std::vector<Stack> stacks;
    stacks.reserve(1 << 20);
    traced = &stacks;
    bench::TempData data;
    bench::WriteRecord(data.Path(), 11);
    zb::Options options;
    options.dataDir = data.Path();
    zb::HeadlessPlatform platform(options, bench::ResourcesFolder());
    bench::Prepare(platform);
    Game(platform, false, trace);
    Game(platform, true, trace);
    {
        zb::SceneTree tree;
        zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
        bench::BuildAnimatedSprites(tree, 40);
        auto frame = [&] {
            tree.RunFrame(zb::HeadlessPlatform::FrameStep);
            if (host.DrewLastFrame()) {
                platform.GetRenderer()->Present();
            }
        };
        bench::Report("allocations_per_frame_40_animated_sprites", PerFrame(frame, false), "allocs");
    }
    bench::Finish();
    traced = nullptr;
    return 0;
}
