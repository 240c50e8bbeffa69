#pragma once
#include <queue>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Games/BaseGame.h"

namespace zb {
class Animator;
}
class Card;

// The where-is game: a voice asks where one card of the current deck is, and the child taps it among the
// pictures on the board. Each card id of the queue is one question with a freshly dealt board.
class WhereIsGameController : public BaseGame {
public:
    WhereIsGameController();

    // Starts the question for the head of `items` (the queue is taken over and consumed by the game).
    void StartGame(std::queue<int> items);
    // Ends the game at once; does nothing when it is not running.
    void StopGame();
    // Speaks the question again from its start.
    void VoiceQuestion();

    // Board cards' events.
    void OnCardClicked(Card* card);
    void OnShowAnimationEnd(Card* card);

    // For the scene dump and the tests.
    const std::vector<Card*>& Cards() const { return cards; }
    const std::queue<int>& Items() const { return items; }
    std::string DumpState() const override;

private:
    zb::Sequence ShowCards();
    zb::Sequence OnEnd();
    zb::Sequence Question();
    void Unsubscribe(Card* card);

    std::vector<Card*> cards;
    std::queue<int> items;
    zb::Animator* titlePanelAnimator = nullptr;
};
