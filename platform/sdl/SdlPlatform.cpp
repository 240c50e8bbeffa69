#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/core/Cores.h"
#include "engine/core/Log.h"
#include "platform/common/RecordingAudioDevice.h"
#include "platform/common/SdlAudioDevice.h"
#include "platform/common/SdlKeys.h"
#include "platform/common/SdlRenderer.h"
#include "platform/common/SdlTouch.h"
#include "platform/common/UrlFilter.h"

namespace zb {

SdlPlatform::SdlPlatform(const Options& options, const std::string& resourcesFolder)
    : DesktopPlatform(options, resourcesFolder), options(options), sessionReminder(SessionReminder::ForThisUser()),
      notifications(DataFolder()), share(UserFolders::FromEnvironment()) {
    // The game keeps at most one reminder scheduled; the session follows the latest one. Only the game on the
    // user's own data folder speaks for the child: a game given another folder (--data-dir: a try-out, a tool,
    // a benchmark) leaves the session's reminder as it is and shows its own only while it runs.
    if (options.dataDir.empty()) {
        notifications.OnScheduleChanged = [this](const std::vector<DesktopNotifications::Entry>& entries) {
            return sessionReminder.Follow(entries.empty() ? nullptr : &entries.back().Notification);
        };
    }
}

SdlPlatform::~SdlPlatform() {
    notifications.FlushScheduleChange();
    notifications.WaitForShown();
    audio.reset();
    renderer.reset();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlPlatform::CloseForExit() {
    notifications.FlushScheduleChange();
    notifications.WaitForShown();
    if (audio) {
        audio->PauseAll(true);
    }
    if (window != nullptr) {
        SDL_HideWindow(window);
    }
}

void SdlPlatform::LimitSoftwareGlThreads(int cores) {
#ifdef __linux__
    if (cores > SoftwareGlThreads) {
        setenv("LP_NUM_THREADS", std::to_string(SoftwareGlThreads).c_str(), 0);  // 0: a number set is kept
    }
#else
    (void)cores;
#endif
}

bool SdlPlatform::Open() {
    openedAt = SDL_GetPerformanceCounter();
    LimitSoftwareGlThreads(static_cast<int>(Cores::Usable()));  // the cores Mesa counts; before any GL context
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "zumbledoo: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as touches; the mouse events SDL makes from them are ignored below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow("Zumbledoo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                              options.windowHeight, flags);
    if (window == nullptr) {
        std::fprintf(stderr, "zumbledoo: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    // SDL's software renderer draws into the window's surface; SDL would then hand that surface to a GL
    // texture each frame, whole, which without a graphics card means drawing every pixel a second time on the
    // processor. X's shared memory takes it as it is, and only the rectangles that changed. (Other video
    // drivers may have no surface of their own: they keep SDL's way.)
    const char* video = SDL_GetCurrentVideoDriver();
    if (video != nullptr && std::string(video) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Renderer* handle = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (handle == nullptr) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        handle = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (handle == nullptr) {
        std::fprintf(stderr, "zumbledoo: cannot draw into the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(handle, &info) == 0;
    const bool software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer draws into the window's surface (X, R, G, B from the top byte down on X11): its
    // pictures are kept in that order, so the game draws a turned picture into it itself (QuadBlend, sampled
    // nearest as SDL's triangles sample, which test every option at every pixel: at rest on the title most of
    // the window's cost). A picture drawn upright at another size stays with SDL, which filters it here
    // (ScaledBlend samples nearest, as SDL does on the headless surface).
    const uint32_t order = software ? uint32_t{SDL_PIXELFORMAT_ARGB8888} : SdlRenderer::RgbaBytes;
    renderer = std::make_unique<SdlRenderer>(handle, order);
    SetPictureOrder(renderer->PictureOrder());
    if (software) {
        renderer->SetOwnDrawing(true);
        renderer->SetOwnBlends(false);
    }
    renderer->AllowKeptScreen();
    if (known) {
        Log::Info(std::string("renderer: ") + info.name);
    }
    auto mixer = std::make_unique<SdlAudioDevice>();
    if (mixer->IsOpen()) {
        audio = std::move(mixer);
    } else {
        // No sound card: play silently, but with the clips' real lengths, so the game's pacing is kept.
        Log::Warning("sound: playing silently");
        audio = std::make_unique<RecordingAudioDevice>();
    }
    return true;
}

Renderer* SdlPlatform::GetRenderer() { return renderer.get(); }
AudioDevice* SdlPlatform::GetAudioDevice() { return audio.get(); }

void SdlPlatform::KeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (!UrlFilter::IsAllowed(url)) {
        Log::Warning("link refused: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlPlatform::ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                            const std::string& text) {
    // The desktop has no share sheet: the picture goes into the user's Pictures folder and opens there, so it
    // can be passed on by hand.
    Log::Info("share: " + filePath + " | " + subject + " | " + title + " | " + text);
    std::string copy = share.Share(filePath);
    std::fprintf(stderr, "zumbledoo: the picture to share is %s\n", (copy.empty() ? filePath : copy).c_str());
}

std::string SdlPlatform::DeviceLanguage() { return PreferredLanguage(); }

int SdlPlatform::DisplayRate() const {
    SDL_DisplayMode mode;
    int index = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(0, index), &mode) == 0) {
        return mode.refresh_rate;
    }
    return 0;
}

bool SdlPlatform::HandleEvent(const SDL_Event& event, const Loop& loop) {
    auto touch = [&](int finger, TouchEvent::Phase phase, Vector2 at) {
        if (loop.Touch) {
            loop.Touch(TouchEvent{finger, phase, at});
        }
    };
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
        if (std::optional<KeyPress> key = SdlKeys::From(event); key && loop.Key) {
            loop.Key(*key);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
            if (loop.Invalidate) {
                loop.Invalidate();
            }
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
    return true;
}

namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

double SdlPlatform::SecondsUntilNextFrame() const { return pacer.SecondsUntilNextFrame(Now()); }

bool SdlPlatform::Step(const Loop& loop) {
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!HandleEvent(event, loop)) {
            return false;
        }
        input = true;
    }
    const double period = 1.0 / FramePacer::FrameCap(TargetFrameRate(), DisplayRate());
    if (input) {
        pacer.NoteInput(period);
    }
    double start = Now();
    if (!pacer.IsDue(start)) {
        return true;
    }
    loop.Frame(pacer.StartFrame(start));
    notifications.Poll();
    ++framesRun;
    if (loop.Draw && loop.Draw()) {
        renderer->Present();
        if (firstPresentSeconds < 0) {
            firstPresentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - openedAt) /
                                  static_cast<double>(SDL_GetPerformanceFrequency());
        }
    }
    pacer.FinishFrame(loop.Demand, period, Now());
    return true;
}

int64_t SdlPlatform::Run(const Loop& loop) {
    const int64_t first = framesRun;
    auto ran = [&] { return framesRun - first; };
    pacer.DueNow();  // the first pass runs a frame at once
    while ((loop.MaxFrames < 0 || ran() < loop.MaxFrames) && (!loop.KeepRunning || loop.KeepRunning())) {
        if (!Step(loop)) {
            break;
        }
        if (loop.MaxFrames >= 0 && ran() >= loop.MaxFrames) {
            break;  // the last frame asked for is presented: no waiting for one that will not come
        }
        // Sleep until the next frame is due; input wakes the loop early. Waking now and then costs nothing
        // and lets KeepRunning be asked.
        double remaining = SecondsUntilNextFrame();
        if (remaining > 0.0005) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp(remaining * 1000, 1.0, 500.0)));
        }
    }
    return ran();
}

} // namespace zb
