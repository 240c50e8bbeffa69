#include <gtest/gtest.h>

#include <optional>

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

namespace {

SDL_Event Mouse(Uint32 type, Uint8 button, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = 3;
        event.motion.y = 4;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = 3;
        event.button.y = 4;
    }
    return event;
}

} // namespace

// The mouse plays like one finger (number 0) only while its left button is held, and a touch screen's copies of
// its touches as mouse events are never touches of their own.
TEST(SdlTouch, TheLeftMouseButtonPlaysLikeOneFingerAndTouchScreenCopiesAreIgnored) {
    using Phase = zb::TouchEvent::Phase;
    struct Step {
        SDL_Event event;
        std::optional<Phase> phase;
    };
    const Step steps[] = {
        {Mouse(SDL_MOUSEMOTION, 0), std::nullopt},                          // moving, no button held
        {Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), std::nullopt},          // let go, never pressed here
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), std::nullopt},       // another button
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), std::nullopt},  // a touch's copy
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Phase::Down},
        {Mouse(SDL_MOUSEMOTION, 0), Phase::Move},
        {Mouse(SDL_MOUSEMOTION, 0, SDL_TOUCH_MOUSEID), std::nullopt},
        {Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Phase::Up},
        {Mouse(SDL_MOUSEMOTION, 0), std::nullopt},                          // the button is up again
    };
    zb::SdlTouch touches;
    int index = 0;
    for (const Step& step : steps) {
        std::optional<zb::TouchEvent> touch = touches.From(step.event, nullptr, {1, 1});
        ASSERT_EQ(touch.has_value(), step.phase.has_value()) << "step " << index;
        if (touch) {
            EXPECT_EQ(touch->phase, *step.phase) << "step " << index;
            EXPECT_EQ(touch->finger, 0) << "step " << index;
        }
        ++index;
    }
    // Fingers go through the same door.
    std::optional<zb::TouchEvent> finger = touches.From(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), nullptr, {100, 100});
    ASSERT_TRUE(finger.has_value());
    EXPECT_EQ(finger->finger, 3);
    EXPECT_FLOAT_EQ(finger->position.x, 50);
}
