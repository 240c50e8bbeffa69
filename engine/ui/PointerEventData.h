#pragma once
#include "engine/core/Vector2.h"

namespace zb {

class Camera;
class Element;

// One touch (or the mouse) as the pointer handlers see it.
struct PointerEventData {
    int PointerId = 0;
    Vector2 ScreenPosition;      // window pixels
    Vector2 WorldPosition;       // canvas units, through the camera the touch went down in
    Vector2 PressWorldPosition;  // where it went down
    Vector2 Delta;               // world movement since the last drag event
    Vector2 Velocity;            // world units per second, smoothed over the last frames (drags)
    Element* PressElement = nullptr;  // the element hit when the touch went down
    Camera* PressCamera = nullptr;
    bool Dragging = false;
};

} // namespace zb
