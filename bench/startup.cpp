// Start-up to the first presented frame: platform, content, preferences, the scene, one frame, drawn and
// presented. `startup headless` draws into the software renderer; `startup window` opens the SDL window (run
// it under `xvfb-run -a` on a machine without a display).
#include <cstring>

#include "BenchScenes.h"
#include "engine/render/Renderer.h"
#include "platform/common/EngineHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/SceneBuilder.h"

int main(int argc, char** argv) {
    const double start = bench::Seconds();
    const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
    bench::TempData data;
    zb::Options options;
    options.dataDir = data.Path();
    double firstFrame = -1;
    double memory = 0;  // resident at the first frame
    if (window) {
        zb::SdlPlatform platform(options, bench::ResourcesFolder());
        if (!platform.Open()) {
            return 1;
        }
        bench::Prepare(platform);
        {
            zb::SceneTree tree;
            zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
            BuildScene(tree);
            zb::SdlPlatform::Loop loop;
            loop.Frame = [&tree](double dt) { tree.RunFrame(dt); };
            loop.Draw = [&host] { return host.DrewLastFrame(); };
            loop.MaxFrames = 1;
            platform.Run(loop);
            firstFrame = bench::Seconds() - start;
            memory = bench::MemoryMiB("VmRSS:");
        }
        bench::Finish();
        bench::Report("startup_window_first_present", firstFrame * 1000, "ms");
        bench::Report("memory_first_frame_window", memory, "MiB");
    } else {
        zb::HeadlessPlatform platform(options, bench::ResourcesFolder());
        bench::Prepare(platform);
        {
            zb::SceneTree tree;
            zb::EngineHost host(tree, zb::EngineHost::Drawing::EveryFrame);
            BuildScene(tree);
            tree.RunFrame(zb::HeadlessPlatform::FrameStep);
            platform.GetRenderer()->Present();
            firstFrame = bench::Seconds() - start;
            memory = bench::MemoryMiB("VmRSS:");
        }
        bench::Finish();
        bench::Report("startup_headless_first_present", firstFrame * 1000, "ms");
        bench::Report("memory_first_frame_headless", memory, "MiB");
    }
    return 0;
}
