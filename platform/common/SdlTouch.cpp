/*
 * Turns one SDL event at a time into at most one touch. Mouse events pass through a press state
 * that a left press sets and a left release clears, so moves and releases count only in between;
 * finger events go straight to FromFinger and leave that state alone. Mouse positions come in
 * window units and need the window's size, finger positions come as fractions and need only the
 * output size.
 */
#include "platform/common/SdlTouch.h"

#include <algorithm>

#include <SDL.h>

namespace zb {

namespace {

// A point of the window (in window units) in pixels of the drawable area, which differ on high-density screens.
Vector2 WindowToPixels(SDL_Window* window, Vector2 outputSize, float x, float y) {
    // Held to at least 1 again below, so a zero size never divides. In a window 800 wide with 1600
    // output pixels, x = 100 becomes 200.
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window, &width, &height);
    return {x * outputSize.x / std::max(1, width), y * outputSize.y / std::max(1, height)};
}

} // namespace

std::optional<TouchEvent> SdlTouch::From(const SDL_Event& event, SDL_Window* window, Vector2 outputSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        mouseDown = true;
        return TouchEvent{0, TouchEvent::Phase::Down,
                          WindowToPixels(window, outputSize, event.button.x, event.button.y)};
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) {
            return std::nullopt;
        }
        return TouchEvent{0, TouchEvent::Phase::Move,
                          WindowToPixels(window, outputSize, event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown) {
            return std::nullopt;
        }
        mouseDown = false;
        return TouchEvent{0, TouchEvent::Phase::Up,
                          WindowToPixels(window, outputSize, event.button.x, event.button.y)};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return FromFinger(event, outputSize);
    default:
        return std::nullopt;
    }
}

TouchEvent SdlTouch::FromFinger(const SDL_Event& event, Vector2 outputSize) {
    Vector2 at{event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y};
    // The mask keeps 30 bits, so the sum fits an int and is never 0, the mouse's number: id 0
    // becomes 1.
    int finger = 1 + static_cast<int>(event.tfinger.fingerId & 0x3fffffff);
    auto phase = event.type == SDL_FINGERDOWN   ? TouchEvent::Phase::Down
                 : event.type == SDL_FINGERUP   ? TouchEvent::Phase::Up
                                                : TouchEvent::Phase::Move;
    return TouchEvent{finger, phase, at};
}

} // namespace zb
