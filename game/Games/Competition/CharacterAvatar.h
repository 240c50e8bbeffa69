#pragma once
#include "engine/core/Component.h"

namespace zb {
class Animator;
}
class AvatarCamera;

// The animated character inside a player card: idle, happy, sad, thinking and waving. Each reaction clip
// calls OnAnimEnd at its end, which returns the avatar to idle.
class CharacterAvatar : public zb::Component {
public:
    enum CharacterAnimationState { IDLE = 0, HAPPY_1 = 1, SAD_1 = 2, THINKING_1 = 3, HI_1 = 4 };

    zb::Animator* animator = nullptr;  // parameter "AnimationState"
    AvatarCamera* avatarCamera = nullptr;

    void StartAnimation(int state);
    // Clip callback: the end of every reaction.
    void OnAnimEnd();
};
