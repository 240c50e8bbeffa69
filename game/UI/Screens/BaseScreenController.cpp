/*
 * Locks and unlocks a screen's buttons around its animations: Init and leaving requests disable
 * them, and OnShowEnd enables them.
 */
#include "game/UI/Screens/BaseScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"

void BaseScreenController::Init() {
    animator = GetElement()->GetComponent<zb::Animator>();
    buttons = GetElement()->GetComponentsInChildren<zb::Button>(true);
    SetButtonsInteractable(false);
}

void BaseScreenController::OnShowEnd() { SetButtonsInteractable(true); }

void BaseScreenController::OnHideEnd() { GetElement()->SetActive(false); }

void BaseScreenController::StartAnimation(AnimationType animationType) {
    if (animationType == ShowPanels) {
        // OnHideEnd leaves the element inactive, so a show request must switch it on again.
        GetElement()->SetActive(true);
    } else {
        // Showed lands here too, so requesting it also disables the buttons.
        SetButtonsInteractable(false);
    }
    if (animator) {
        animator->SetInteger("AnimationState", animationType);
    }
}

void BaseScreenController::SetButtonsInteractable(bool interactable) {
    for (zb::Button* button : buttons) {
        button->Interactable = interactable;
    }
}
