#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zb {
class Element;
class Image;
class Sprite;
}

// One hexagon tile of the encyclopedia: a card the child has met (its picture, tappable) or one still to come
// (a placeholder under a question mark).
class EncyclopediaItem : public zb::Component {
public:
    bool isSelected = false;
    zb::Image* front = nullptr;
    zb::Image* hex = nullptr;
    zb::Image* selected = nullptr;
    zb::Element* questionMark = nullptr;
    zb::Event<EncyclopediaItem*> OnClickListener;  // raised with the tile when an available tile is tapped

    void Enable(std::shared_ptr<zb::Sprite> sprite, std::shared_ptr<zb::Sprite> hexSprite);
    void Disable(std::shared_ptr<zb::Sprite> sprite, std::shared_ptr<zb::Sprite> hexSprite);
    void Select();
    void Unselect();
    // Bound to the tile's button.
    void OnClick();

    bool IsActive() const { return isActive; }
    std::string DumpState() const override;

private:
    void Fill(std::shared_ptr<zb::Sprite> sprite, std::shared_ptr<zb::Sprite> hexSprite);

    bool isActive = false;
};
