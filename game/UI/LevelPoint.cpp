/*
 * Passes path-point states to "AnimState", directly for most values but through a restartable
 * sequence for CURRENT.
 */
#include "game/UI/LevelPoint.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "game/Audio/AudioController.h"

void LevelPoint::SetState(int type, bool isLevelCompleted) {
    if (type == ACTIVATE) {
        AudioController::PlayEffect(zb::Resources::LoadAudioClip(AudioController::MagicEffectPath));
        SetAnimState(ACTIVATE);
    } else if (type == CURRENT) {
        // A repeated CURRENT request replaces the one still waiting, so the delay counts from the
        // latest call.
        StopSequence("StartCurrentAnimation");
        // An inactive point keeps its old "AnimState" until SetState is called again.
        if (GetElement()->IsActiveInHierarchy()) {
            StartSequence("StartCurrentAnimation", StartCurrentAnimation(isLevelCompleted));
        }
    } else {
        SetAnimState(type);
    }
}

void LevelPoint::SetAnimState(int value) {
    if (animator) {
        animator->SetInteger("AnimState", value);
    }
}

zb::Sequence LevelPoint::StartCurrentAnimation(bool isLevelCompleted) {
    co_await zb::Wait(isLevelCompleted ? 3.0 : 0.0);
    SetAnimState(CURRENT);
}
