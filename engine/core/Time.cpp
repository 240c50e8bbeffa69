/*
 * Keeps one clock for the whole program: seconds are summed as a double and the float time is
 * copied from that sum each frame.
 */
#include "engine/core/Time.h"

namespace zb {

float Time::deltaTime = 0.0f;
float Time::time = 0.0f;
int64_t Time::frameCount = 0;
double Time::preciseTime = 0.0;

double Time::PreciseTime() { return preciseTime; }

void Time::Advance(double seconds) {
    preciseTime += seconds;
    deltaTime = static_cast<float>(seconds);
    time = static_cast<float>(preciseTime);
    ++frameCount;
}

void Time::Reset() {
    preciseTime = 0.0;
    deltaTime = 0.0f;
    time = 0.0f;
    frameCount = 0;
}

} // namespace zb
