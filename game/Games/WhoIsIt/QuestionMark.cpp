/*
 * Maps each call to an animator state, with OnShowEnd picking the turn that follows the show clip.
 */
#include "game/Games/WhoIsIt/QuestionMark.h"

#include "engine/anim/Animator.h"

void QuestionMark::Show() { SetState(SHOW); }
void QuestionMark::Hide() { SetState(HIDE); }
void QuestionMark::RotateRight() { SetState(ROTATE_RIGHT); }
void QuestionMark::RotateLeft() { SetState(ROTATE_LEFT); }

void QuestionMark::OnShowEnd() {
    // Id 3 turns right, Ids 0 and 2 turn left.
    if (Id % 2 != 0) {
        RotateRight();
    } else {
        RotateLeft();
    }
}

void QuestionMark::SetState(int value) {
    if (animator) {
        animator->SetInteger("AnimationState", value);
    }
}
