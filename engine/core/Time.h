#pragma once
#include <cstdint>

namespace zb {

// Frame time, as the game sees it. Advanced once per frame by the scene tree.
class Time {
public:
    static float deltaTime;   // seconds since the previous frame
    static float time;        // seconds since start-up, at the start of this frame
    static int64_t frameCount;

    // Precise clock behind `time`, used by waits so long sessions do not drift.
    static double PreciseTime();
    static void Advance(double seconds);
    static void Reset();

private:
    static double preciseTime;
};

} // namespace zb
