/*
 * Show colours and activates the overlay before it sets the SHOW state, while Hide only changes
 * the state, so the element stays active until OnHide switches it off.
 */
#include "game/Games/Pairs/DisableBack.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"

void DisableBack::Show(zb::Color color) {
    if (ImageBack) {
        ImageBack->SetColor(color);
    }
    GetElement()->SetActive(true);
    if (animator) {
        animator->SetInteger("AnimationState", SHOW);
    }
}

void DisableBack::Hide() {
    if (animator) {
        animator->SetInteger("AnimationState", HIDE);
    }
}

void DisableBack::OnHide() { GetElement()->SetActive(false); }

std::string DisableBack::DumpState() const {
    return std::string("DisableBack ") + (GetElement()->IsActiveSelf() ? "shown" : "hidden");
}
