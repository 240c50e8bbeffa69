#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace zb {
class Animator;
class Button;
class Element;
class Image;
class Text;
}

// Small builders shared by the screens: pictures, labels and buttons with the house look (honey and cream,
// the rounded font, big round touch targets).
namespace ScreenParts {

inline constexpr zb::Color Honey = zb::Color::FromHex(0xFFBA00);
inline constexpr zb::Color DeepHoney = zb::Color::FromHex(0xA85F00);  // text on cream: 4.6:1
inline constexpr zb::Color Cream = zb::Color::FromHex(0xFFF8E6);
inline constexpr zb::Color Brown = zb::Color::FromHex(0x7A4300);
inline constexpr zb::Color VersionPlate = zb::Color(1.0f, 0.973f, 0.902f, 0.7f);  // cream, see-through
inline constexpr const char* Font = "Fonts/Nunito-ExtraBold";

zb::Element* Empty(zb::Element& parent, const std::string& name, zb::Vector2 position = {}, zb::Vector2 size = {1920, 1080});

// A picture by resource path (kept in proportion), taking no touches.
zb::Image* Picture(zb::Element& parent, const std::string& name, const std::string& sprite, zb::Vector2 position,
                   zb::Vector2 size);

// A label in the house font; with a shadow child drawn first when `shadow` is set.
zb::Text* Label(zb::Element& parent, const std::string& name, const std::string& text, zb::Vector2 position,
                zb::Vector2 size, int fontSize, zb::Color color, bool shadow = false);

// A round picture button (at least 150 canvas units across) with a soft drop shadow.
zb::Button* IconButton(zb::Element& parent, const std::string& name, const std::string& sprite, zb::Vector2 position,
                       float size, std::function<void()> onClick);

// A wide pill button with a picture on its left and a caption; the caption's Text is returned through `caption`.
zb::Button* PillButton(zb::Element& parent, const std::string& name, const std::string& pill, const std::string& icon,
                       zb::Vector2 position, zb::Vector2 size, std::function<void()> onClick, zb::Text** caption);

// The frame animation of a screen on "AnimationState": ShowPanels (fade and rise, OnShowEnd at its end),
// HidePanels (fade out, OnHideEnd at its end), Showed (at rest, OnShowEnd at once) and Hided (at rest). `panels` are the paths of the
// animated children.
void AddScreenClips(zb::Animator& animator, const std::vector<std::string>& panels, std::function<void()> onShowEnd,
                    std::function<void()> onHideEnd);

} // namespace ScreenParts
