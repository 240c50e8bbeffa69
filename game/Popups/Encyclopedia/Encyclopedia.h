#pragma once
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Popups/BasePopup.h"

namespace zb {
class Image;
class Sprite;
class Text;
}
class EncyclopediaItem;

// The cards of the current deck as a honeycomb of twelve tiles: the ones met so far show their picture and,
// tapped, appear large with their name, spoken half a second later (a quicker tap speaks only the last card).
class Encyclopedia : public BasePopup {
public:
    std::vector<EncyclopediaItem*> Items;  // tile i is card id i
    zb::Text* TextCurrentCard = nullptr;
    zb::Text* TextCurrentDeck = nullptr;
    zb::Text* BtnClose = nullptr;
    zb::Image* ImageCurrentCard = nullptr;
    std::shared_ptr<zb::Sprite> HexAcive;
    std::shared_ptr<zb::Sprite> HexInactive;
    std::shared_ptr<zb::Sprite> HexDisable;
    zb::Image* Icon = nullptr;

    static constexpr double SpeakDelay = 0.5;

    void Show() override;
    void Init();
    zb::Sequence SaySelectedItem(EncyclopediaItem* item);
    void OnCloseClicked();

private:
    void OnItemClicked(EncyclopediaItem* item);
    int PositionOf(const EncyclopediaItem* item) const;
    void ShowCard(int position);
    void Speak(EncyclopediaItem* item);
};
