/*
 * A click flips the side flag and passes the matching state number to the animator, whose clip
 * calls back at mid-turn to be counted.
 */
#include "bench/placeholder/PlaceholderCard.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"

void PlaceholderCard::OnClicked() {
    // Looked up on click, since the scene adds the animator after this component.
    if (animator == nullptr) {
        animator = GetElement()->GetComponent<zb::Animator>();
    }
    front = !front;
    if (animator != nullptr) {
        animator->SetInteger("AnimationState", front ? SHOW_FRONT : SHOW_BACK);
    }
    if (Sound != nullptr && RevealClip) {
        Sound->Clip = RevealClip;
        Sound->Play();
    }
}

void PlaceholderCard::OnFlip() { ++flips; }

std::string PlaceholderCard::DumpState() const {
    return std::string("PlaceholderCard face=") + (front ? "front" : "back") + " flips=" + std::to_string(flips);
}
