// Frame cost of 40 animated textured sprites at 1920x1080 on the software renderer: the whole frame (logic,
// animation, draw lists, drawing, present) and the logic alone.
#include <algorithm>
#include <vector>

#include "BenchScenes.h"
#include "engine/graphics/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "platform/common/EngineHost.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Takes the vector by copy, so sorting leaves the caller's samples in frame order. The index is
// cut down to a whole number, with no interpolation: for 600 samples, p = 0.5 gives 299.5 and
// picks index 299, and p = 0.95 gives 569.05 and picks 569. Needs at least one value, as size() -
// 1 wraps round on an empty vector.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * (values.size() - 1))];
}

} // namespace

int main() {
    bench::TempData data;
    zb::Options options;
    options.dataDir = data.Path();
    zb::HeadlessPlatform platform(options, bench::ResourcesFolder());
    bench::Prepare(platform);
    {
        zb::SceneTree tree;
        bench::BuildAnimatedSprites(tree, 40);
        std::vector<double> full, logic;
        {
            // The inner block ends this host before the next one is built over the same tree.
            zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
            for (int i = 0; i < 660; ++i) {
                double t0 = bench::Seconds();
                tree.RunFrame(zb::HeadlessPlatform::FrameStep);
                if (host.DrewLastFrame()) {
                    platform.GetRenderer()->Present();
                }
                // The first 60 frames run untimed as a warm-up, leaving 600 samples from the 660.
                if (i >= 60) {
                    full.push_back((bench::Seconds() - t0) * 1000);
                }
            }
            bench::Report("frame_40_sprites_quads", static_cast<double>(host.Scene().LastQuadCount()), "quads");
        }
        {
            // The sprites carry on from where the drawn pass left them; with no Present here, the
            // time covers RunFrame alone.
            zb::EngineHost host(tree, zb::EngineHost::Drawing::OnRequest);
            for (int i = 0; i < 660; ++i) {
                double t0 = bench::Seconds();
                tree.RunFrame(zb::HeadlessPlatform::FrameStep);
                if (i >= 60) {
                    logic.push_back((bench::Seconds() - t0) * 1000);
                }
            }
        }
        bench::Report("frame_40_sprites_software_p50", Percentile(full, 0.5), "ms");
        bench::Report("frame_40_sprites_software_p95", Percentile(full, 0.95), "ms");
        bench::Report("frame_40_sprites_logic_only_p50", Percentile(logic, 0.5), "ms");
    }
    // Runs once the block above has destroyed the tree and both hosts.
    bench::Finish();
    return 0;
}
