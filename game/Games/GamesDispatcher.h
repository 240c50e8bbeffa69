#pragma once
#include <queue>

#include "engine/core/Action.h"
#include "engine/core/Vector2.h"
#include "game/Decks/DeckTypes.h"

// What the screens and the menus ask of the games and hear from them. GameController runs the games behind
// it; a screen or a menu holds only this, so it can be tested with a stand-in.
class GamesDispatcher {
public:
    virtual ~GamesDispatcher() = default;

    // Each holds one listener, assigned by the game screen.
    zb::Action<> OnGameStart;
    zb::Action<> OnQuestionStart;
    zb::Action<> OnQuestionEnd;
    zb::Action<> OnGameFinished;
    zb::Action<bool> OnGameResult;

    // Set by the minigames menu; cleared by the progress screen before every level and competition.
    bool IsMiniamesMode = false;
    // Set by the game screen when a level is won, read and cleared by the progress screen.
    bool RequestLevelCompleted = false;

    // Places the games on their stage: a level at x 1020, a competition at x 510, a minigame where the menu
    // puts it.
    virtual void MoveTo(zb::Vector2 position) = 0;
    // The pairs board of a level (`level` is the layout number); its end starts the level's question game.
    virtual void StartPairsGame(int level) = 0;
    virtual void StartWhereIsGame(int count) = 0;
    virtual void StartWhoIsItGame(int count) = 0;
    virtual void StartFindAllGame(std::queue<DeckTypes> decks, bool isMinigame) = 0;
    // The players are CharacterCard::CharacterType values (BEE, KID, BUNNY, CHICK).
    virtual void StartCompetitionGame(int firstPlayer, int secondPlayer, bool twoPlayersGame) = 0;

    // Some game is running.
    virtual bool IsGameRunning() const = 0;
    // Stops every game; a game that is not running is left alone.
    virtual void StopGames() = 0;
    // The question button: repeats the running game's spoken question.
    virtual void OnQuestionClicked() = 0;
};
