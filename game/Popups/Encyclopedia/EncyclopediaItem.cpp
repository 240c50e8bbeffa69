/*
 * Switches one tile between open and locked, and separately between selected and unselected.
 * Enable and Disable share Fill for the pictures and differ in the question mark and in isActive,
 * which decides whether OnClick passes a tap on to the listeners.
 */
#include "game/Popups/Encyclopedia/EncyclopediaItem.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"

// Takes both sprites by value and moves them on; an image that isn't wired is skipped.
void EncyclopediaItem::Fill(std::shared_ptr<zb::Sprite> sprite, std::shared_ptr<zb::Sprite> hexSprite) {
    if (front) {
        front->SetSprite(std::move(sprite));
        front->alphaHitTestMinimumThreshold = 0.01f;
    }
    if (hex) {
        hex->SetSprite(std::move(hexSprite));
    }
}

void EncyclopediaItem::Enable(std::shared_ptr<zb::Sprite> sprite, std::shared_ptr<zb::Sprite> hexSprite) {
    isActive = true;
    Fill(std::move(sprite), std::move(hexSprite));
    if (questionMark) {
        questionMark->SetActive(false);
    }
}

void EncyclopediaItem::Disable(std::shared_ptr<zb::Sprite> sprite, std::shared_ptr<zb::Sprite> hexSprite) {
    isActive = false;
    Fill(std::move(sprite), std::move(hexSprite));
    if (questionMark) {
        questionMark->SetActive(true);
    }
}

void EncyclopediaItem::Select() {
    isSelected = true;
    if (selected) {
        selected->GetElement()->SetActive(true);
    }
}

void EncyclopediaItem::Unselect() {
    isSelected = false;
    if (selected) {
        selected->GetElement()->SetActive(false);
    }
}

void EncyclopediaItem::OnClick() {
    // A locked tile swallows the tap, so it reaches no listener.
    if (isActive) {
        OnClickListener.Invoke(this);
    }
}

std::string EncyclopediaItem::DumpState() const {
    return std::string("EncyclopediaItem") + (isActive ? " open" : " locked") + (isSelected ? " selected" : "");
}
