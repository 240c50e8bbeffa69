#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "game/Games/BaseGame.h"

namespace zb {
class Animator;
class Sprite;
class Text;
}
class Card;

// The memory game: the cards of a board lie face down, the child turns two at a time, equal pictures stay
// open, and once every pair is found the number of touches is shown against the best result for a board
// of that size. The same component is the competition's board, which drives it through its events and the
// card operations below.
//
// Its element's children are the board layouts, named "1", "2", ...; a layout holds its cards (at any
// depth) and optionally "Counter", the step-counter card with the labels "TextCounter" and "TextBest".
// A layout may start empty and be filled by BuildLayout the first time it is played, so the game's start
// builds none of the boards' cards.
class PairGameController : public BaseGame {
public:
    static constexpr zb::Color UnmatchedFrameColor = zb::Color::FromBytes(255, 255, 255, 100);
    static constexpr zb::Color MatchedFrameColor = zb::Color::FromBytes(138, 255, 0, 100);

    std::vector<Card*> Cards;  // the current board, in layout order
    // After every matched pair: the indices in Cards of the second and of the first card touched.
    zb::Action<int32_t, int32_t> OnCorrectPairSelected;
    zb::Action<> OnIncorrectPairSelected;
    // The first card of a pair speaks its name when turned.
    bool VoiceOver = true;
    std::shared_ptr<zb::Sprite> Hex;      // frame of an unmatched card
    std::shared_ptr<zb::Sprite> GreyHex;  // frame of a card the child matched
    // Raised with the touched card at the very start of every touch.
    zb::Event<Card*> OnCardClick;
    // Fills an empty layout with its cards, once, before it is first played (set by the scene's builder).
    std::function<void(zb::Element& layout)> BuildLayout;

    // The layout StartGame plays for `number` (the nearest one when there is no such layout), its cards
    // built; nullptr when the board has no layouts.
    zb::Element* PreparedLayout(int number);

    // Lays out the board `currentLevel` (a competition from 4 on uses "3"), deals it around the level's
    // newest card and shows it.
    void StartGame(int currentLevel, bool isCompetition, bool isMinigame);
    // Speaks the game's rules (restarting them when they already play).
    void VoiceQuestion();
    // Ends the game at once: no event, no sound, nothing left running. A second call does nothing.
    void StopGame();

    // The competition's turn passing, applied to every card not yet matched.
    void EnableCards();
    void DisableCards(zb::Color color);
    void MakeCardsInteractable();
    void MakeCardsNonInteractable();

    // The deal for a deck level: 2 x pairs ids, the newest card twice and pairs - 1 different older ones.
    // Exposed for tests of the deal's fairness.
    static int NewestCardId(int deckLevel, bool isMinigame);
    static std::vector<int> Deal(int newestCardId, int pairs);

    // State for tests and the driver's dump.
    int32_t Step() const { return step; }
    int32_t Difficulty() const { return difficulty; }
    bool IsError() const { return isError; }
    bool IsCompetition() const { return isCompetition; }
    bool IsExplaining() const { return questionExplanation; }
    Card* SelectedCard() const { return selectedCard; }
    zb::Animator* CounterAnimator() const { return counterCardAnimator; }
    std::string DumpState() const override;

private:
    void OnCardClicked(Card* card);
    int IndexOf(const Card* card) const;
    void WriteCounter();
    zb::Element* FindLayout(int number) const;

    zb::Sequence ShowCards();
    zb::Sequence OnError();
    zb::Sequence OnEnd();
    zb::Sequence Question();

    Card* selectedCard = nullptr;
    Card* currentCard = nullptr;
    zb::Animator* counterCardAnimator = nullptr;
    zb::Text* counter = nullptr;
    zb::Text* counterBest = nullptr;
    int32_t step = 0;
    int32_t difficulty = 0;
    bool isError = false;
    bool isCompetition = false;
    bool questionExplanation = false;
};
