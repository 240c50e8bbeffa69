/*
 * Feeds hand-built SDL events to zb::SdlKeys::From and checks which ones turn into a KeyPress. The
 * helper fills in a key-down event, a table pairs key codes and modifiers with the expected key
 * and shift flag, and a second test collects the events that must give an empty optional. Nothing
 * is carried from one event to the next, so no window or SDL_Init is needed.
 */
#include <gtest/gtest.h>

#include <optional>

#include <SDL.h>

#include "platform/common/SdlKeys.h"

namespace {

using zb::KeyPress;

// The event is zeroed first, so fields a test does not set hold no stray values.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

} // namespace

TEST(SdlKeys, TheKeysTheGameAnswers) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        KeyPress::Key key;
        bool shift;
    };
    // Either Shift key counts for Tab, even with Num Lock in the same mask, while Down with Shift
    // held still reports shift as false. Keypad Enter and the Back key share the results of Enter
    // and Escape.
    for (Case c : {Case{SDLK_TAB, KMOD_NONE, KeyPress::Key::Tab, false},
                   Case{SDLK_TAB, KMOD_LSHIFT, KeyPress::Key::Tab, true},
                   Case{SDLK_TAB, KMOD_RSHIFT | KMOD_NUM, KeyPress::Key::Tab, true},
                   Case{SDLK_RETURN, KMOD_NONE, KeyPress::Key::Enter, false},
                   Case{SDLK_KP_ENTER, KMOD_NUM, KeyPress::Key::Enter, false},
                   Case{SDLK_SPACE, KMOD_NONE, KeyPress::Key::Space, false},
                   Case{SDLK_ESCAPE, KMOD_NONE, KeyPress::Key::Escape, false},
                   Case{SDLK_AC_BACK, KMOD_NONE, KeyPress::Key::Escape, false},
                   Case{SDLK_LEFT, KMOD_NONE, KeyPress::Key::Left, false},
                   Case{SDLK_RIGHT, KMOD_NONE, KeyPress::Key::Right, false},
                   Case{SDLK_UP, KMOD_NONE, KeyPress::Key::Up, false},
                   Case{SDLK_DOWN, KMOD_LSHIFT, KeyPress::Key::Down, false}}) {
        std::optional<KeyPress> key = zb::SdlKeys::From(KeyDown(c.sym, c.mod));
        ASSERT_TRUE(key.has_value()) << c.sym;
        EXPECT_EQ(key->key, c.key) << c.sym;
        EXPECT_EQ(key->shift, c.shift) << c.sym;
    }
}

TEST(SdlKeys, RepeatsReleasesAndOtherKeysAreNothing) {
    EXPECT_FALSE(zb::SdlKeys::From(KeyDown(SDLK_RETURN, KMOD_NONE, 1)).has_value()) << "a held Enter taps once";
    EXPECT_FALSE(zb::SdlKeys::From(KeyDown(SDLK_TAB, KMOD_NONE, 1)).has_value());
    // This starts as an accepted Enter press and changes only the type, so the type alone must
    // cause the refusal.
    SDL_Event up = KeyDown(SDLK_RETURN);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(zb::SdlKeys::From(up).has_value());
    for (SDL_Keycode other : {SDLK_a, SDLK_F1, SDLK_BACKSPACE, SDLK_LSHIFT}) {
        EXPECT_FALSE(zb::SdlKeys::From(KeyDown(other)).has_value()) << other;
    }
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_FALSE(zb::SdlKeys::From(mouse).has_value());
}
