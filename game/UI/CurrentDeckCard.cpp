/*
 * Drives the card through the animator's "AnimState" integer, which is also the only record of its
 * state. A spell sets it, and the end of the clip moves it to a resting state.
 */
#include "game/UI/CurrentDeckCard.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"

void CurrentDeckCard::StartMagicAnimation(int type) {
    const DeckItem& deck = Decks::GetCurrentDeck();
    if (imageFront) {
        imageFront->SetSprite(Decks::CardPicturePath(static_cast<int>(deck.Type()), deck.CurrentCardId()));
    }
    if (animator) {
        animator->SetInteger("AnimState", type);
    }
}

void CurrentDeckCard::SetCurrentDeckBackImage() {
    if (imageBack) {
        imageBack->SetSprite(Decks::HexPicturePath(static_cast<int>(Decks::GetCurrentDeck().Type())));
    }
}

// The resting state depends on the spell still held in "AnimState": MAGIC_2 and MAGIC_3 end on
// IDLE_FRONT, any other value on IDLE_FLIPPED.
void CurrentDeckCard::OnFlipEnd() {
    if (!animator) {
        return;
    }
    const int state = animator->GetInteger("AnimState");
    animator->SetInteger("AnimState", state == MAGIC_2 || state == MAGIC_3 ? IDLE_FRONT : IDLE_FLIPPED);
}

void CurrentDeckCard::OnImageAppear() {
    AudioController::PlayEffect(onImageShow);
    OnFlipped.Invoke();
}

// Without an animator this gives -1, which is no AnimationTypes value.
int CurrentDeckCard::State() const { return animator ? animator->GetInteger("AnimState") : -1; }

std::string CurrentDeckCard::DumpState() const { return "CurrentDeckCard AnimState=" + std::to_string(State()); }
