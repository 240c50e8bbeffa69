#pragma once
#include "game/UI/ShineImage.h"

namespace zb {
class Animator;
class Image;
}

// The cup at the end of a deck's path: grey until the deck is completed, golden after, with a win animation
// when it is awarded. "AnimState": 0 not won, 1 won, 2 the win animation.
class LevelCup : public ShineImage {
public:
    zb::Animator* animator = nullptr;
    zb::Image* cupFront = nullptr;

    void UpdateState();
    void StartWinAnimation();
    std::string DumpState() const override;
};
