#include "platform/web/WebPlatform.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "platform/common/SdlAudioDevice.h"
#include "platform/common/SdlKeys.h"
#include "platform/common/SdlRenderer.h"
#include "platform/common/SdlTouch.h"
#include "platform/common/UrlFilter.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebNotifications.h"

namespace zb {

namespace {

WebPlatform* running = nullptr;  // the page's one game, for the browser's callbacks
bool backAsked = false;

// A frame due within this time keeps the browser's display frames coming; a later one sleeps until its time.
constexpr double LongestAwakeWait = 0.1;
// How far ahead of an ambient frame, in display frames, a nap's timer brings the browser's frames back: less
// than the half display frame within which a call runs the frame due next.
constexpr double WokenAhead = 0.4;

double Now() { return emscripten_get_now() / 1000.0; }

void RunPass(void* platform) { static_cast<WebPlatform*>(platform)->Tick(); }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* platform) {
    static_cast<WebPlatform*>(platform)->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

// Every event SDL takes in (a touch, a key, the canvas resized) brings a sleeping loop's passes back at once;
// the pass then finds it. (Not the marker SDL queues itself at the end of each poll.)
int OnEvent(void* platform, SDL_Event* event) {
    if (event->type != SDL_POLLSENTINEL) {
        static_cast<WebPlatform*>(platform)->Resume();
    }
    return 0;
}

// A timed frame's time: the passes come back, and the pacer runs the frame when it is due.
void OnTimer(void* platform) { static_cast<WebPlatform*>(platform)->Resume(); }

} // namespace

WebPlatform::WebPlatform(const Options& options, const std::string& resourcesFolder)
    : DesktopPlatform(options, resourcesFolder), notifications(std::make_unique<WebNotifications>()) {}

WebPlatform::~WebPlatform() {
    if (running == this) {
        running = nullptr;
    }
    audio.reset();
    renderer.reset();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
}

bool WebPlatform::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "zumbledoo: no canvas: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A touch is a touch: SDL makes no mouse events of it, and the page stops the browser's own (pre.js).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    window = SDL_CreateWindow("Zumbledoo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              std::max(320, static_cast<int>(cssWidth)), std::max(180, static_cast<int>(cssHeight)),
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "zumbledoo: no canvas: %s\n", SDL_GetError());
        return false;
    }
    // A browser without a graphics chip draws WebGL with the processor (pre.js asked before anything was made):
    // there the game draws in software into a picture of its own, and the page shows the canvas the
    // rectangles of it that changed (Module.zbPage.screen). SDL's software renderer is made on the window's
    // surface, which SDL itself would show through a 2D canvas, whole, every frame: the page does instead.
    const bool drawnByCpu = EM_ASM_INT({ return Module.zbPage.state.canvasDrawnByCpu ? 1 : 0; }) != 0;
    SDL_Renderer* handle = nullptr;
    bool shownByPage = false;
    if (drawnByCpu && EM_ASM_INT({ return Module.zbPage.screen.open() ? 1 : 0; }) != 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        handle = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        shownByPage = handle != nullptr;
    }
    if (handle == nullptr) {
        handle = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (handle == nullptr) {
        Log::Warning(std::string("no WebGL (") + SDL_GetError() + "); drawing in software");
        handle = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (handle == nullptr) {
        std::fprintf(stderr, "zumbledoo: cannot draw into the canvas: %s\n", SDL_GetError());
        return false;
    }
    renderer = std::make_unique<SdlRenderer>(handle);
    if (shownByPage) {
        renderer->ShowWindowThrough([](SDL_Surface& surface, const std::vector<SDL_Rect>& changed) {
            EM_ASM({ Module.zbPage.screen.present($0, $1, $2, $3, $4, $5); }, surface.pixels, surface.pitch,
                   surface.w, surface.h, changed.data(), static_cast<int>(changed.size()));
        });
        renderer->AllowKeptScreen();
        renderer->SetOwnDrawing(true);
        // Turned pictures are sampled nearest at pixel centres there: a title card that bobbed less than half a
        // pixel stays where it was drawn, and a frame where no card moved further is neither drawn nor shown
        // (the browser's cost of showing any frame is most of the page's at rest).
        renderer->HoldMovesUnder(0.5f);
        Log::Info("the browser draws the canvas with the processor: the game draws it in software and the page "
                  "shows what changed");
        return OpenAudio();
    }
    // The page asked the browser to keep the WebGL canvas's picture between frames (pre.js); where it did,
    // frames draw only what changed.
    const bool canvasKeeps = EM_ASM_INT({ return Module.zbPage.state.canvasKeepsPicture ? 1 : 0; }) != 0;
    renderer->AllowKeptScreen(canvasKeeps);
    Log::Info(canvasKeeps ? "the canvas keeps its picture: frames draw only what changed"
                          : "the canvas does not keep its picture: every frame is drawn whole");
    // A browser without a graphics chip whose canvas the page could not show itself draws WebGL with the
    // processor, where a picture filtered down to the canvas (a background) costs about twice one drawn at its
    // own size, sampled nearest.
    if (drawnByCpu) {
        renderer->DrawnByCpu();
        Log::Info("the browser draws the canvas with the processor: backgrounds are drawn from copies at the shown size");
    }
    return OpenAudio();
}

bool WebPlatform::OpenAudio() {
    auto mixer = std::make_unique<SdlAudioDevice>();
    if (mixer->IsOpen()) {
        audio = std::make_unique<WebAudioDevice>(std::move(mixer));
    } else {
        Log::Warning("sound: the browser gives no sound device");
    }
    return true;
}

void WebPlatform::Start(const Loop& gameLoop) {
    loop = gameLoop;
    running = this;
    emscripten_set_visibilitychange_callback(this, false, OnVisibility);
    SDL_AddEventWatch(OnEvent, this);
    passesScheduled = true;
    emscripten_set_main_loop_arg(RunPass, this, 0, false);
}

void WebPlatform::Wake() {
    woken = true;
    Resume();
}

void WebPlatform::Resume() {
    ClearTimer();
    if (!passesScheduled && !hidden) {
        passesScheduled = true;
        emscripten_resume_main_loop();
        EM_ASM(Module.zbPage.setLoop('frames'));
    }
}

void WebPlatform::SetHidden(bool nowHidden) {
    hidden = nowHidden;
    if (audio != nullptr) {
        audio->PauseAll(hidden);
    }
    if (hidden) {
        Sleep(FrameDemand::Never);
    } else {
        Wake();
    }
}

void WebPlatform::ClearTimer() {
    if (timer != 0) {
        emscripten_clear_timeout(timer);
        timer = 0;
    }
}

void WebPlatform::Sleep(double seconds) {
    ClearTimer();
    if (passesScheduled) {
        passesScheduled = false;
        emscripten_pause_main_loop();
    }
    if (seconds < FrameDemand::Never && !hidden) {
        timer = emscripten_set_timeout(OnTimer, seconds * 1000.0, this);
        EM_ASM(Module.zbPage.setLoop('waiting'));
    } else {
        EM_ASM(Module.zbPage.setLoop('still'));
    }
}

void WebPlatform::ScheduleNextPass(double period) {
    double wait = pacer.SecondsUntilNextFrame(Now());
    if (wait > LongestAwakeWait) {
        Sleep(wait);
    } else if (wait > 2 * period) {
        // The next frame is some display frames away (an ambient frame): the browser's frames stop meanwhile,
        // since each one costs the browser a pass, and a timer brings them back a little less than half a
        // display frame before it, so the browser's next frame is the one that runs it (one pass, not a pass
        // that runs nothing and then the frame's).
        Nap(wait - WokenAhead * period);
    }
}

void WebPlatform::Nap(double seconds) {
    ClearTimer();
    if (passesScheduled) {
        passesScheduled = false;
        emscripten_pause_main_loop();
    }
    timer = emscripten_set_timeout(OnTimer, seconds * 1000.0, this);
}

void WebPlatform::Tick() {
    bool input = woken;
    woken = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        input = true;
    }
    if (backAsked) {
        backAsked = false;
        input = true;
        if (loop.Back) {
            loop.Back();
        }
    }
    // The page has no display rate to ask; the browser calls at the display's own.
    const double period = 1.0 / FramePacer::FrameCap(TargetFrameRate(), 0);
    if (input) {
        pacer.NoteInput(period);
    }
    // The browser calls once per display frame: the frame nearest its due time runs (as the frame of that time).
    double deltaTime = 0;
    if (pacer.StartFrameInDisplayFrame(Now(), period, deltaTime)) {
        loop.Frame(deltaTime);
        ++frames;
        if (loop.Draw && loop.Draw()) {
            renderer->Present();
            if (!firstPresented) {
                firstPresented = true;
                EM_ASM(Module.zbPage.firstPicture());
            }
        }
        pacer.FinishFrame(loop.Demand, period, Now());
        if (loop.Published) {
            loop.Published();
        }
    }
    ScheduleNextPass(period);
}

void WebPlatform::HandleEvent(const SDL_Event& event) {
    auto touch = [&](int finger, TouchEvent::Phase phase, Vector2 at) {
        if (phase == TouchEvent::Phase::Down) {
            ++touchesDown;
        }
        if (loop.Touch) {
            loop.Touch(TouchEvent{finger, phase, at});
        }
    };
    switch (event.type) {
    case SDL_KEYDOWN:
        if (std::optional<KeyPress> key = SdlKeys::From(event)) {
            if (key->key == KeyPress::Key::Escape) {
                if (loop.Back) {
                    loop.Back();
                }
            } else if (loop.Key) {
                loop.Key(*key);
            }
        }
        break;
    case SDL_WINDOWEVENT:
        if (loop.Invalidate) {
            loop.Invalidate();
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (loop.Invalidate) {
            loop.Invalidate();
        }
        break;
    default:
        if (std::optional<TouchEvent> touched = touches.From(event, window, renderer->OutputSize())) {
            touch(touched->finger, touched->phase, touched->position);
        }
        break;
    }
}

Renderer* WebPlatform::GetRenderer() { return renderer.get(); }
AudioDevice* WebPlatform::GetAudioDevice() { return audio.get(); }
Notifications* WebPlatform::GetNotifications() { return notifications.get(); }

void WebPlatform::KeepScreenAwake(bool awake) {
    MAIN_THREAD_EM_ASM({ Module.zbPage.keepAwake($0 != 0); }, awake ? 1 : 0);
}

bool WebPlatform::PrefersReducedMotion() {
    return MAIN_THREAD_EM_ASM_INT({ return Module.zbPage.prefersReducedMotion() ? 1 : 0; }) != 0;
}

bool WebPlatform::OpenURL(const std::string& url) {
    if (!UrlFilter::IsAllowed(url)) {
        Log::Warning("link refused: " + url);
        return false;
    }
    MAIN_THREAD_EM_ASM({ Module.zbPage.openLink(UTF8ToString($0)); }, url.c_str());
    return true;
}

void WebPlatform::ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                            const std::string& text) {
    Log::Info("share: " + filePath + " | " + subject + " | " + title);
    MAIN_THREAD_EM_ASM({ Module.zbPage.share(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
                       filePath.c_str(), title.c_str(), text.c_str());
}

std::string WebPlatform::DeviceLanguage() { return PreferredLanguage(); }

} // namespace zb

extern "C" {

// The browser's back button (pre.js); the next frame runs the game's Back.
EMSCRIPTEN_KEEPALIVE void zb_page_back() {
    zb::backAsked = true;
    if (zb::running != nullptr) {
        zb::running->Wake();
    }
}

// The browser refused to keep the game's data (storage full, or refused): said once a visit, by the page.
EMSCRIPTEN_KEEPALIVE void zb_page_storage_failed(const char* why) {
    zb::Log::Warning(std::string(why) + "; the game plays on");
}

} // extern "C"
