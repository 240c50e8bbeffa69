/*
 * Turns an SDL key-down event into the game's key, or into nothing, with no state kept between
 * events.
 */
#include "platform/common/SdlKeys.h"

#include <SDL.h>

namespace zb {

std::optional<KeyPress> SdlKeys::From(const SDL_Event& event) {
    // The type is tested first because SDL_Event is a union: its key member has meaning only for
    // keyboard events.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return std::nullopt;
    }
    using Key = KeyPress::Key;
    // KMOD_SHIFT covers both Shift keys; only Tab passes the result on.
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (event.key.keysym.sym) {
    case SDLK_TAB:
        return KeyPress{Key::Tab, shift};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyPress{Key::Enter, false};
    case SDLK_SPACE:
        return KeyPress{Key::Space, false};
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyPress{Key::Escape, false};
    case SDLK_LEFT:
        return KeyPress{Key::Left, false};
    case SDLK_RIGHT:
        return KeyPress{Key::Right, false};
    case SDLK_UP:
        return KeyPress{Key::Up, false};
    case SDLK_DOWN:
        return KeyPress{Key::Down, false};
    default:
        return std::nullopt;
    }
}

} // namespace zb
