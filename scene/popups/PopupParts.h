#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace zb {
class Button;
class Element;
class Image;
class Text;
}

// The pieces every popup layout is made of, in the game's honeycomb look: a dimmed backdrop that keeps touches
// off the screen behind, the cream panel with its honey frame, big pill and round picture buttons (every touch
// target at least 90 canvas units), warm labels, and the pop-in every popup and the gate play when they open.
class PopupParts {
public:
    static constexpr zb::Color Honey = zb::Color::FromHex(0xFFBA00);
    static constexpr zb::Color DeepHoney = zb::Color::FromHex(0xA85F00);  // text on cream: 4.6:1
    static constexpr zb::Color Cream = zb::Color::FromHex(0xFFF8E6);
    static constexpr zb::Color Brown = zb::Color::FromHex(0x7A4300);
    static constexpr float MinTouch = 90.0f;
    // How many canvases wide and high the dimmed backdrop is, centred on the canvas.
    static constexpr float BackdropScale = 4.0f;

    // A popup's root: a full-canvas element (1920 x 1080, centred on its parent's pivot) holding "Backdrop",
    // the dimmed backdrop, and "Padding", the panel of the given size. Inactive until shown.
    static zb::Element* PopupRoot(zb::Element& parent, const std::string& name, zb::Vector2 panelSize);
    // A picture that takes no touches, keeping its aspect inside the given size; an empty sprite path leaves
    // the slot for the game to fill.
    static zb::Image* Picture(zb::Element& parent, const std::string& name, const std::string& sprite,
                              zb::Vector2 position, zb::Vector2 size);
    // The cream panel picture ("UI/Panel"), stretched over the element.
    static zb::Image* Panel(zb::Element& element);
    static zb::Text* Label(zb::Element& parent, const std::string& name, zb::Vector2 position, zb::Vector2 size,
                           int fontSize, zb::Color color = Brown);
    // A pill button ("UI/Buttons/Pill<colour>") with a caption "Text" on it; `caption` receives the label.
    static zb::Button* PillButton(zb::Element& parent, const std::string& name, const std::string& pill,
                                  zb::Vector2 position, zb::Vector2 size, std::function<void()> onClick,
                                  zb::Text** caption = nullptr);
    // A round picture button ("UI/Buttons/<picture>"), 192 x 200 by default.
    static zb::Button* IconButton(zb::Element& parent, const std::string& name, const std::string& picture,
                                  zb::Vector2 position, std::function<void()> onClick,
                                  zb::Vector2 size = {144, 150});
    // Pops the element in each time it becomes active: from 85% with a little overshoot, fading in.
    static void AddOpenClip(zb::Element& element);
};
