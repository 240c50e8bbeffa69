/*
 * StartAnimation hands the requested move to the animator and updates the movement flag at once,
 * without waiting for the clip. The On... methods then pass the milestones on to the listeners.
 */
#include "game/Camera/MainCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"

void MainCamera::Awake() { animator = GetElement()->GetComponent<zb::Animator>(); }

void MainCamera::StartAnimation(AnimationType animationType) {
    if (!animator) {
        // Covers a call that arrives before Awake has found the animator; if there is still none,
        // the flag is updated all the same.
        Awake();
    }
    if (animator) {
        animator->SetInteger("AnimationState", animationType);
    }
    // Types named in neither branch leave the flag as it was.
    if (animationType == ProgressToGame || animationType == ProgressToCompetition) {
        IsInMovementState = true;
    } else if (animationType == GameToProgress) {
        IsInMovementState = false;
    }
}

void MainCamera::OnMoveFromMainToProgressEnd() { FromMainToProgress.Invoke(); }
void MainCamera::OnMoveFromProgressToMainEnd() { FromProgressToMain.Invoke(); }
void MainCamera::OnMainToProgressAppear() { FromMainToProgressAppear.Invoke(); }
void MainCamera::OnProgressToGameStart() { FromProgressToGameStart.Invoke(); }

void MainCamera::OnProgressToGameEnd() {
    // One milestone raises two callbacks, and the FromProgressToGameEnd listener runs first.
    FromProgressToGameEnd.Invoke();
    FromProgressToGame.Invoke();
}

void MainCamera::OnGameToProgress() { FromGameToProgress.Invoke(); }
void MainCamera::OnCharacterAppear() { FromProgressToGameCharacterAppear.Invoke(); }
void MainCamera::OnStartLevelEnd() { FromGameToLevel.Invoke(); }

std::string MainCamera::DumpState() const {
    return std::string("MainCamera moving=") + (IsInMovementState ? "true" : "false");
}
