#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/common/SdlTouch.h"

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

} // namespace

TEST(SdlTouch, FingersBecomeTouchesInDrawablePixelsNumberedFromOne) {
    struct Case {
        Uint32 type;
        SDL_FingerID id;
        zb::TouchEvent::Phase phase;
        int finger;
    };
    for (Case c : {Case{SDL_FINGERDOWN, 0, zb::TouchEvent::Phase::Down, 1},
                   Case{SDL_FINGERMOTION, 3, zb::TouchEvent::Phase::Move, 4},
                   Case{SDL_FINGERUP, 0x40000002, zb::TouchEvent::Phase::Up, 3}}) {
        zb::TouchEvent touch = zb::SdlTouch::FromFinger(Finger(c.type, c.id, 0.5f, 0.25f), {2560, 1080});
        EXPECT_EQ(touch.phase, c.phase) << c.type;
        EXPECT_EQ(touch.finger, c.finger) << c.type;  // never 0, the mouse's number
        EXPECT_FLOAT_EQ(touch.position.x, 1280);
        EXPECT_FLOAT_EQ(touch.position.y, 270);
    }
}
