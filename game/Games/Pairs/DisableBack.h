#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace zb {
class Animator;
class Image;
}

// The coloured overlay a card shows while it belongs to the other player's turn in the competition.
// Its hide clip calls OnHide at its end.
class DisableBack : public zb::Component {
public:
    enum DisableBackAnimationTypes { SHOW = 0, HIDE = 1 };

    zb::Animator* animator = nullptr;  // parameter "AnimationState"
    zb::Image* ImageBack = nullptr;

    // Colours the overlay, activates it and plays its show clip.
    void Show(zb::Color color);
    // Plays the hide clip (which deactivates the overlay at its end).
    void Hide();
    // Deactivates the overlay's element.
    void OnHide();

    std::string DumpState() const override;
};
