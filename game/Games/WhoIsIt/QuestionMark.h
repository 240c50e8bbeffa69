#pragma once
#include "engine/core/Component.h"

namespace zb {
class Animator;
}

// A question mark of the who-is-it game: it pops up with the picture and then turns to one side.
class QuestionMark : public zb::Component {
public:
    enum AnimationTypes { SHOW = 0, HIDE = 1, ROTATE_RIGHT = 2, ROTATE_LEFT = 3 };

    zb::Animator* animator = nullptr;  // parameter "AnimationState"

    int Id = 0;                        // its place among the game's question marks, set at every question

    void Show();
    void Hide();
    void RotateRight();
    void RotateLeft();
    // Raised by the end of the show clip: odd places turn right, even ones left.
    void OnShowEnd();

private:
    void SetState(int value);
};
