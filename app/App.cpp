#include "app/App.h"

#include "app/ChildBot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "game/Decks/DeckTypesCount.h"
#include "game/Progress.h"
#include "game/SettingsContoller.h"
#include "platform/common/DataFolderLock.h"
#include "platform/common/DesktopPlatform.h"
#include "platform/common/EngineHost.h"
#include "platform/common/Options.h"
#include "platform/headless/AutomationDriver.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/StopRequest.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/SceneBuilder.h"

using namespace zb;

namespace {

// Everything the scene may use is in place before it is built: the platform, the content, the preferences.
void Prepare(Platform& platform, const std::string& resources, const Options& options) {
    Platform::Set(&platform);
    Resources::SetRoot(resources);
    // In a window a save (the progress written back at start-up, a won level) never holds a frame up for the
    // disk. Headless runs (the driver, the bot, the crash loop) save at once, so the store on disk is always
    // what the game last saved when a script reads it or a process is killed.
    Prefs::WriteInBackground(!options.headless);
    Prefs::Open(platform.DataFolder(), SettingsContoller::StoredKeys());
    if (options.seed) {
        Random::Seed(*options.seed);
    }
}

// One running game per data folder: false, with one line on stderr, when another copy has it.
bool TakeDataFolder(DataFolderLock& lock, const Options& options) {
    std::string folder = DesktopPlatform::ChosenDataFolder(options);
    if (lock.Take(folder) != DataFolderLock::State::Busy) {
        return true;
    }
    std::fprintf(stderr, "zumbledoo: the game is already running on the data folder %s\n", folder.c_str());
    return false;
}

void Finish() {
    Prefs::Flush();
    Resources::UnloadUnusedAssets();
    Platform::Set(nullptr);
}

} // namespace

std::string App::FindResources(const Options& options) {
    if (!options.resourcesDir.empty()) {
        return options.resourcesDir;
    }
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate : {exe.parent_path() / "Resources", exe.parent_path().parent_path() / "Resources"}) {
            if (std::filesystem::is_directory(candidate, error)) {
                return candidate.string();
            }
        }
    }
    return ZB_RESOURCES_DIR;
}

int App::Run(const std::vector<std::string>& arguments) {
    Options options;
    std::string error;
    // The bot can be sent as far as the deck table goes.
    const Options::GameSize size{DeckTypesCount, DeckTypesCount * Progress::LevelsOfADeck};
    if (!Options::Parse(arguments, size, options, error)) {
        std::fprintf(stderr, "zumbledoo: %s\n", error.c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(Options::HelpText(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("zumbledoo %s\n", ZB_VERSION);
        return 0;
    }
    std::string resources = FindResources(options);
    std::error_code unreadable;  // a folder this user may not look into is no content either, not a crash
    if (!std::filesystem::is_directory(resources, unreadable)) {
        std::fprintf(stderr, "zumbledoo: no content at %s (build it with `make build`, or pass --resources)\n",
                     resources.c_str());
    }
    return options.headless ? RunHeadless(options, resources) : RunWindow(options, resources);
}

int App::RunHeadless(const Options& options, const std::string& resources) {
    if (options.script.empty() && !options.frames && options.autoplay.empty()) {
        std::fprintf(stderr, "zumbledoo: --headless needs --script FILE|-, --frames N or --autoplay MODE\n");
        return 2;
    }
    std::ifstream file;
    if (!options.script.empty() && options.script != "-") {
        std::error_code ignored;
        if (std::filesystem::is_directory(options.script, ignored)) {
            std::fprintf(stderr, "zumbledoo: the script %s is a folder, not a file\n", options.script.c_str());
            return 2;
        }
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "zumbledoo: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
    }
    StopRequest::Listen();
    DataFolderLock lock;
    if (!TakeDataFolder(lock, options)) {
        return 1;
    }
    HeadlessPlatform platform(options, resources);
    if (!platform.FoldersReady()) {
        std::fprintf(stderr, "zumbledoo: cannot use the data folder %s\n", platform.DataFolder().c_str());
        return 1;
    }
    Prepare(platform, resources, options);
    int status = 0;
    {
        SceneTree tree;
        EngineHost host(tree, EngineHost::Drawing::OnRequest);
        host.SetScreenSize(platform.ScreenSize());
        // What the start-up stores (the progress written back as the scene is built, the screens' start in the
        // first frame) goes to disk in one save once the first frame is done (the driver writes it then).
        Prefs::HoldSaves();
        BuildScene(tree);
        AutomationDriver driver(tree, host, platform, std::cout, std::cerr);
        if (!options.autoplay.empty()) {
            ChildBot bot(tree, host, platform, driver, options);
            ChildBot::Result result = bot.Play();
            std::cout << result.line << '\n';
            status = result.ok || StopRequest::Requested() ? 0 : 1;
        }
        if (!options.script.empty() && status == 0 && !StopRequest::Requested()) {
            status = driver.Run(options.script == "-" ? std::cin : file);
        } else if (options.autoplay.empty() && options.script.empty()) {
            driver.RunFrames(*options.frames);
        }
        std::cout.flush();
    }
    Finish();
    return status;
}

int App::RunWindow(const Options& options, const std::string& resources) {
    Log::SetEcho(true);
    DataFolderLock lock;
    if (!TakeDataFolder(lock, options)) {
        return 1;
    }
    SdlPlatform platform(options, resources);
    if (!platform.FoldersReady()) {
        std::fprintf(stderr, "zumbledoo: cannot use the data folder %s\n", platform.DataFolder().c_str());
        return 1;
    }
    if (!platform.Open()) {
        return 1;
    }
    Prepare(platform, resources, options);
    {
        SceneTree tree;
        EngineHost host(tree, EngineHost::Drawing::EveryFrame);
        BuildScene(tree);
        SdlPlatform::Loop loop;
        loop.Touch = [&host](const TouchEvent& touch) { host.PushTouch(touch); };
        loop.Key = [&host](const KeyPress& key) { host.PushKey(key); };
        loop.Frame = [&tree](double deltaTime) { tree.RunFrame(deltaTime); };
        loop.Draw = [&host] { return host.DrewLastFrame(); };
        loop.Invalidate = [&host] { host.Scene().Invalidate(); };
        loop.Demand = &tree.Demand();
        loop.MaxFrames = options.frames ? *options.frames : -1;
        // In full screen there is no window frame to close: Escape with nothing to go back to (the title
        // screen, no popup) leaves the game, as Back does on a phone.
        bool leave = false;
        if (options.fullscreen) {
            host.Input().OnBackUnanswered = [&leave] { leave = true; };
            loop.KeepRunning = [&leave] { return !leave; };
        }
        platform.Run(loop);
        // The window is closed (or SIGTERM came): everything the game keeps goes to disk now (the store's
        // last saves are waited for; the reminder schedule is written). The scene, the textures, the
        // sound device and the window go back to the system with the process: taking them down piece by
        // piece (the mixer's thread, the renderer, the display connection, the libraries' exit handlers)
        // took a quarter of a second that nobody waits for.
        platform.CloseForExit();
        Prefs::Flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }
}
