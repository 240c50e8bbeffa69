#pragma once
#include <queue>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Decks/DeckTypes.h"
#include "game/Games/CardBoardGame.h"

class Card;

// The find-all game: the voice asks for a whole deck and the child taps every card of it on a board where
// they lie among cards of unlike decks. One board per deck of the queue.
class FindAllGameController : public CardBoardGame {
public:
    // A card while the board is dealt: its deck and its index in that deck.
    using Entry = std::pair<DeckTypes, int>;

    FindAllGameController();

    // Deals the board for the head of `items` (taken over and consumed); speaks nothing.
    void StartGame(std::queue<DeckTypes> items, bool isMinigames);

    void OnCardClicked(Card* card) override;

    // The decks whose cards never lie on a board that asks for `asked` (they look too much alike).
    static bool IsExcluded(DeckTypes asked, DeckTypes other);
    // How many cards of the asked deck the child has reached: right cards are drawn from 0 to this index.
    int LearnedLimit(DeckTypes asked) const;
    // The entries of the board in card order, as last dealt (for the tests and the dump).
    const std::vector<Entry>& Board() const { return board; }
    const std::queue<DeckTypes>& Items() const { return items; }
    std::string DumpState() const override;

private:
    zb::Sequence Question() override;
    size_t QuestionsLeft() const override { return items.size(); }
    void DropAnsweredQuestion() override { items.pop(); }
    void DealNextQuestion() override { StartGame(std::move(items), isMinigames); }

    std::queue<DeckTypes> items;
    int minRightCount = 2;
    int maxRightCount = 8;
    bool isMinigames = false;
    std::vector<Entry> board;
};
