/*
 * Decides how soon the next frame is needed. BeginFrame() clears the last frame's requests, and
 * NextPace() ranks those made since: full, then ambient unless paused for lack of activity, then a
 * set wake time, then input only.
 */
#include "engine/core/FrameDemand.h"

#include <algorithm>

namespace zb {

void FrameDemand::BeginFrame(double now) {
    full = false;
    ambient = false;
    wakeAt = Never;
    if (!started) {
        started = true;
        lastActivity = now;  // the scene's start counts as the first touch
    }
    ambientPaused = now - lastActivity >= AmbientPauseAfter;
}

// The earliest request wins: 5 followed by 3 leaves 3, in either order.
void FrameDemand::WakeAt(double time) { wakeAt = std::min(wakeAt, time); }

void FrameDemand::NoteActivity(double now) {
    lastActivity = now;
    ambientPaused = false;
}

FrameDemand::Pace FrameDemand::NextPace() const {
    if (full) {
        return Pace::Full;
    }
    if (ambient && !ambientPaused) {
        return Pace::Ambient;
    }
    return wakeAt < Never ? Pace::Timed : Pace::InputOnly;
}

} // namespace zb
