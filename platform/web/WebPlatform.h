#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FrameDemand.h"
#include "engine/ui/KeyPress.h"
#include "platform/common/DesktopPlatform.h"
#include "platform/common/FramePacer.h"
#include "platform/common/SdlTouch.h"
#include "platform/common/TouchEvent.h"

union SDL_Event;
struct SDL_Window;

namespace zb {

class AudioDevice;
class SdlRenderer;

// The browser backend: the page's canvas through SDL (WebGL, software as fallback), sound through SDL_mixer
// (the browser lets it start at the first touch), touches as touches, keys as keys (a keyboard's focus ring),
// Escape and the browser's back as the game's Back, links in a new tab, sharing through the page (platform/web/page/pre.js).
//
// The browser owns the loop: Start hands frames to the page's animation frames and returns. Frames come as
// the scene asks for them, on the desktop's pacing (FramePacer): at the display's rate while something moves
// because of the child, at the ambient rate for idle loops, at the time of a timed wait, and otherwise only
// when input comes. While no frame is due soon the page asks the browser for none at all (a timer wakes it
// for a timed wait; any input, the browser's back, voices arriving or the page shown again wake it at once),
// so a page left alone does not keep a phone busy. A frame that changes nothing draws nothing.
class WebPlatform : public DesktopPlatform {
public:
    // The page runs on one thread: its pictures decode where they are drawn.
    bool DecodesOnThreads() const override { return false; }
    struct Loop {
        std::function<void(const TouchEvent&)> Touch;
        std::function<void(const KeyPress&)> Key;     // Tab, the arrows, Enter, Space (SdlKeys); Escape is Back
        std::function<void(double deltaTime)> Frame;  // runs one frame of the scene
        std::function<bool()> Draw;                   // draws it; false when nothing changed
        std::function<void()> Invalidate;             // the canvas needs a full redraw
        std::function<void()> Back;                   // the game's Back (Escape, the browser's back)
        std::function<void()> Published;              // after each frame: tell the page what it shows
        FrameDemand* Demand = nullptr;                // what the scene asks of the next frame (null: full rate)
    };

    // Where the page keeps the game's data (a browser database mounted there before main).
    static constexpr const char* DataMount = "/data";

    WebPlatform(const Options& options, const std::string& resourcesFolder);
    ~WebPlatform() override;

    // Opens the canvas, the renderer and the sound device; false when the browser gives no canvas.
    bool Open();
    // Hands the loop to the browser and returns; the loop must outlive the page.
    void Start(const Loop& loop);
    // One pass of the loop (the browser calls this through Start): the pending input, then a frame when one
    // is due; then asks the browser for the next pass when the next frame is due.
    void Tick();
    // Runs a frame at the next display frame, whatever the scene asked (input, or news from the page).
    void Wake();
    // The browser's display frames come again (a sleeping loop's passes resume); the pacer decides on frames.
    void Resume();
    // The page is hidden (no frames, no sound) or shown again.
    void SetHidden(bool hidden);

    Renderer* GetRenderer() override;
    AudioDevice* GetAudioDevice() override;
    Notifications* GetNotifications() override;
    void KeepScreenAwake(bool awake) override;
    // The browser's reduced-motion wish (the system's accessibility setting), asked at each use (the page keeps
    // the browser's live answer to the question, which follows the setting).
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
    // The sound device (the mixer, and the page's melody); true even without one (the game plays silent).
    bool OpenAudio();
    // Keeps the browser's frames coming while a frame is due within two display frames (`period` each);
    // otherwise stops them until the next frame's time or input.
    void ScheduleNextPass(double period);
    // No browser frames for `seconds` (or until input) and the page told the loop rests: `waiting`, or
    // `still` for FrameDemand::Never.
    void Sleep(double seconds);
    // No browser frames for `seconds` (or until input), between frames that come a few display frames apart;
    // the page still sees the loop running frames.
    void Nap(double seconds);
    void ClearTimer();

    SDL_Window* window = nullptr;
    SdlTouch touches;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Notifications> notifications;
    Loop loop;
    FramePacer pacer;
    bool passesScheduled = false;  // the browser calls Tick at each display frame
    bool hidden = false;
    bool woken = false;            // the next pass runs a frame
    long timer = 0;                // the browser's timeout that ends a sleep, 0 for none
    bool firstPresented = false;
    int64_t frames = 0;
    int64_t touchesDown = 0;
};

} // namespace zb
