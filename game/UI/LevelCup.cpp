/*
 * Turns the current deck's completion into the cup's pictures and its "AnimState"; the animator
 * and both images are optional, so a cup missing one still updates the others.
 */
#include "game/UI/LevelCup.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/Decks/Decks.h"

void LevelCup::UpdateState() {
    const DeckItem& deck = Decks::GetCurrentDeck();
    const bool completed = deck.IsCompleted();
    const int type = static_cast<int>(deck.Type());
    if (animator) {
        animator->SetInteger("AnimState", completed ? 1 : 0);
    }
    if (image) {
        image->SetSprite(completed ? Decks::CupPicturePath(type) : Decks::CupGreyPicturePath(type));
    }
    // The front keeps the coloured picture even before the deck is completed; only image switches
    // to grey.
    if (cupFront) {
        cupFront->SetSprite(Decks::CupPicturePath(type));
    }
}

void LevelCup::StartWinAnimation() {
    if (animator) {
        animator->SetInteger("AnimState", 2);
    }
}

std::string LevelCup::DumpState() const {
    return "LevelCup AnimState=" + std::to_string(animator ? animator->GetInteger("AnimState") : -1);
}
