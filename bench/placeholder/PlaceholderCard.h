#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace zb {
class Animator;
class AudioClip;
class AudioSource;
} // namespace zb

// A card of the placeholder scene: a tap turns it over (front or back) and plays the reveal sound.
class PlaceholderCard : public zb::Component {
public:
    enum AnimationType { BACK = 0, SHOW_FRONT = 1, SHOW_BACK = 2 };

    zb::AudioSource* Sound = nullptr;
    std::shared_ptr<zb::AudioClip> RevealClip;

    // Bound to the card's button.
    void OnClicked();
    // Called by the flip clips half way, when the faces swap.
    void OnFlip();

    bool ShowsFront() const { return front; }
    int Flips() const { return flips; }
    std::string DumpState() const override;

private:
    zb::Animator* animator = nullptr;
    bool front = false;
    int flips = 0;
};
