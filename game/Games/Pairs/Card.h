#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zb {
class Animator;
class Button;
class Image;
}
class DisableBack;

// One playing card of a game board. The games give it an id and a picture, listen to its touch and to the
// end of its show clip, and drive it through flip, show, hide, rotate, disable and enable. Each operation
// becomes a value of the card's "AnimationState" parameter; the card knows nothing of decks or rules.
//
// The card's touch target is the button on the `back` image; the scene binds its click to OnClicked.
class Card : public zb::Component {
public:
    enum AnimationTypes {
        DEFAULT = 0,
        FLIP_FRONT = 1,
        FLIP_BACK = 2,
        HIDE = 3,
        RESULT = 4,
        SHOW = 5,
        ROTATE_LEFT = 6,
        ROTATE_RIGHT = 7,
        ROTATE_CENTER = 8,
        HIDE_WITHOUT_ROTATION = 9,
        SHOW_ROTATION = 10,
        HIDE_WITH_ROTATION = 11,
        RESULT_2 = 12,
        RESULT_3 = 13,
        RESULT_NO_SCORE = 14,
    };

    // The frame colour of a card nobody has matched yet: white, alpha 100.
    static constexpr zb::Color NeutralFrameColor = zb::Color::FromBytes(255, 255, 255, 100);

    int32_t id = 0;
    bool isFlipped = false;   // showing its face; toggled only by Flip
    bool isSelected = false;  // a mark for the games; the card never reads it
    zb::Image* front = nullptr;  // the picture of the pairs boards, drawn only face up
    zb::Image* back = nullptr;   // the back and the touch target (carries the button)
    zb::Image* frame = nullptr;
    zb::Image* doneMark = nullptr;  // the tick a done card wears; shown only while the card is done
    DisableBack* disableBack = nullptr;
    zb::Animator* animator = nullptr;
    // While true neither a show end nor a flip back turns the button on.
    bool disable = false;

    zb::Event<Card*> OnClickListener;
    zb::Event<Card*> OnShowAnimationEnd;

    bool Done() const { return _done; }
    // True also turns the button off; false leaves the button as it is. The done mark shows while done.
    void SetDone(bool value);

    void Flip();
    void Show();
    void Hide();
    void ShowRotation();
    void HideWithRotation();
    void HideWithoutRotation();
    void StartLeftAnimation();
    void StartRightAnimation();
    void StartCenterAnimation();
    void DisableButtons();
    void EnableCard();
    void DisableCard(zb::Color color);
    void MakeCardsInteractable();
    void MakeCardsNonInteractable();
    // Raises OnClickListener with this card: the button's click, and the computer opponent's move.
    void OnClicked();

    // Clip callbacks.
    void OnFlip();
    void OnShowEnd();
    void OnDisableBackHide();

    // The button on the back image, or none.
    zb::Button* BackButton() const;
    bool IsButtonOn() const;

    // Each activation lays the card down afresh: face down, not done (no tick), neutral frame, no overlay, scale 0,
    // not disabled, button on, touches only on the opaque part of the back.
    void OnEnable() override;
    std::string DumpState() const override;

private:
    void SetButton(bool on);
    void ShowDoneMark(bool on);
    void SetState(AnimationTypes value);

    bool _done = false;
};
