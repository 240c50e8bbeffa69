#pragma once
#include <functional>

namespace zb {

// Whether the player asked for less motion on screen (the game's calm setting). The game installs the
// question once; the engine asks it at every use, so a change is seen from the next frame on.
//
// While it holds: ambient clips stand still at their first pose (an ambient clip with events plays straight to
// its end, so its events still come), no particles are born or drawn, overshooting eases settle without the
// overshoot, and clips given a calm speed play that much faster.
class ReducedMotion {
public:
    static void SetQuery(std::function<bool()> query) { Query() = std::move(query); }
    static bool IsOn() { return Query() && Query()(); }

private:
    static std::function<bool()>& Query() {
        static std::function<bool()> query;
        return query;
    }
};

} // namespace zb
