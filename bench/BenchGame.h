#pragma once
// The real game for the benchmarks: a data folder holding a stored record (the first deck at a chosen level,
// the language chosen, so no first-start popup), the game's scene built as the app builds it, and the
// automation driver to tap its buttons. Included by the benchmark programs after BenchScenes.h.
#include <fstream>
#include <sstream>
#include <string>

#include "BenchScenes.h"
#include "engine/core/Random.h"
#include "engine/graphics/Renderer.h"
#include "platform/common/EngineHost.h"
#include "platform/common/SdlImages.h"
#include "platform/common/SdlRenderer.h"
#include "platform/headless/AutomationDriver.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/SceneBuilder.h"

namespace bench {

const std::string TitleButtons = "UI/World/MainScreen/Panels";
const std::string ProgressButtons = "UI/World/ProgressScreen/ButtonsPanel";
const std::string PairGame = "UI/Cameras/MainCamera/HUD/GamesStage/Games/PairGame";
const std::string DeckChooser = "UI/Cameras/MainCamera/HUD/Popups/PopupDecks";

// prefs.json with the first deck at `level` (level 11 plays the pairs layout "10", eleven pairs).
inline void WriteRecord(const std::string& dataFolder, int level) {
    std::string records = R"({"level":1,"score":0})";
    for (int i = 1; i <= 12; ++i) {
        records += R"(,{"level":)" + std::to_string(i) + R"(,"score":0})";
    }
    std::string decks;
    for (int type = 0; type < 13; ++type) {
        decks += std::string(type ? "," : "") + R"({"type":)" + std::to_string(type) + R"(,"level":)" +
                 std::to_string(type == 0 ? level : 1) + R"(,"isCompleted":false,"completedAt":0,"difficultyRecords":[)" +
                 records + "]}";
    }
    std::string progress = R"({"decks":[)" + decks + R"(],"activeDeckId":0})";
    std::string quoted;
    for (char c : progress) {
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    std::ofstream(dataFolder + "/prefs.json") << R"({"initialLanguageSetup":1,"language":1,"progress":")" << quoted
                                              << "\"}";
}

// With ZB_BENCH_SHOTS=FOLDER, the frame just measured as FOLDER/NAME.png, and where the renderer draws from
// copies of pictures at their shown size also as drawn with every picture straight (FOLDER/NAME-straight.png),
// to compare the two (`compare -metric AE`). When frames were drawn in part, the screen as they left it comes
// first (FOLDER/NAME-in-part.png): the same picture as the whole frame drawn after it, or something was missed.
inline void SaveShots(zb::EngineHost& host, zb::Renderer* renderer, const std::string& name) {
    const char* folder = std::getenv("ZB_BENCH_SHOTS");
    auto* sdl = dynamic_cast<zb::SdlRenderer*>(renderer);
    if (folder == nullptr || sdl == nullptr) {
        return;
    }
    zb::Bitmap picture;
    if (host.Scene().FramesDrawnInPart() > 0 && sdl->ReadScreen(picture)) {
        zb::SdlImages::SavePng(picture, std::string(folder) + "/" + name + "-in-part.png");
    }
    if (host.Screenshot(picture)) {
        zb::SdlImages::SavePng(picture, std::string(folder) + "/" + name + ".png");
    }
    if (sdl->Copies() != nullptr) {
        sdl->SetCopying(false);
        if (host.Screenshot(picture)) {
            zb::SdlImages::SavePng(picture, std::string(folder) + "/" + name + "-straight.png");
        }
        sdl->SetCopying(true);
    }
}

// One running game on the headless platform. With Drawing::EveryFrame every frame is drawn on the software
// renderer at the headless size (1920 x 1080) when `redrawAll` asks for it, else only when the picture changed.
class GameSession {
public:
    GameSession(zb::HeadlessPlatform& platform, zb::EngineHost::Drawing drawing)
        : platform(platform), host(tree, drawing), driver(tree, host, platform, out, errors) {
        zb::Random::Seed(1);
        host.SetScreenSize(platform.ScreenSize());
        BuildScene(tree);
    }

    bool redrawAll = false;

    // Runs driver commands, one a line; false (and the message on stderr) after a bad one.
    bool Run(const std::string& commands) {
        std::istringstream lines(commands);
        std::string line;
        bool quit = false;
        while (std::getline(lines, line)) {
            if (!driver.RunLine(line, 0, quit)) {
                std::fprintf(stderr, "%s", errors.str().c_str());
                return false;
            }
        }
        return true;
    }

    void Frame() {
        if (redrawAll) {
            host.Scene().Invalidate();
        }
        driver.RunFrames(1);
        if (host.DrewLastFrame()) {
            platform.GetRenderer()->Present();
        }
    }

    bool Active(const std::string& path) {
        zb::Element* element = tree.Root().Find(path);
        return element != nullptr && element->IsActiveInHierarchy();
    }

    // Runs frames until the element at `path` is active; false after `seconds` of game time.
    bool FramesUntilActive(const std::string& path, double seconds) {
        for (int i = 0; i < seconds * 60 && !Active(path); ++i) {
            Frame();
        }
        return Active(path);
    }

    zb::SceneTree& Tree() { return tree; }
    zb::EngineHost& Host() { return host; }
    zb::AutomationDriver& Driver() { return driver; }

private:
    zb::HeadlessPlatform& platform;
    zb::SceneTree tree;
    zb::EngineHost host;
    std::ostringstream out, errors;
    zb::AutomationDriver driver;
};

// From the progress screen to the pairs board of layout "10", its cards dealt and waiting for the child.
inline bool OpenPairsBoard(GameSession& game) {
    return game.Run("tap " + ProgressButtons + "/BtnContinue\nframes 2") && game.FramesUntilActive(PairGame + "/10", 60) &&
           game.Run("wait 3");
}

} // namespace bench
