/*
 * Turns each operation on a card into a touch-button setting, a value for the animator, or both.
 * The flags change at once, while the front picture follows when OnFlip is called back. The
 * disable flag does not block touches itself; it only stops Flip and OnShowEnd from turning the
 * button back on. Images, overlay and animator may be absent, and the steps that need them are
 * then skipped.
 */
#include "game/Games/Pairs/Card.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Games/Pairs/DisableBack.h"

void Card::SetDone(bool value) {
    _done = value;
    if (value) {
        SetButton(false);
    }
    ShowDoneMark(value);
}

void Card::ShowDoneMark(bool on) {
    if (doneMark) {
        doneMark->GetElement()->SetActive(on);
    }
}

// A card turned face up loses its button, so it cannot be tapped again until it is flipped back.
void Card::Flip() {
    bool wasUp = isFlipped;
    isFlipped = !isFlipped;
    if (wasUp) {
        if (!disable) {
            SetButton(true);
        }
        SetState(FLIP_BACK);
    } else {
        SetButton(false);
        SetState(FLIP_FRONT);
    }
}

void Card::Show() { SetState(SHOW); }

void Card::Hide() {
    SetButton(false);
    SetState(HIDE);
}

void Card::ShowRotation() {
    if (back) {
        back->GetElement()->Scale = {1.0f, 1.0f};
    }
    SetState(SHOW_ROTATION);
}

void Card::HideWithRotation() {
    SetButton(false);
    SetState(HIDE_WITH_ROTATION);
}

void Card::HideWithoutRotation() {
    SetButton(false);
    SetState(HIDE_WITHOUT_ROTATION);
}

void Card::StartLeftAnimation() { SetState(ROTATE_LEFT); }
void Card::StartRightAnimation() { SetState(ROTATE_RIGHT); }
void Card::StartCenterAnimation() { SetState(ROTATE_CENTER); }

void Card::DisableButtons() {
    disable = true;
    SetButton(false);
}

void Card::EnableCard() {
    disable = false;
    if (disableBack) {
        disableBack->Hide();
    }
    SetButton(true);
}

void Card::DisableCard(zb::Color color) {
    disable = true;
    if (disableBack) {
        disableBack->Show(color);
    }
    SetButton(false);
}

// With disable set, this button setting is not renewed: once a flip to the front turns it off,
// flipping back leaves it off.
void Card::MakeCardsInteractable() {
    disable = true;
    SetButton(true);
}

void Card::MakeCardsNonInteractable() {
    disable = true;
    SetButton(false);
}

// Neither the button nor disable is checked here, so a move made in code gets through while
// touches are off.
void Card::OnClicked() { OnClickListener.Invoke(this); }

void Card::OnFlip() {
    if (front) {
        front->SetEnabled(isFlipped);
    }
}

// The button is set before the event, so a listener that disables the card has the last word.
void Card::OnShowEnd() {
    if (!disable) {
        SetButton(true);
    }
    OnShowAnimationEnd.Invoke(this);
}

void Card::OnDisableBackHide() {
    if (disableBack) {
        disableBack->GetElement()->SetActive(false);
    }
}

zb::Button* Card::BackButton() const { return back ? back->GetElement()->GetComponent<zb::Button>() : nullptr; }

bool Card::IsButtonOn() const {
    auto* button = BackButton();
    return button && button->Interactable;
}

void Card::OnEnable() {
    isFlipped = false;
    if (front) {
        front->SetEnabled(false);
    }
    _done = false;
    ShowDoneMark(false);
    if (frame) {
        frame->SetColor(NeutralFrameColor);
    }
    if (disableBack) {
        disableBack->OnHide();
    }
    GetElement()->Scale = {0.0f, 0.0f};
    disable = false;
    SetButton(true);
    if (back) {
        back->alphaHitTestMinimumThreshold = 0.01f;
    }
}

// This ignores disable; callers that must respect it test it first.
void Card::SetButton(bool on) {
    if (auto* button = BackButton()) {
        button->Interactable = on;
    }
}

void Card::SetState(AnimationTypes value) {
    if (animator) {
        animator->SetInteger("AnimationState", value);
    }
}

std::string Card::DumpState() const {
    return "Card id=" + std::to_string(id) + (isFlipped ? " up" : " down") + (_done ? " done" : "") +
           (disable ? " disabled" : "") + (IsButtonOn() ? " button=on" : " button=off");
}
