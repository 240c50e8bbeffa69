#pragma once
#include <optional>

#include "engine/core/Vector2.h"
#include "platform/common/TouchEvent.h"

union SDL_Event;
struct SDL_Window;

namespace zb {

// SDL's mouse and finger events as the game's touches, in pixels of the drawable area: finger numbers from 1,
// 0 for the mouse. A mouse plays like one finger while its left button is held; what a touch screen makes of a
// touch is never also a click. One per window, since it remembers whether the mouse button is down.
class SdlTouch {
public:
    // The touch for a mouse or finger event; nothing for other events, other buttons, a touch screen's mouse
    // copies, a mouse moving with no button held, or a button let go that was never pressed here.
    std::optional<TouchEvent> From(const SDL_Event& event, SDL_Window* window, Vector2 outputSize);

    // `event` is an SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP.
    static TouchEvent FromFinger(const SDL_Event& event, Vector2 outputSize);

private:
    bool mouseDown = false;
};

} // namespace zb
