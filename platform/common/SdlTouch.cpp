#include "platform/common/SdlTouch.h"

#include <SDL.h>

namespace zb {

TouchEvent SdlTouch::FromFinger(const SDL_Event& event, Vector2 outputSize) {
    Vector2 at{event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y};
    int finger = 1 + static_cast<int>(event.tfinger.fingerId & 0x3fffffff);
    auto phase = event.type == SDL_FINGERDOWN   ? TouchEvent::Phase::Down
                 : event.type == SDL_FINGERUP   ? TouchEvent::Phase::Up
                                                : TouchEvent::Phase::Move;
    return TouchEvent{finger, phase, at};
}

} // namespace zb
