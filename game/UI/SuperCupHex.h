#pragma once
#include "engine/core/Component.h"

namespace zb {
class Animator;
}

// One hexagon of the cup of all decks: idle until its deck is completed, then showing the deck's hexagon
// picture on its child "Deck".
class SuperCupHex : public zb::Component {
public:
    enum AnimType { IDLE = 0, ACTIVE = 1, ACTIVATE = 2 };

    void Activate(int type);
    void ShowAnimated(int type);
    void Deactivate();

    int State() const;
    void Awake() override;

private:
    void SetDeck(int type, AnimType state);
    zb::Animator* animator = nullptr;
};
