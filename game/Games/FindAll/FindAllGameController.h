#pragma once
#include <queue>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Decks/DeckTypes.h"
#include "game/Games/BaseGame.h"

namespace zb {
class Animator;
}
class Card;

// The find-all game: the voice asks for a whole deck and the child taps every card of it on a board where
// they lie among cards of unlike decks. One board per deck of the queue.
class FindAllGameController : public BaseGame {
public:
    // A card while the board is dealt: its deck and its index in that deck.
    using Entry = std::pair<DeckTypes, int>;

    FindAllGameController();

    // Deals the board for the head of `items` (taken over and consumed); speaks nothing.
    void StartGame(std::queue<DeckTypes> items, bool isMinigames);
    // Ends the game at once; does nothing when it is not running.
    void StopGame();
    // Speaks the question for the asked deck from its start.
    void VoiceQuestion();

    // Board cards' events.
    void OnCardClicked(Card* card);
    void OnShowAnimationEnd(Card* card);

    // The decks whose cards never lie on a board that asks for `asked` (they look too much alike).
    static bool IsExcluded(DeckTypes asked, DeckTypes other);
    // How many cards of the asked deck the child has reached: right cards are drawn from 0 to this index.
    int LearnedLimit(DeckTypes asked) const;
    // The entries of the board in card order, as last dealt (for the tests and the dump).
    const std::vector<Entry>& Board() const { return board; }
    const std::vector<Card*>& Cards() const { return cards; }
    const std::queue<DeckTypes>& Items() const { return items; }
    std::string DumpState() const override;

private:
    zb::Sequence ShowCards();
    zb::Sequence OnEnd();
    zb::Sequence Question();
    void Unsubscribe(Card* card);

    std::vector<Card*> cards;
    zb::Animator* titlePanelAnimator = nullptr;
    std::queue<DeckTypes> items;
    int minRightCount = 2;
    int maxRightCount = 8;
    bool isMinigames = false;
    std::vector<Entry> board;
};
