#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace zb {
class Element;
class Image;
}

// What only popups have: a dimmed backdrop that keeps touches off the screen behind, the cream panel with its
// honey frame, and the pop-in every popup and the gate play when they open. Their pictures, labels and buttons
// are the house's parts (scene/look/Parts).
class PopupParts {
public:
    // How many canvases wide and high the dimmed backdrop is, centred on the canvas.
    static constexpr float BackdropScale = 4.0f;

    // A popup's root: a full-canvas element (1920 x 1080, centred on its parent's pivot) holding "Backdrop",
    // the dimmed backdrop, and "Padding", the panel of the given size. Inactive until shown.
    static zb::Element* PopupRoot(zb::Element& parent, const std::string& name, zb::Vector2 panelSize);
    // The cream panel picture ("UI/Panel"), stretched over the element; plain cream where the content lacks it.
    static zb::Image* Panel(zb::Element& element);
    // Pops the element in each time it becomes active: from 85% with a little overshoot, fading in.
    static void AddOpenClip(zb::Element& element);
};
