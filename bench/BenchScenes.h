#pragma once
// Scenes and set-up shared by the benchmark programs (each program is one .cpp; this header is included).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "bench/placeholder/PlaceholderScene.h"

namespace bench {

inline double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One figure per line: name, value, unit (tab-separated, for bench/report.sh).
inline void Report(const std::string& name, double value, const std::string& unit) {
    std::printf("%s\t%.3f\t%s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

// Resident and peak memory of this process, in MiB.
inline double MemoryMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atof(line.c_str() + std::char_traits<char>::length(field)) / 1024.0;
        }
    }
    return 0;
}

// A data folder of its own for one run, removed at the end.
class TempData {
public:
    TempData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    TempData(const TempData&) = delete;
    TempData& operator=(const TempData&) = delete;
    ~TempData() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::string& Path() const { return path; }

private:
    std::string path;
};

inline std::string ResourcesFolder() {
    const char* given = std::getenv("ZB_RESOURCES");
    return given != nullptr ? given : ZB_RESOURCES_DIR;
}

// As the game starts: a window's game saves on a thread of its own, a headless one at once (App's Prepare).
inline void Prepare(zb::Platform& platform, bool inWindow = false) {
    zb::Platform::Set(&platform);
    zb::Resources::SetRoot(ResourcesFolder());
    zb::Prefs::WriteInBackground(inWindow);
    zb::Prefs::Open(platform.DataFolder());
}

inline void Finish() {
    zb::Prefs::Flush();
    zb::Resources::UnloadUnusedAssets();
    zb::Platform::Set(nullptr);
}

// Forty textured sprites that turn, bob and pulse all the time, over a full-screen background.
inline void BuildAnimatedSprites(zb::SceneTree& tree, int count = 40) {
    using namespace zb;
    Element& root = tree.Root();
    Element* cameraElement = root.CreateChild("MainCamera");
    cameraElement->Position = {960, 540};
    cameraElement->AddComponent<Camera>();
    Element* background = root.CreateChild("Background");
    background->Position = {960, 540};
    background->Size = {1920, 1080};
    auto meadow = Resources::LoadSprite("UI/Backgrounds/Meadow");
    background->AddComponent<Image>(meadow)->SetColor(meadow ? Color::White() : Color::FromHex(0xBFE6FF));
    auto hex = Resources::LoadSprite("UI/CardBack");
    if (!hex) {
        hex = PlaceholderScene::DrawnHexagon(256, true);
    }
    for (int i = 0; i < count; ++i) {
        Element* sprite = root.CreateChild("Sprite" + std::to_string(i));
        sprite->Position = {120.0f + (i % 10) * 187.0f, 160.0f + (i / 10) * 250.0f};
        sprite->Size = {200, 200};
        sprite->AddComponent<Image>(hex);
        auto* animator = sprite->AddComponent<Animator>("AnimState", 0);
        float phase = (i % 7) * 0.1f;
        animator->AddState(0, "Idle", 2.0f)
            .Rotation("", {{0, 0}, {2.0f, 360}})
            .Scale("", {{0, 0.8f}, {1.0f + phase, 1.1f}, {2.0f, 0.8f}}, Ease::InOutQuad)
            .PositionY("", {{0, sprite->Position.y}, {1.0f, sprite->Position.y - 30}, {2.0f, sprite->Position.y}})
            .Looping();
    }
}

} // namespace bench
