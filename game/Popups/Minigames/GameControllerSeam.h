#pragma once
#include <vector>

#include "engine/core/Action.h"
#include "game/Decks/DeckTypes.h"

namespace zb {
class Element;
}

// What the minigames menu and the competition set-up ask of the game dispatcher, as plain actions the scene
// points at the GameController (IsMiniamesMode, StartWhereIsGame, StartWhoIsItGame, StartFindAllGame,
// StartCompetitionGame and its element). Keeping the popups to these few calls lets them be built and tested
// without the games.
class GameControllerSeam {
public:
    zb::Element* Element = nullptr;                          // moved into place before a minigame starts
    zb::Action<bool> SetMiniamesMode;                        // IsMiniamesMode of the dispatcher
    zb::Action<int> StartWhereIsGame;                        // card count
    zb::Action<int> StartWhoIsItGame;                        // card count
    zb::Action<std::vector<DeckTypes>, bool> StartFindAllGame;  // the rounds' decks, isMinigame
    zb::Action<int, int, bool> StartCompetitionGame;         // first, second (CharacterType), with a friend
};
