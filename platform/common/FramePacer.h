#pragma once
#include "engine/core/FrameDemand.h"

namespace zb {

// When the frame loop of a window or of the page runs its next frame, on the loop's clock (seconds).
//
// After each frame the scene says how it needs the next one (FrameDemand): at the full rate while something
// moves because of the child, at the ambient rate while only idle loops move, at the time of its next timed
// wait, or only when input comes. Input is answered at once, never faster than the full rate. The full rate is
// the game's requested rate capped at the display's.
//
// The desktop loop sleeps until SecondsUntilNextFrame(); the page's loop (called back by the browser) stops
// asking the browser for frames while none is due.
class FramePacer {
public:
    // Input came: the next frame is due at once, though not sooner than one full-rate period after the last.
    void NoteInput(double period);
    // Whether a frame is due at `now`.
    bool IsDue(double now) const { return now >= nextDue; }
    // A frame starts at `now`; returns its deltaTime. A stall counts as one ordinary step, not a leap; a frame
    // that a timed wait asked for gets the whole wait, so the wait ends.
    double StartFrame(double now);
    // For a loop called once a display frame (the page's: the browser calls at its display's rate, `period`):
    // whether a frame runs in the call at `now`, the one nearest its due time (a frame due before the next
    // call's middle runs in this one). A frame run ahead of its time is the frame of that time: its step
    // reaches it, so a timed wait ends in it (not a display frame later in one more), and ambient frames
    // keep their cadence instead of creeping ahead by up to half a display frame each. `deltaTime` is the
    // frame's step when it runs.
    bool StartFrameInDisplayFrame(double now, double period, double& deltaTime);
    // The frame has run (`now` is after it): when the next one is due, from what the scene asked (no demand:
    // the full rate). `period` is one frame at the full rate.
    void FinishFrame(const FrameDemand* demand, double period, double now);
    // Seconds from `now` until the next frame is due (0: now; FrameDemand::Never: only input needs one).
    double SecondsUntilNextFrame(double now) const;
    // The next frame is due at once (a loop starting, a page shown again).
    void DueNow() { nextDue = 0; }

    // The next frame's due time, in seconds from the last frame's start, for what the scene asked (`wakeIn` is
    // the scene time until its next timed wait, FrameDemand::Never for none).
    static double NextFrameDelay(FrameDemand::Pace pace, double period, double wakeIn);
    // The cap on real frames for a requested rate and a display rate (0 when unknown).
    static int FrameCap(int requested, int displayRate);

private:
    double lastFrame = -1;  // the last frame's start
    double nextDue = 0;
    double longestStep = 0.1;  // the longest deltaTime the next frame may get
};

} // namespace zb
