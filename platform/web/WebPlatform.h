#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/common/DesktopPlatform.h"
#include "platform/common/SdlTouch.h"
#include "platform/common/TouchEvent.h"

union SDL_Event;
struct SDL_Window;

namespace zb {

class AudioDevice;
class SdlRenderer;

// The browser backend: the page's canvas through SDL (WebGL, software as fallback), sound through SDL_mixer
// (the browser lets it start at the first touch), touches as touches, Escape and the browser's back as the
// game's Back, links in a new tab, sharing through the page (platform/web/page/pre.js).
//
// The browser owns the loop: Start hands one frame at a time to the page's animation frames and returns.
// A frame that changes nothing draws nothing; after a second of such frames with no input the page is asked
// for frames only a few times a second, so a page left alone does not keep a phone busy, and a touch, a key
// or a drawn frame brings the full rate back at once.
class WebPlatform : public DesktopPlatform {
public:
    struct Loop {
        std::function<void(const TouchEvent&)> Touch;
        std::function<void(double deltaTime)> Frame;  // runs one frame of the scene
        std::function<bool()> Draw;                   // draws it; false when nothing changed
        std::function<void()> Invalidate;             // the canvas needs a full redraw
        std::function<void()> Back;                   // the game's Back (Escape, the browser's back)
        std::function<void()> Published;              // after each frame: tell the page what it shows
    };

    // Where the page keeps the game's data (a browser database mounted there before main).
    static constexpr const char* DataMount = "/data";

    WebPlatform(const Options& options, const std::string& resourcesFolder);
    ~WebPlatform() override;

    // Opens the canvas, the renderer and the sound device; false when the browser gives no canvas.
    bool Open();
    // Hands the loop to the browser and returns; the loop must outlive the page.
    void Start(const Loop& loop);
    // Runs one frame now (the browser calls this through Start).
    void Tick();

    Renderer* GetRenderer() override;
    AudioDevice* GetAudioDevice() override;
    Notifications* GetNotifications() override;
    void KeepScreenAwake(bool awake) override;
    // The browser's reduced-motion wish (the system's accessibility setting), asked at each use.
    bool PrefersReducedMotion() override;
    bool OpenURL(const std::string& url) override;
    void ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                   const std::string& text) override;

    int64_t FramesRun() const { return frames; }
    int64_t TouchesDown() const { return touchesDown; }

protected:
    std::string DeviceLanguage() override;

private:
    void HandleEvent(const SDL_Event& event);
    void SetFastFrames(bool fast);

    SDL_Window* window = nullptr;
    SdlTouch touches;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Notifications> notifications;
    Loop loop;
    double last = 0;
    double quietSince = 0;
    bool fastFrames = true;
    bool firstPresented = false;
    int64_t frames = 0;
    int64_t touchesDown = 0;
};

} // namespace zb
