#pragma once
#include <queue>

#include "engine/core/Component.h"
#include "game/Decks/DeckTypes.h"
#include "game/Games/GamesDispatcher.h"

class PairGameController;
class WhoIsItGameController;
class WhereIsGameController;
class FindAllGameController;
class CompetitionGameController;

// The one door to the five games (the GamesDispatcher the screens and menus hold): they start, stop and
// question the games here, and hear their events from here. A level is a chain of two games, the pairs board and then one of the three question games, picked by
// the level's newest card; from the minigames menu each game stands alone.
//
// The games are found under this element when it is created: the pairs board is the component on the child
// "PairGame", every other game the first component of its kind among all descendants, inactive ones included.
class GameController : public zb::Component, public GamesDispatcher {
public:
    static constexpr int GamesLevelCount = 3;

    // Moves this element, which holds every game.
    void MoveTo(zb::Vector2 position) override;
    void StartPairsGame(int level) override;
    void StartWhereIsGame(int count) override;
    void StartWhoIsItGame(int count) override;
    void StartFindAllGame(std::queue<DeckTypes> decks, bool isMinigame) override;
    void StartCompetitionGame(int firstPlayer, int secondPlayer, bool twoPlayersGame) override;
    bool IsGameRunning() const override;
    void StopGames() override;
    void OnQuestionClicked() override;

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
