/*
 * Drives a menu entry's animation and forwards the clip callbacks to OnShow and OnShine. Without
 * an animator, Play does nothing and the state reads as IDLE.
 */
#include "game/Popups/Minigames/MenuItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"

zb::Animator* MenuItem::Animator() const { return GetElement()->GetComponent<zb::Animator>(); }

void MenuItem::Play(AnimState state) {
    if (zb::Animator* animator = Animator()) {
        animator->SetInteger("AnimState", state);
        animator->PlayCurrent();
    }
}

int MenuItem::CurrentAnimState() const {
    zb::Animator* animator = Animator();
    return animator ? animator->GetInteger("AnimState") : IDLE;
}

void MenuItem::OnShowEnd() { OnShow.Invoke(); }

void MenuItem::OnShineEnd() { OnShine.Invoke(); }

void MenuItem::Awake() {
    for (const char* path : {"Panel", "Icon/Image"}) {
        if (zb::Element* part = GetElement()->Find(path)) {
            if (auto* image = part->GetComponentInChildren<zb::Image>(true)) {
                // 0.01 of full opacity is 2.55 on a 0 to 255 scale, so alpha 2 falls below the
                // threshold and alpha 3 above it.
                image->alphaHitTestMinimumThreshold = 0.01f;
            }
        }
    }
}
