#pragma once
#include <functional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "game/Popups/Minigames/GameControllerSeam.h"

namespace zb {
class Element;
}

// What the game and progress screens ask of the game dispatcher and hear from it. The scene points the calls
// at the GameController and relays the dispatcher's events into the actions here, so the screens can be built
// and tested without the games. The two flags are the dispatcher's level-play state: IsMiniamesMode (set by
// the level flow and the minigames menu through SetMiniamesMode, which also tells the dispatcher) and
// RequestLevelCompleted (written and read by the screens only). It sits on the dispatcher's element.
class GameDispatcherLink : public zb::Component {
public:
    zb::Element* Element = nullptr;  // the dispatcher's element, moved into place before a level or a competition

    bool IsMiniamesMode = false;
    bool RequestLevelCompleted = false;
    void SetMiniamesMode(bool value) {
        IsMiniamesMode = value;
        MiniamesModeChanged.Invoke(value);
    }
    zb::Action<bool> MiniamesModeChanged;

    // Calls into the dispatcher.
    zb::Action<int> StartPairsGame;                    // layout number
    zb::Action<int, int, bool> StartCompetitionGame;   // first, second (CharacterType), two players
    zb::Action<> StopGames;
    zb::Action<> OnQuestionClicked;
    std::function<bool()> IsGameRunning;

    // The same dispatcher as the minigames menu and the competition set-up see it.
    GameControllerSeam Menus;

    // The dispatcher's events, relayed.
    zb::Action<> OnGameStart;
    zb::Action<> OnQuestionStart;
    zb::Action<> OnQuestionEnd;
    zb::Action<bool> OnGameResult;
    zb::Action<> OnGameFinished;

    std::string DumpState() const override {
        return std::string("GameDispatcherLink minigames=") + (IsMiniamesMode ? "true" : "false") +
               " levelCompleted=" + (RequestLevelCompleted ? "true" : "false");
    }
};
