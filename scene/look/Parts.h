#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "scene/look/Palette.h"

namespace zb {
class Button;
class Element;
class FocusRing;
class Image;
class Text;
}

// The pieces every screen and popup is built from, in the house look: pictures, labels in the rounded font,
// pill buttons with a caption and round picture buttons. Every touch target is at least MinTouch canvas units
// across; a button picture missing from the content shows as a honey patch, so the button can still be found.
class Parts {
public:
    static constexpr float MinTouch = 90.0f;

    // An element with nothing on it, by default the size of the canvas (1920 x 1080).
    static zb::Element* Empty(zb::Element& parent, const std::string& name, zb::Vector2 position = {},
                              zb::Vector2 size = {1920, 1080});
    // A picture by resource path, kept in proportion inside the size, taking no touches; an empty path leaves
    // the slot for the game to fill.
    static zb::Image* Picture(zb::Element& parent, const std::string& name, const std::string& sprite,
                              zb::Vector2 position, zb::Vector2 size);
    // A label in the rounded font that shrinks to fit its size, down to half its font size; with `shadow`, a
    // soft brown copy "Shadow" drawn first, a little below and to the right.
    static zb::Text* Label(zb::Element& parent, const std::string& name, const std::string& text,
                           zb::Vector2 position, zb::Vector2 size, int fontSize, zb::Color color = Palette::Brown,
                           bool shadow = false);
    // A pill button ("UI/Buttons/Pill<colour>") with a white caption "Text", centred, 52 units high; with an
    // `icon` (a picture path) the picture "Icon" sits on the pill's left and the caption, sized to the pill,
    // beside it. `caption` receives the caption's label.
    static zb::Button* PillButton(zb::Element& parent, const std::string& name, const std::string& pill,
                                  zb::Vector2 position, zb::Vector2 size, std::function<void()> onClick,
                                  zb::Text** caption = nullptr, const std::string& icon = "");
    // A round picture button ("UI/Buttons/<picture>"); an empty picture leaves it for the game to fill.
    static zb::Button* IconButton(zb::Element& parent, const std::string& name, const std::string& picture,
                                  zb::Vector2 position, zb::Vector2 size, std::function<void()> onClick);
    // The same standing on a soft drop shadow of its own picture (the screens' buttons over the scenery).
    static zb::Button* RaisedIconButton(zb::Element& parent, const std::string& name, const std::string& picture,
                                        zb::Vector2 position, zb::Vector2 size, std::function<void()> onClick);
    // The ring round what the keys have focused, inactive until a key is used: dark brown outside and
    // inside, honey between, so it reads on the sky, the meadow, the honeycomb and the buttons alike. The
    // scene puts it last, above everything.
    static zb::FocusRing* FocusRing(zb::Element& parent);
    // The size of a round button `width` units wide: the button pictures are 192 x 200.
    static constexpr zb::Vector2 RoundSize(float width) { return {width, width * 200.0f / 192.0f}; }
};
