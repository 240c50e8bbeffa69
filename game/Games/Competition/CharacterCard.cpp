/*
 * Drives a player card on two levels: the card's own show, idle, win and hide clips, and the
 * reactions of the avatar inside it. InitAvatar picks the avatar that StartAnimation later passes
 * reactions to. The clip callbacks settle or hide the card and tell the owner through OnShowEnd
 * and OnWinAnimationEnd; hiding after a loss raises no event.
 */
#include "game/Games/Competition/CharacterCard.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "game/Games/Competition/CharacterAvatar.h"

void CharacterCard::InitAvatar(int type) {
    zb::Element* own = GetElement();
    if (zb::Element* particle = own->Find("Particle/ParticleSystem")) {
        turnParticleSystem = particle->GetComponent<zb::ParticleEmitter>();
    }
    characterAvatars.clear();
    for (const char* name : {"Bee", "Kid", "Bunny", "Chick"}) {
        if (zb::Element* container = own->Find(name)) {
            characterAvatars.push_back(container);
        }
    }
    // All are hidden first, so that a card set up again for another character does not show two.
    for (zb::Element* container : characterAvatars) {
        container->SetActive(false);
    }
    static const char* const names[] = {"Bee", "Kid", "Bunny", "Chick"};
    if (type >= BEE && type <= CHICK) {
        for (zb::Element* container : characterAvatars) {
            // Matched by name, not by position, because the list is shorter on a card without
            // "Bee": there BUNNY (2) would point at "Chick".
            if (container->Name == names[type]) {
                avatarContainer = container;
            }
        }
    }
    if (avatarContainer) {
        characterAvatar = avatarContainer->GetComponentInChildren<CharacterAvatar>(true);
        avatarContainer->SetActive(true);
    }
}

void CharacterCard::SetState(int type, bool /*isLevelCompleted*/) {
    if (!turnParticleSystem) {
        if (zb::Element* particle = GetElement()->Find("Particle")) {
            turnParticleSystem = particle->GetComponentInChildren<zb::ParticleEmitter>(true);
        }
    }
    // Stored before the early return, since StartAnimation checks it even on a card without a
    // sparkle.
    State = static_cast<CardState>(type);
    if (!turnParticleSystem) {
        return;
    }
    // An earlier DISABLE may have switched the element off, so it is switched on before the state
    // is applied.
    turnParticleSystem->GetElement()->SetActive(true);
    if (type == CURRENT || type == ACTIVE) {
        turnParticleSystem->Emitting = true;
    } else if (type == DISABLE) {
        turnParticleSystem->GetElement()->SetActive(false);
    } else {
        turnParticleSystem->Emitting = false;
    }
}

void CharacterCard::StartAnimation(int state) {
    if (state == CharacterAvatar::HI_1 && State == CURRENT) {
        return;
    }
    if (characterAvatar) {
        characterAvatar->StartAnimation(state);
    }
}

int CharacterCard::GetAnimationState() const { return animator ? animator->GetInteger("AnimState") : 0; }

void CharacterCard::OnShowCharacterEnd() {
    // The idle side follows the show clip that has just ended, so the state is read before it is
    // overwritten.
    SetAnimState(GetAnimationState() == SHOW_LEFT ? IDLE_LEFT : IDLE_RIGHT);
    OnShowEnd.Invoke();
}

void CharacterCard::OnHideEnd() {
    if (avatarContainer) {
        avatarContainer->SetActive(false);
    }
    GetElement()->SetActive(false);
}

void CharacterCard::OnWinEnd() {
    if (avatarContainer) {
        avatarContainer->SetActive(false);
    }
    GetElement()->SetActive(false);
    // Raised last, when the card is already hidden, because the listener may close the whole
    // match.
    OnWinAnimationEnd.Invoke();
}
