#include "app/WebApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ComingPictures.h"
#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputSystem.h"
#include "game/Decks/DeckTypesCount.h"
#include "game/LanguageController.h"
#include "game/Languages.h"
#include "game/Progress.h"
#include "platform/common/ElementDump.h"
#include "platform/common/EngineHost.h"
#include "platform/common/Options.h"
#include "platform/web/WebPlatform.h"
#include "scene/SceneBuilder.h"

using namespace zb;

namespace {

// The screens the page is told about, the first one on show wins.
struct Screen {
    const char* name;
    const char* path;
};
const Screen Screens[] = {
    {"language", "UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings"},
    {"game", "UI/Cameras/MainCamera/HUD/GameScreen"},
    {"progress", "UI/World/ProgressScreen"},
    {"title", "UI/World/MainScreen"},
};

enum class Voices { Absent, Loading, Ready };

// Everything the page's game is made of; it lives as long as the page.
struct WebGame {
    Options options;
    std::unique_ptr<WebPlatform> platform;
    std::unique_ptr<SceneTree> tree;
    std::unique_ptr<EngineHost> host;
    bool built = false;
    std::map<std::string, Voices> voices;
    std::string voicesInUse;
    std::string screen;
};

WebGame* game = nullptr;

// True when the voices of the game's language are there (or could not be had: the game then plays without
// them); otherwise asks the page for them and says false, and the game waits a frame.
bool VoicesReady() {
    // The voices package of each language is named by its code (platform/web/page/pre.js loads it).
    std::string code = Languages::Of(LanguageController::AppLanguage()).Code;
    Voices& voices = game->voices[code];
    if (code != game->voicesInUse) {
        // The page also notes the language for the next visit's early fetch.
        game->voicesInUse = code;
        if (voices == Voices::Absent) {
            voices = Voices::Loading;
        }
        MAIN_THREAD_EM_ASM({ Module.zbPage.loadVoices(UTF8ToString($0)); }, code.c_str());
    }
    return voices == Voices::Ready;
}

// One frame: the scene is built once the first voices are in; a language chosen later waits for its voices.
void RunFrame(double deltaTime) {
    if (!game->built) {
        if (!VoicesReady()) {
            return;
        }
        BuildScene(*game->tree);
        game->built = true;
        MAIN_THREAD_EM_ASM({ Module.zbPage.ready(); });
    } else if (!VoicesReady()) {
        return;  // the page wakes the loop when they are in
    }
    game->tree->RunFrame(deltaTime);
}

bool ShowsElement(const char* path) {
    Element* element = game->tree->Root().Find(path);
    return element != nullptr && element->IsActiveInHierarchy();
}

// Tells the page which screen is on show, when that changes.
void Publish() {
    std::string now = "none";
    for (const Screen& candidate : Screens) {
        if (ShowsElement(candidate.path)) {
            now = candidate.name;
            break;
        }
    }
    if (now != game->screen) {
        game->screen = now;
        Log::Info("screen: " + now);
        MAIN_THREAD_EM_ASM({ Module.zbPage.setScreen(UTF8ToString($0)); }, now.c_str());
    }
}

// Whether a touch at `at` (window pixels) now lands on the element (on it or inside it: nothing covers it)
// and is answered: a button that takes it is one that can be used now.
bool Answers(InputSystem& input, const Element& element, Vector2 at) {
    const Element* hit = input.Raycast(*game->tree, at).element;
    while (hit != nullptr && hit != &element) {
        hit = hit->GetParent();
    }
    if (hit == nullptr) {
        return false;
    }
    const auto* button = dynamic_cast<const Button*>(input.PressHandlerAt(*game->tree, at));
    return button == nullptr || button->Interactable;
}

} // namespace

extern "C" {

// The page has loaded a language's voices (ok) or could not (the game then plays without them).
EMSCRIPTEN_KEEPALIVE void zb_page_voices_loaded(const char* code, int ok) {
    if (game != nullptr) {
        game->voices[code] = Voices::Ready;
        if (ok == 0) {
            Log::Warning(std::string("the ") + code + " voices could not be loaded; playing without them");
        }
        game->platform->Wake();
    }
}

// The page has fetched a package of pictures (ok) or could not (it tries again when the browser is back
// online); a picture of it shown meanwhile is drawn now.
EMSCRIPTEN_KEEPALIVE void zb_page_pictures_loaded(const char* package, int ok) {
    if (game != nullptr && ComingPictures::Arrived(package, ok != 0) && game->built) {
        game->host->Scene().Invalidate();
        game->platform->Wake();
    }
}

// The state of the element at `path` as JSON text: whether it is there and active, its centre in canvas
// pixels, whether a touch there now lands on it and is answered (touchable: nothing covers it, and a button
// there can be used now), the canvas size, the frames and touches so far, the frames drawn in part and the
// pixels of the last drawn one, the pace the scene asks of the next frame (as the driver's `pace`), the path of
// the button a Back would press now (back, null for none), and its subtree as the driver dumps it.
EMSCRIPTEN_KEEPALIVE const char* zb_page_describe(const char* path) {
    nlohmann::ordered_json answer;
    if (game == nullptr || !game->built) {
        answer["found"] = false;
    } else {
        Element* element = game->tree->Root().Find(path);
        Vector2 size = game->platform->GetRenderer()->OutputSize();
        answer["found"] = element != nullptr;
        answer["active"] = element != nullptr && element->IsActiveInHierarchy();
        answer["canvasWidth"] = size.x;
        answer["canvasHeight"] = size.y;
        answer["frames"] = game->platform->FramesRun();
        answer["touches"] = game->platform->TouchesDown();
        // Frames drawn in part over the kept canvas, and the pixels the last drawn frame covered.
        answer["framesInPart"] = game->host->Scene().FramesDrawnInPart();
        answer["drawnArea"] = game->host->Scene().LastDrawnArea();
        const char* paces[] = {"full", "ambient", "timed", "input"};
        answer["pace"] = paces[static_cast<int>(game->tree->Demand().NextPace())];
        InputSystem& input = game->host->Input();
        InputSystem::BackTarget back = input.FindBack(*game->tree);
        answer["back"] = back.button != nullptr ? nlohmann::ordered_json(back.button->GetElement()->GetPath()) : nullptr;
        if (element != nullptr) {
            Vector2 at = input.ScreenPointOf(*element);
            answer["x"] = at.x;
            answer["y"] = at.y;
            answer["touchable"] = element->IsActiveInHierarchy() && Answers(input, *element, at);
            answer["dump"] = ElementDump::Write(*element, 3);
        }
    }
    static std::string text;
    text = answer.dump();
    return text.c_str();
}

// Whether the canvas shows what a whole frame would: the picture on it now (built up by frames drawn in part
// over the kept canvas) against the same moment drawn whole, as JSON text {"pixels", "differ", "largest"}:
// the pixels compared, how many differ by more than a rounding step in some channel, and the largest
// difference. The canvas keeps the whole frame afterwards.
EMSCRIPTEN_KEEPALIVE const char* zb_page_check_picture() {
    nlohmann::ordered_json answer;
    Bitmap kept, whole;
    if (game != nullptr && game->built && game->platform->GetRenderer()->ReadScreen(kept) &&
        game->host->Screenshot(whole) && kept.width == whole.width && kept.height == whole.height) {
        int differ = 0, largest = 0;
        int left = kept.width, top = kept.height, right = -1, bottom = -1;  // round the pixels that differ
        for (size_t i = 0; i < kept.pixels.size(); i += 4) {
            int most = 0;
            for (size_t c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(static_cast<int>(kept.pixels[i + c]) - whole.pixels[i + c]));
            }
            largest = std::max(largest, most);
            if (most > 1) {
                ++differ;
                const int x = static_cast<int>(i / 4) % kept.width, y = static_cast<int>(i / 4) / kept.width;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        answer["pixels"] = kept.pixels.size() / 4;
        answer["differ"] = differ;
        answer["largest"] = largest;
        if (differ > 0) {
            answer["where"] = {left, top, right - left + 1, bottom - top + 1};
        }
    } else {
        answer["pixels"] = 0;
    }
    static std::string text;
    text = answer.dump();
    return text.c_str();
}

// A stored preference as the driver's `pref` prints it: the number, the string, or "<absent>".
EMSCRIPTEN_KEEPALIVE const char* zb_page_pref(const char* key) {
    static std::string text;
    text = Prefs::Describe(key);
    return text.c_str();
}

} // extern "C"

int WebApp::Run(const std::vector<std::string>& arguments) {
    Log::SetEcho(true);
    game = new WebGame();
    std::string error;
    // The bot can be sent as far as the deck table goes.
    const Options::GameSize size{DeckTypesCount, DeckTypesCount * Progress::LevelsOfADeck};
    if (!Options::Parse(arguments, size, game->options, error)) {
        std::fprintf(stderr, "zumbledoo: %s\n", error.c_str());
        return 2;
    }
    game->options.dataDir = WebPlatform::DataMount;
    const std::string resources = "Resources";
    game->platform = std::make_unique<WebPlatform>(game->options, resources);
    if (!game->platform->FoldersReady()) {
        Log::Error("the browser gives no place for the game's data; playing without saving");
    }
    if (!game->platform->Open()) {
        return 1;
    }
    Platform::Set(game->platform.get());
    Resources::SetRoot(resources);
    // The decks' pictures come after the first screens, in packages the page fetches in the background;
    // one shown before its package is in asks for it at once.
    ComingPictures::ReadList(resources + "/ComingPictures.json");
    ComingPictures::SetFetcher([](const std::string& package) {
        MAIN_THREAD_EM_ASM({ Module.zbPage.wantPictures(UTF8ToString($0)); }, package.c_str());
    });
    Prefs::Open(game->platform->DataFolder());

    game->tree = std::make_unique<SceneTree>();
    game->host = std::make_unique<EngineHost>(*game->tree, EngineHost::Drawing::EveryFrame);
    if (EM_ASM_INT({ return Module.zbPage.storageFailed() ? 1 : 0; }) != 0) {
        Log::Warning("the browser keeps no data for the game: this visit's progress will not be kept");
    }

    WebPlatform::Loop loop;
    loop.Touch = [](const TouchEvent& touch) { game->host->PushTouch(touch); };
    loop.Key = [](const KeyPress& key) { game->host->PushKey(key); };
    loop.Frame = [](double deltaTime) { RunFrame(deltaTime); };
    loop.Draw = [] { return game->built && game->host->DrewLastFrame(); };
    loop.Invalidate = [] { game->host->Scene().Invalidate(); };
    // Escape and the browser's back are the game's one Back: a popup closes, else the screen goes back.
    loop.Back = [] { game->host->Input().PressBack(); };
    loop.Published = [] { Publish(); };
    loop.Demand = &game->tree->Demand();
    game->platform->Start(loop);
    return 0;
}
