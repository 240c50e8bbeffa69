/*
 * Decides when the next frame is due and how much time it covers. A loop calls StartFrame, runs
 * the scene, then FinishFrame, which turns the scene's demand into nextDue and the limit on the
 * following step. NoteInput can only bring nextDue forward.
 */
#include "platform/common/FramePacer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace zb {

namespace {

constexpr double infinity = FrameDemand::Never;
// A stall (window dragged, machine asleep, page in the background) counts as one ordinary step.
constexpr double longestOrdinaryStep = 0.1;

} // namespace

// A request of 120 on a 60 Hz display gives 60; zero or less means the display's own rate.
int FramePacer::FrameCap(int requested, int displayRate) {
    int display = displayRate > 0 ? displayRate : 60;
    if (requested <= 0) {
        return display;
    }
    return std::min(requested, display);
}

double FramePacer::NextFrameDelay(FrameDemand::Pace pace, double period, double wakeIn) {
    double delay = infinity;
    switch (pace) {
    case FrameDemand::Pace::Full:
        return period;
    case FrameDemand::Pace::Ambient:
        delay = std::max(period, 1.0 / FrameDemand::AmbientFrameRate);
        break;
    case FrameDemand::Pace::Timed:
    case FrameDemand::Pace::InputOnly:
        break;
    }
    if (wakeIn < infinity) {
        // A wait ending in 5 ms still gets a whole period, so timed waits never exceed the full
        // rate.
        delay = std::min(delay, std::max(period, wakeIn));
    }
    return delay;
}

void FramePacer::NoteInput(double period) { nextDue = std::min(nextDue, lastFrame + period); }

double FramePacer::SecondsUntilNextFrame(double now) const {
    return nextDue == infinity ? infinity : std::max(0.0, nextDue - now);
}

double FramePacer::StartFrame(double now) {
    // The first frame has no predecessor and steps by 0; the lower bound keeps time from running
    // backwards.
    double deltaTime = lastFrame < 0 ? 0.0 : std::clamp(now - lastFrame, 0.0, longestStep);
    lastFrame = now;
    return deltaTime;
}

bool FramePacer::StartFrameInDisplayFrame(double now, double period, double& deltaTime) {
    if (!IsDue(now + period / 2)) {
        return false;
    }
    deltaTime = StartFrame(std::max(now, nextDue));
    return true;
}

void FramePacer::FinishFrame(const FrameDemand* demand, double period, double now) {
    const double start = lastFrame;
    FrameDemand::Pace pace = demand ? demand->NextPace() : FrameDemand::Pace::Full;
    double wakeIn = demand && demand->WakeTime() < infinity ? demand->WakeTime() - Time::PreciseTime() : infinity;
    if (pace == FrameDemand::Pace::Full) {
        // Keep the cadence of full-rate frames steady; a late frame does not make the next ones hurry.
        nextDue = std::max(std::min(nextDue, start) + period, now - period);
    } else {
        nextDue = start + NextFrameDelay(pace, period, wakeIn);
    }
    // A 3 s wait allows a 3.1 s step, enough to finish it; a wake time already past leaves the
    // ordinary 0.1 s.
    longestStep = wakeIn < infinity ? std::max(longestOrdinaryStep, wakeIn + longestOrdinaryStep) : longestOrdinaryStep;
}

} // namespace zb
