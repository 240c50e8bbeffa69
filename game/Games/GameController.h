#pragma once
#include <queue>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "game/Decks/DeckTypes.h"

class PairGameController;
class WhoIsItGameController;
class WhereIsGameController;
class FindAllGameController;
class CompetitionGameController;

// The one door to the five games: the screens start, stop and question them here, and hear their events from
// here. A level is a chain of two games, the pairs board and then one of the three question games, picked by
// the level's newest card; from the minigames menu each game stands alone.
//
// The games are found under this element when it is created: the pairs board is the component on the child
// "PairGame", every other game the first component of its kind among all descendants, inactive ones included.
class GameController : public zb::Component {
public:
    static constexpr int GamesLevelCount = 3;

    zb::Action<> OnGameStart;
    zb::Action<> OnQuestionStart;
    zb::Action<> OnQuestionEnd;
    zb::Action<> OnGameFinished;
    zb::Action<bool> OnGameResult;
    // Set by the minigames menu; cleared by the progress screen before every level.
    bool IsMiniamesMode = false;
    // Set by the game screen when a level is won, read and cleared by the progress screen.
    bool RequestLevelCompleted = false;

    // The pairs board of a level (`level` is the layout number); its end starts the level's question game.
    void StartPairsGame(int level);
    void StartWhereIsGame(int count);
    void StartWhoIsItGame(int count);
    void StartFindAllGame(std::queue<DeckTypes> decks, bool isMinigame);
    // The players are CharacterCard::CharacterType values (BEE, KID, BUNNY, CHICK).
    void StartCompetitionGame(int firstPlayer, int secondPlayer, bool twoPlayersGame);

    // Some game is running.
    bool IsGameRunning() const;
    // Stops every game; a game that is not running is left alone.
    void StopGames();
    // The question button: repeats the running game's spoken question.
    void OnQuestionClicked();

    // The card ids a where-is or who-is-it game asks about, in asking order.
    std::queue<int> CreateGameIds(int count, bool random);

    PairGameController* PairGame() const { return pairGameController; }
    WhoIsItGameController* WhoIsItGame() const { return whoIsItGameController; }
    WhereIsGameController* WhereIsGame() const { return whereIsGameController; }
    FindAllGameController* FindAllGame() const { return findAllGameController; }
    CompetitionGameController* CompetitionGame() const { return competitionGameController; }

    void Awake() override;
    std::string DumpState() const override;

private:
    // Finds the games and assigns their events; runs once, on creation or at the first call that needs them.
    void Wire();
    // The question game that follows a level's pairs board.
    void StartSecondGame();

    bool wired = false;
    PairGameController* pairGameController = nullptr;
    WhoIsItGameController* whoIsItGameController = nullptr;
    WhereIsGameController* whereIsGameController = nullptr;
    FindAllGameController* findAllGameController = nullptr;
    CompetitionGameController* competitionGameController = nullptr;
};
