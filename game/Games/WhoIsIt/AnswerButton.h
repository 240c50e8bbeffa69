#pragma once
#include <string>

#include "engine/core/Component.h"

namespace zb {
class Animator;
class Button;
class Image;
class Text;
}

// One answer of the who-is-it game: a button with a card's name. Its element carries the push button and the
// animator (parameter "AnimationState").
class AnswerButton : public zb::Component {
public:
    enum AnimationTypes { DEFAULT = 0, SHOW = 1, HIDE = 2, HINT = 3, AFTER_HINT = 4, HIDE_NOW = 5 };

    int Id = 0;                    // the card this button names
    zb::Text* Title = nullptr;     // shows the card's name
    zb::Image* Face = nullptr;     // the pill behind the name
    static constexpr const char* FaceSprite = "UI/Buttons/PillOrange";
    static constexpr const char* LitFaceSprite = "UI/Buttons/PillLit";  // bright honey, dark ink on it

    // Lit while the voice says this button's name, so a child who cannot read yet ties word and button.
    void SetLit(bool lit);
    bool IsLit() const { return lit; }

    void Show();
    void Hide();
    void Hint();
    void AfterHint();

    zb::Button* GetButton() const;
    zb::Animator* GetAnimator() const;
    std::string DumpState() const override;

private:
    bool lit = false;
};
