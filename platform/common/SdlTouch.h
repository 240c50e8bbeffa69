#pragma once
#include "engine/core/Vector2.h"
#include "platform/common/TouchEvent.h"

union SDL_Event;

namespace zb {

// A finger event from SDL as the game's touch, in pixels of the drawable area: finger numbers from 1 (0 is
// the mouse).
class SdlTouch {
public:
    // `event` is an SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP.
    static TouchEvent FromFinger(const SDL_Event& event, Vector2 outputSize);
};

} // namespace zb
