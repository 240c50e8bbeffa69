#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Sequence.h"
#include "game/Games/BaseGame.h"

namespace zb {
class Element;
class Text;
}
class Card;
class CharacterCard;
class PairGameController;

// A pairs board played as a match in turns: the child (first player, left card) against a computer-played
// character or a friend on the same device (right card). A found pair scores and keeps the turn; a mismatch
// passes it. The computer turns cards at random but remembers some of the cards it has seen, more from
// level 8 on, less while it leads. The child wins with strictly more pairs.
class CompetitionGameController : public BaseGame {
public:
    static constexpr int32_t MaxRememberChance = 15;
    static constexpr zb::Color characterColor = zb::Color::FromBytes(251, 117, 255, 100);
    static constexpr zb::Color friendFrameColor = zb::Color::FromBytes(255, 255, 0, 100);
    static constexpr zb::Color friendBackColor = zb::Color::FromBytes(0, 230, 255, 100);

    // The competition's own board (its end handler is replaced by the match's).
    ::PairGameController* PairGameController = nullptr;
    CharacterCard* FirstPlayer = nullptr;
    CharacterCard* SecondPlayer = nullptr;
    zb::Text* FirstPlayerCounter = nullptr;
    zb::Text* SecondPlayerCounter = nullptr;
    zb::Element* WinnerPanel = nullptr;
    zb::Text* TextWinner = nullptr;
    int32_t FirstPlayerScore = 0;
    int32_t SecondPlayerScore = 0;

    // firstPlayer and secondPlayer are CharacterCard::CharacterType values.
    void StartGame(int firstPlayer, int secondPlayer, bool isMinigameMode, bool twoPlayersGame);
    // Ends the match at once: no event, no sound, nothing left running. A second call does nothing.
    void StopGame();
    void VoiceQuestion();

    // State for tests, the driver's dump and the opponent simulation.
    bool IsFirstPlayerTurn() const { return isFirstPlayerTurn; }
    bool IsTwoPlayersGame() const { return twoPlayersGame; }
    const std::vector<Card*>& RememberedCards() const { return rememberCards; }
    // The computer's memory itself, for tests and the opponent simulation to set up a position.
    std::vector<Card*>& Memory() { return rememberCards; }
    int32_t RememberChanceBase() const { return rememberChance; }
    zb::Color SecondPlayerFrameColor() const { return secondPlayerFrameColor; }
    zb::Color SecondPlayerBackColor() const { return secondPlayerBackColor; }
    // The memory strength now, for a base strength C and the scores (child F, second player S).
    static int32_t RememberChance(int32_t c, int32_t f, int32_t s);
    std::string DumpState() const override;

private:
    void OnCardClicked(Card* card);
    int32_t GetRememberChance();
    void SwitchToCharacterTurn();
    void SwitchToEnemyTurn();

    void OnBoardStart();
    void OnPairFound(int32_t i2, int32_t i1);
    void OnMismatch();
    void OnBoardFinished();
    void OnMatchEnd();

    bool IsRemembered(const Card* card) const;
    void Remember(Card* card);
    void ClearMemory();
    void MarkSecondPlayerPair(Card* a, Card* b);

    zb::Sequence CharacterTurn();
    zb::Sequence EnemyTurn();
    zb::Sequence Question();

    bool twoPlayersGame = false;
    bool isFirstPlayerTurn = true;
    bool isMinigameMode = false;
    std::vector<Card*> rememberCards;
    int32_t rememberChance = 0;
    zb::Color secondPlayerFrameColor = zb::Color::FromBytes(251, 117, 255, 100);
    zb::Color secondPlayerBackColor = zb::Color::FromBytes(0, 230, 255, 100);
};
