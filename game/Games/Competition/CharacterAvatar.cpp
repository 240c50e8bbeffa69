/*
 * Sends a reaction to the avatar's animator and switches the camera's state on for every state but
 * IDLE; OnAnimEnd resets both. Either part may be absent.
 */
#include "game/Games/Competition/CharacterAvatar.h"

#include "engine/anim/Animator.h"
#include "game/Camera/AvatarCamera.h"

void CharacterAvatar::StartAnimation(int state) {
    if (animator) {
        animator->SetInteger("AnimationState", state);
    }
    if (avatarCamera) {
        avatarCamera->SetState(state != IDLE);
    }
}

void CharacterAvatar::OnAnimEnd() {
    if (animator) {
        animator->SetInteger("AnimationState", IDLE);
    }
    if (avatarCamera) {
        avatarCamera->SetState(false);
    }
}
