#pragma once
#include <string>

#include "engine/core/Component.h"

namespace zb {
class Animator;
class Button;
class Text;
}

// One answer of the who-is-it game: a button with a card's name. Its element carries the push button and the
// animator (parameter "AnimationState").
class AnswerButton : public zb::Component {
public:
    enum AnimationTypes { DEFAULT = 0, SHOW = 1, HIDE = 2, HINT = 3, AFTER_HINT = 4, HIDE_NOW = 5 };

    int Id = 0;                    // the card this button names
    zb::Text* Title = nullptr;     // shows the card's name

    void Show();
    void Hide();
    void Hint();
    void AfterHint();

    zb::Button* GetButton() const;
    zb::Animator* GetAnimator() const;
    std::string DumpState() const override;
};
