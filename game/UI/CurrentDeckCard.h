#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace zb {
class Animator;
class Image;
}

// The big card in front of the bee: it rests on the deck's back, and the bee's spell turns it to show the
// level's new card. Its spell clips call OnImageAppear when the picture shows and OnFlipEnd at their end.
class CurrentDeckCard : public zb::Component {
public:
    enum AnimationTypes { IDLE = 0, IDLE_FLIPPED = 1, MAGIC_1 = 2, MAGIC_2 = 3, MAGIC_3 = 4, MAGIC_4 = 5, MAGIC_5 = 6, IDLE_FRONT = 7 };

    zb::Image* imageFront = nullptr;
    zb::Image* imageBack = nullptr;
    zb::Animator* animator = nullptr;
    std::shared_ptr<zb::AudioClip> onImageShow;
    zb::Action<> OnFlipped;

    // Shows the current level's new card on the front, then plays the spell `type` (MAGIC_1..MAGIC_5).
    void StartMagicAnimation(int type);
    // The deck's hexagon back picture.
    void SetCurrentDeckBackImage();

    // Clip callbacks.
    void OnFlipEnd();
    void OnImageAppear();

    int State() const;
    std::string DumpState() const override;
};
