#pragma once
#include <queue>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Games/CardBoardGame.h"

class Card;

// The where-is game: a voice asks where one card of the current deck is, and the child taps it among the
// pictures on the board. Each card id of the queue is one question with a freshly dealt board.
class WhereIsGameController : public CardBoardGame {
public:
    WhereIsGameController();

    // Starts the question for the head of `items` (the queue is taken over and consumed by the game).
    void StartGame(std::queue<int> items);

    void OnCardClicked(Card* card) override;

    // For the scene dump and the tests.
    const std::queue<int>& Items() const { return items; }
    std::string DumpState() const override;

private:
    zb::Sequence Question() override;
    size_t QuestionsLeft() const override { return items.size(); }
    void DropAnsweredQuestion() override { items.pop(); }
    void DealNextQuestion() override { StartGame(std::move(items)); }

    std::queue<int> items;
};
