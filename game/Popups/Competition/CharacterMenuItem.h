#pragma once
#include "engine/core/Component.h"

namespace zb {
class Button;
class Element;
class Image;
}

// One character to choose in the competition set-up: a hexagon with the character's picture. Selected, it
// wears the honey frame halves; deactivated (taken by the other player), it turns to a silhouette under a pale
// veil (the child "Veil", when the scene gives one), so it reads as greyed out, and its button stops answering.
class CharacterMenuItem : public zb::Component {
public:
    bool IsSelected = false;
    int Type = 0;  // a CharacterType: BEE 0, KID 1, BUNNY 2, CHICK 3

    // Looks up its parts (children "HexTop", "HexBottom", "HexSelectedTop", "HexSelectedBottom", "Mask/Image"
    // and the button "Gradient"), then Activate and Unselect.
    void Init(int type);
    void Select();
    void Unselect();
    void Activate();
    void Deactivate();

    bool IsActivated() const;
    std::string DumpState() const override;

private:
    zb::Element* hexTop = nullptr;
    zb::Element* hexBottom = nullptr;
    zb::Element* hexSelectedTop = nullptr;
    zb::Element* hexSelectedBottom = nullptr;
    zb::Element* veil = nullptr;
    zb::Image* character = nullptr;
    zb::Button* button = nullptr;
};
