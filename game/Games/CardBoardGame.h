#pragma once
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Games/QuestionGame.h"

namespace zb {
class Animator;
}
class Card;

// A question game on a board of cards (where-is, find-all): the cards turn face up one after another under
// the title panel, sway left and right while the question stands, and turn away with the title when it is
// answered. The cards are every Card under the game's element, in hierarchy order; the title panel is the
// child "TitlePanel".
class CardBoardGame : public QuestionGame {
public:
    void StopGame() override;

    // Board cards' events.
    virtual void OnCardClicked(Card* card) = 0;
    void OnShowAnimationEnd(Card* card);

    const std::vector<Card*>& Cards() const { return cards; }

protected:
    // Marks the game running, activates the board, releases unused pictures and finds the cards.
    void OpenBoard();
    // Shows `title` on the title panel.
    void SetTitle(const std::string& title);
    // The board's events of one card.
    void Subscribe(Card* card);
    void Unsubscribe(Card* card);
    // The title panel comes in and the cards turn face up one after another.
    zb::Sequence ShowCards();
    zb::Sequence OnEnd() override;

    std::vector<Card*> cards;

private:
    zb::Animator* titlePanelAnimator = nullptr;
};
