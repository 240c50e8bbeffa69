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
#include "platform/sdl/DesktopNotifications.h"
#include "platform/sdl/DesktopShare.h"
#include "platform/sdl/SessionReminder.h"

struct SDL_Window;
union SDL_Event;

namespace zb {

class AudioDevice;
class SdlRenderer;

// The real desktop backend: a resizable SDL window (accelerated renderer, software as fallback, vsync), sound
// through SDL_mixer, mouse, touch and key input, links through the system's handlers.
//
// Frame pacing (FramePacer, shared with the web page's loop): the game asks for a frame rate (a phone game
// asks 300); real frames are capped at the display's refresh rate (60 when unknown) so a desktop never burns a
// core. After each frame the scene says when it needs the next one (FrameDemand): at that rate while something
// moves because of the child, at the ambient rate (15) while only idle loops move, at the time of the next
// timed wait, or only when input comes. The loop sleeps in SDL_WaitEventTimeout until then; any event wakes it
// and runs a frame at once. When a frame changes nothing on screen nothing is drawn or presented.
//
// One pass of the loop is Step(): it runs a frame only when one is due or input arrived.
class SdlPlatform : public DesktopPlatform {
public:
    struct Loop {
        std::function<void(const TouchEvent&)> Touch;
        std::function<void(const KeyPress&)> Key;     // a key the game answers (SdlKeys)
        std::function<void(double deltaTime)> Frame;  // runs one frame of the scene
        std::function<bool()> Draw;                   // draws it; false when nothing changed
        std::function<void()> Invalidate;             // the window needs a full redraw
        int64_t MaxFrames = -1;                       // stop after this many frames (-1: until closed)
        std::function<bool()> KeepRunning;            // when set, the loop stops once it says false
        FrameDemand* Demand = nullptr;                // what the scene asks of the next frame (null: full rate)
    };

    SdlPlatform(const Options& options, const std::string& resourcesFolder);
    ~SdlPlatform() override;

    // Opens the window, the renderer and the sound device; false (with a message on stderr) when no window
    // can be had.
    bool Open();
    // Mesa's software rasterizer (llvmpipe: a GL window on a computer with no graphics card) keeps a thread a
    // core and wakes every one of them for each frame: at rest, a few small rectangles 15 times a second, the
    // waking and the handing out of the window's tiles cost more than the drawing (a 13-core machine spends
    // about a sixth of the title's share on it). Unless the user chose a number (LP_NUM_THREADS set), Open
    // gives it at most SoftwareGlThreads on a computer of more cores: with them the busiest board at
    // 1920 x 1080 and the first frame take as long as with one a core. Drivers of graphics cards never read it.
    static constexpr int SoftwareGlThreads = 4;
    // `cores`: those the game may run on.
    static void LimitSoftwareGlThreads(int cores);
    // Runs frames until the window is closed (or MaxFrames); returns the number of frames run.
    int64_t Run(const Loop& loop);
    // One pass: handles the pending input, then runs, draws and presents a frame when one is due or input
    // arrived. False once the window is to close.
    bool Step(const Loop& loop);
    // Seconds until the scene needs its next frame, input aside (0: now; infinity: only input needs one).
    double SecondsUntilNextFrame() const;
    // Frames run by Step so far.
    int64_t FramesRun() const { return framesRun; }
    // For a process about to end without taking anything down: writes what is still pending (the reminder
    // schedule), silences the sound at once and hides the window.
    void CloseForExit();
    // Seconds from Open to the first Present (for benchmarks); negative before it.
    double FirstPresentSeconds() const { return firstPresentSeconds; }

    Renderer* GetRenderer() override;
    AudioDevice* GetAudioDevice() override;
    Notifications* GetNotifications() override { return &notifications; }
    void KeepScreenAwake(bool awake) override;
    bool OpenURL(const std::string& url) override;
    void ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                   const std::string& text) override;

protected:
    std::string DeviceLanguage() override;

private:
    // Handles one event; false when the window is to close.
    bool HandleEvent(const SDL_Event& event, const Loop& loop);
    int DisplayRate() const;

    Options options;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<AudioDevice> audio;
    SessionReminder sessionReminder;  // before the notifications, which tell it of their schedule
    DesktopNotifications notifications;
    DesktopShare share;
    bool videoStarted = false;
    SdlTouch touches;
    uint64_t openedAt = 0;
    double firstPresentSeconds = -1;
    FramePacer pacer;
    int64_t framesRun = 0;
};

} // namespace zb
