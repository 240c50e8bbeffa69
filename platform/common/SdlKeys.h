#pragma once
#include <optional>

#include "engine/ui/KeyPress.h"

union SDL_Event;

namespace zb {

// SDL's key presses as the keys the game answers (KeyPress): Tab (with Shift: backwards), the arrows, Enter
// (the keypad's too), Space, Escape, and a phone's back key (SDL's AC Back) as Escape. Held keys repeating,
// key releases and every other key are nothing, so a child leaning on the keyboard does not run through the
// screen.
class SdlKeys {
public:
    static std::optional<KeyPress> From(const SDL_Event& event);
};

} // namespace zb
