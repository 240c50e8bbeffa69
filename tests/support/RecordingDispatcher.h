#pragma once
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/Decks/Decks.h"
#include "game/Games/GamesDispatcher.h"

// A stand-in for the games behind the screens and the menus: runs nothing and writes every call down as one
// line ("where 4", "find Birds Birds minigame", "competition 0 1 0", "stop", ...).
class RecordingDispatcher : public GamesDispatcher {
public:
    std::vector<std::string> Calls;
    zb::Vector2 Position;  // where the games were last placed
    bool Running = false;  // the answer to IsGameRunning

    void MoveTo(zb::Vector2 position) override { Position = position; }
    void StartPairsGame(int level) override { Calls.push_back("pairs " + std::to_string(level)); }
    void StartWhereIsGame(int count) override { Calls.push_back("where " + std::to_string(count)); }
    void StartWhoIsItGame(int count) override { Calls.push_back("who " + std::to_string(count)); }
    void StartFindAllGame(std::queue<DeckTypes> decks, bool isMinigame) override {
        std::string call = "find";
        for (; !decks.empty(); decks.pop()) {
            call += " " + Decks::FolderName(static_cast<int>(decks.front()));
        }
        Calls.push_back(call + (isMinigame ? " minigame" : ""));
    }
    void StartCompetitionGame(int firstPlayer, int secondPlayer, bool twoPlayersGame) override {
        Calls.push_back("competition " + std::to_string(firstPlayer) + " " + std::to_string(secondPlayer) + " " +
                        (twoPlayersGame ? "1" : "0"));
    }
    bool IsGameRunning() const override { return Running; }
    void StopGames() override { Calls.push_back("stop"); }
    void OnQuestionClicked() override { Calls.push_back("question"); }
};
