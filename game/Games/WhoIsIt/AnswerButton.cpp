#include "game/Games/WhoIsIt/AnswerButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
const char* const stateParameter = "AnimationState";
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

void AnswerButton::Hide() {
    if (auto* button = GetButton()) {
        button->Interactable = false;
    }
    if (auto* animator = GetAnimator()) {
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
    return "AnswerButton id=" + std::to_string(Id);
}
