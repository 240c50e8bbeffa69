// Heap allocations per steady-state frame, counted by replacing the global operator new: the placeholder scene
// at rest and the 40 animated sprites, both drawn every frame on the software renderer.
#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchScenes.h"
#include "engine/render/Renderer.h"
#include "platform/common/EngineHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/SceneBuilder.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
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

template <typename Build>
double PerFrame(zb::HeadlessPlatform& platform, Build build, bool draw = true) {
    zb::SceneTree tree;
    zb::EngineHost host(tree, draw ? zb::EngineHost::Drawing::EveryFrame : zb::EngineHost::Drawing::OnRequest);
    build(tree);
    auto frame = [&] {
        tree.RunFrame(zb::HeadlessPlatform::FrameStep);
        if (host.DrewLastFrame()) {
            platform.GetRenderer()->Present();
        }
    };
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    long long before = allocations.load();
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    return static_cast<double>(allocations.load() - before) / frames;
}

} // namespace

int main() {
    bench::TempData data;
    zb::Options options;
    options.dataDir = data.Path();
    zb::HeadlessPlatform platform(options, bench::ResourcesFolder());
    bench::Prepare(platform);
    bench::Report("allocations_per_frame_placeholder_at_rest", PerFrame(platform, [](zb::SceneTree& t) { BuildScene(t); }),
                  "allocs");
    bench::Report("allocations_per_frame_placeholder_logic_only",
                  PerFrame(platform, [](zb::SceneTree& t) { BuildScene(t); }, false), "allocs");
    bench::Report("allocations_per_frame_40_animated_sprites",
                  PerFrame(platform, [](zb::SceneTree& t) { bench::BuildAnimatedSprites(t, 40); }), "allocs");
    bench::Finish();
    return 0;
}
