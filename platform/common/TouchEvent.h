#pragma once
#include "engine/core/Vector2.h"

namespace zb {

// A touch or mouse press as the backends report it, in pixels of the window's drawable area.
struct TouchEvent {
    enum class Phase { Down, Move, Up, Cancel };
    int finger = 0;  // 0 for the mouse
    Phase phase = Phase::Down;
    Vector2 position;
};

} // namespace zb
