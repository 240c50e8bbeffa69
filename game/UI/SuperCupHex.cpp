/*
 * Drives one hexagon through its animator's "AnimState" number and the picture on its child.
 * Activate and ShowAnimated share SetDeck and differ only in the state they pass.
 */
#include "game/UI/SuperCupHex.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "game/Decks/Decks.h"

void SuperCupHex::Awake() { animator = GetElement()->GetComponent<zb::Animator>(); }

void SuperCupHex::Activate(int type) { SetDeck(type, ACTIVE); }
void SuperCupHex::ShowAnimated(int type) { SetDeck(type, ACTIVATE); }

void SuperCupHex::Deactivate() {
    // The animator may not be looked up yet if this is called before Awake, so it is fetched on
    // demand.
    if (!animator) {
        Awake();
    }
    if (animator) {
        animator->SetInteger("AnimState", IDLE);
    }
}

// Answers -1 while no animator is known; unlike the setters, it does not look for one.
int SuperCupHex::State() const { return animator ? animator->GetInteger("AnimState") : -1; }

void SuperCupHex::SetDeck(int type, AnimType state) {
    if (!animator) {
        Awake();
    }
    if (zb::Element* deck = GetElement()->Find("Deck")) {
        if (auto* image = deck->GetComponent<zb::Image>()) {
            image->SetSprite(Decks::HexPicturePath(type));
        }
    }
    if (animator) {
        animator->SetInteger("AnimState", state);
    }
}
