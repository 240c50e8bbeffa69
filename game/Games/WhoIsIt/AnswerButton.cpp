/*
 * Turns the game's calls into animator states and keeps the button's push state and lit look in
 * step with them. Button and animator are looked up on the element at each call, and a missing one
 * is skipped.
 */
#include "game/Games/WhoIsIt/AnswerButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const char* const stateParameter = "AnimationState";
constexpr zb::Color nameInk = zb::Color::FromHex(0xFFFFFF);
constexpr zb::Color litNameInk = zb::Color::FromHex(0x7A4300);
}

void AnswerButton::SetLit(bool on) {
    lit = on;
    if (Face != nullptr) {
        Face->SetSprite(on ? LitFaceSprite : FaceSprite);
    }
    if (Title != nullptr) {
        Title->SetColor(on ? litNameInk : nameInk);
    }
}

zb::Button* AnswerButton::GetButton() const { return GetElement() ? GetElement()->GetComponent<zb::Button>() : nullptr; }

zb::Animator* AnswerButton::GetAnimator() const {
    return GetElement() ? GetElement()->GetComponent<zb::Animator>() : nullptr;
}

void AnswerButton::Show() {
    if (auto* button = GetButton()) {
        button->Interactable = true;
    }
    if (auto* animator = GetAnimator()) {
        animator->SetInteger(stateParameter, SHOW);
    }
}

// Also takes the light off, so a name cut short while being spoken does not leave its button lit.
void AnswerButton::Hide() {
    SetLit(false);
    if (auto* button = GetButton()) {
        button->Interactable = false;
    }
    if (auto* animator = GetAnimator()) {
        // The old state must be read before it is overwritten: a button in HINT or AFTER_HINT goes
        // to HIDE_NOW, while one in SHOW goes to HIDE.
        int state = animator->GetInteger(stateParameter);
        animator->SetInteger(stateParameter, state == HINT || state == AFTER_HINT ? HIDE_NOW : HIDE);
    }
}

void AnswerButton::Hint() {
    if (auto* animator = GetAnimator()) {
        animator->SetInteger(stateParameter, HINT);
        animator->PlayCurrent();
    }
}

void AnswerButton::AfterHint() {
    if (auto* animator = GetAnimator()) {
        animator->SetInteger(stateParameter, AFTER_HINT);
    }
}

std::string AnswerButton::DumpState() const {
    return "AnswerButton id=" + std::to_string(Id) + (lit ? " lit" : "");
}
