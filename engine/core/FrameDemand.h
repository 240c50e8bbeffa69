#pragma once
#include <limits>

namespace zb {

// What a running scene needs of the frame loop, gathered while a frame runs: the loop of a window sleeps
// until the next frame is needed, so a screen where nothing moves costs nothing.
//
// Whatever moves because of the child (a clip playing, a particle flying, a panel sliding into place, a
// sequence waiting for the next frame) asks for the display's full rate. Ambient motion (idle loops: bobbing,
// rocking, breathing, pulsing, sparkles) asks for the ambient rate only, and pauses entirely once nobody has
// touched the screen or heard a spoken line for AmbientPauseAfter seconds; the next touch or line resumes it
// where it stopped. A timed wait asks for a frame at its time. With none of these the loop waits for input.
//
// Times are the scene's (Time::PreciseTime), so the pause happens at the same simulated moment headless.
class FrameDemand {
public:
    enum class Pace { Full, Ambient, Timed, InputOnly };

    // Idle loops move slowly (a card bobs 22 units in 1.6 s): 15 frames a second still look smooth, and each
    // frame costs a phone's processor as much as a touch's.
    static constexpr int AmbientFrameRate = 15;
    static constexpr double AmbientPauseAfter = 120.0;
    static constexpr double Never = std::numeric_limits<double>::infinity();

    // The scene tree starts each frame afresh.
    void BeginFrame(double now);

    // Asked for by what runs in the frame.
    void Full() { full = true; }
    void Ambient() { ambient = true; }
    void WakeAt(double time);
    // A touch or a spoken line: ambient motion goes on (or resumes).
    void NoteActivity(double now);

    // Whether ambient motion is paused now (checked by what moves ambiently; nothing asks for it then).
    bool AmbientPaused() const { return ambientPaused; }

    // After the frame: how the next one is needed, and for Timed the scene time it is needed at.
    Pace NextPace() const;
    double WakeTime() const { return wakeAt; }

private:
    bool full = false;
    bool ambient = false;
    double wakeAt = Never;
    double lastActivity = 0.0;
    bool ambientPaused = false;
    bool started = false;
};

} // namespace zb
