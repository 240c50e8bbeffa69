/*
 * Starts, stops and queries the five games and passes their events on to the dispatcher's own
 * actions. Each start method wires the games if that has not happened yet, raises OnGameStart, and
 * then starts its game if one was found. In a level, the end of the pairs board leads to
 * StartSecondGame, which goes through one of those same start methods, so OnGameStart is raised
 * for both halves of the level but OnGameFinished only for the question game. CreateGameIds
 * supplies the card ids for where-is and who-is-it; find-all takes a queue of decks instead.
 */
#include "game/Games/GameController.h"

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "game/Decks/Decks.h"
#include "game/Games/Competition/CompetitionGameController.h"
#include "game/Games/FindAll/FindAllGameController.h"
#include "game/Games/Pairs/PairGameController.h"
#include "game/Games/WhereIs/WhereIsGameController.h"
#include "game/Games/WhoIsIt/WhoIsItGameController.h"
#include "game/Progress.h"

void GameController::Awake() { Wire(); }

void GameController::Wire() {
    if (wired) {
        return;
    }
    // The flag is set before the search, so a game that is absent now is not looked for again and
    // its pointer stays null. That is why the other methods test each pointer.
    wired = true;
    // This board is looked up by name because the competition has a PairGameController of its own.
    if (zb::Element* pairs = GetElement()->Find("PairGame")) {
        pairGameController = pairs->GetComponent<PairGameController>();
    }
    whereIsGameController = GetElement()->GetComponentInChildren<WhereIsGameController>(true);
    findAllGameController = GetElement()->GetComponentInChildren<FindAllGameController>(true);
    whoIsItGameController = GetElement()->GetComponentInChildren<WhoIsItGameController>(true);
    competitionGameController = GetElement()->GetComponentInChildren<CompetitionGameController>(true);

    // The pairs board of a level hands over to the question game; its own result decides nothing.
    if (pairGameController) {
        pairGameController->OnGameFinished = [this] { StartSecondGame(); };
        pairGameController->OnQuestionStart = [this] { OnQuestionStart.Invoke(); };
        pairGameController->OnQuestionEnd = [this] { OnQuestionEnd.Invoke(); };
    }
    BaseGame* deciding[] = {whereIsGameController, findAllGameController, whoIsItGameController,
                            competitionGameController};
    for (BaseGame* game : deciding) {
        if (!game) {
            continue;
        }
        // The handlers capture this, so the games must not raise events once this controller is
        // gone.
        game->OnGameFinished = [this] { OnGameFinished.Invoke(); };
        game->OnQuestionStart = [this] { OnQuestionStart.Invoke(); };
        game->OnQuestionEnd = [this] { OnQuestionEnd.Invoke(); };
        game->OnGameResult = [this](bool success) { OnGameResult.Invoke(success); };
    }
}

void GameController::MoveTo(zb::Vector2 position) { GetElement()->Position = position; }

void GameController::StartPairsGame(int level) {
    Wire();
    OnGameStart.Invoke();
    if (pairGameController) {
        pairGameController->StartGame(level, false, false);
    }
}

void GameController::StartWhereIsGame(int count) {
    Wire();
    OnGameStart.Invoke();
    if (whereIsGameController) {
        whereIsGameController->StartGame(CreateGameIds(count, true));
    }
}

void GameController::StartWhoIsItGame(int count) {
    Wire();
    OnGameStart.Invoke();
    if (whoIsItGameController) {
        whoIsItGameController->StartGame(CreateGameIds(count, true));
    }
}

void GameController::StartFindAllGame(std::queue<DeckTypes> decks, bool isMinigame) {
    Wire();
    OnGameStart.Invoke();
    if (findAllGameController) {
        findAllGameController->StartGame(std::move(decks), isMinigame);
        // StartGame only deals the board and speaks nothing, so the first question has to be
        // voiced here.
        findAllGameController->VoiceQuestion();
    }
}

void GameController::StartCompetitionGame(int firstPlayer, int secondPlayer, bool twoPlayersGame) {
    Wire();
    OnGameStart.Invoke();
    if (competitionGameController) {
        competitionGameController->StartGame(firstPlayer, secondPlayer, IsMiniamesMode, twoPlayersGame);
    }
}

// A game that was not found counts as not running.
bool GameController::IsGameRunning() const {
    const BaseGame* games[] = {pairGameController, whoIsItGameController, whereIsGameController,
                               findAllGameController, competitionGameController};
    return std::any_of(std::begin(games), std::end(games),
                       [](const BaseGame* game) { return game && !game->IsGameFinished; });
}

// StopGame is called on every game found, running or not, so each game's StopGame has to cope with
// being idle.
void GameController::StopGames() {
    if (pairGameController) {
        pairGameController->StopGame();
    }
    if (whoIsItGameController) {
        whoIsItGameController->StopGame();
    }
    if (whereIsGameController) {
        whereIsGameController->StopGame();
    }
    if (findAllGameController) {
        findAllGameController->StopGame();
    }
    if (competitionGameController) {
        competitionGameController->StopGame();
    }
}

// Only the first unfinished game in this order speaks, so two questions are never started by one
// press.
void GameController::OnQuestionClicked() {
    if (whereIsGameController && !whereIsGameController->IsGameFinished) {
        whereIsGameController->VoiceQuestion();
    } else if (findAllGameController && !findAllGameController->IsGameFinished) {
        findAllGameController->VoiceQuestion();
    } else if (whoIsItGameController && !whoIsItGameController->IsGameFinished) {
        whoIsItGameController->VoiceQuestion();
    } else if (competitionGameController && !competitionGameController->IsGameFinished) {
        competitionGameController->VoiceQuestion();
    } else if (pairGameController && !pairGameController->IsGameFinished) {
        pairGameController->VoiceQuestion();
    }
}

void GameController::StartSecondGame() {
    const DeckItem& deck = Decks::GetCurrentDeck();
    // The remainder is taken twice because % keeps the sign of a negative difference. A difference
    // of 4 gives 1, find-all; a difference of -1 gives -1, then 2 after adding 3, which is
    // who-is-it.
    const int k = ((deck.CurrentCardId() - Progress::CardMinId) % GamesLevelCount + GamesLevelCount) % GamesLevelCount;
    switch (k) {
    case 0:
        StartWhereIsGame(3);
        break;
    case 1: {
        // A queue of one deck makes the level's find-all game a single board.
        std::queue<DeckTypes> decks;
        decks.push(deck.Type());
        StartFindAllGame(std::move(decks), false);
        break;
    }
    default:
        StartWhoIsItGame(3);
        break;
    }
}

// Builds the ids in two steps: a draw without repeats from a pool of the lowest ids, then an
// optional shuffle. For example, a level with current card 4 and a count of 3 starts from the pool
// 0 to 4, takes 4 first, and draws two more from 0 to 3.
std::queue<int> GameController::CreateGameIds(int count, bool random) {
    const DeckItem& deck = Decks::GetCurrentDeck();
    const int current = deck.CurrentCardId();
    // A level draws from the cards up to and including the current one; a minigame draws from ids
    // 0 to count - 1.
    const int n = IsMiniamesMode ? count : current + 1;

    std::vector<int> pool;
    for (int id = 0; id < n; ++id) {
        pool.push_back(id);
    }
    std::vector<int> result;
    // A level's question game always asks about the card the level has just introduced.
    if (!IsMiniamesMode || deck.Level() == 1) {
        // Taking the current id out of the pool keeps it from being drawn a second time below. If
        // the pool does not hold it, as can happen in a minigame at level 1, nothing is removed.
        std::erase(pool, current);
        result.push_back(current);
    }
    // The pool can run dry only when a caller asks for more ids than there are cards to draw from.
    while (static_cast<int>(result.size()) < count && !pool.empty()) {
        int i = zb::Random::Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[i]);
        pool.erase(pool.begin() + i);
    }
    // Without this shuffle a current card added above would always be asked first.
    if (random) {
        // A generator of its own for this one shuffle, seeded from the shared source so that a seeded run
        // repeats itself.
        std::mt19937 shuffle(static_cast<uint32_t>(zb::Random::Range(0, INT_MAX)));
        std::uniform_int_distribution<int32_t> key(0, INT32_MAX);
        std::vector<std::pair<int32_t, int>> keyed;
        for (int id : result) {
            keyed.push_back({key(shuffle), id});
        }
        // Only the random keys are compared, and equal keys keep their draw order, so the ids
        // themselves never influence the result.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        result.clear();
        for (const auto& entry : keyed) {
            result.push_back(entry.second);
        }
    }
    std::queue<int> ids;
    for (int id : result) {
        ids.push(id);
    }
    return ids;
}

std::string GameController::DumpState() const {
    return std::string("GameController minigames=") + (IsMiniamesMode ? "1" : "0") +
           " running=" + (IsGameRunning() ? "1" : "0") + " levelCompleted=" + (RequestLevelCompleted ? "1" : "0");
}
