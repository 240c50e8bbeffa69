#pragma once
#include "engine/core/Component.h"

namespace zb {
class Element;
}
class GameController;

// The stage the games play on, fixed on the screen below the game screen's buttons. The screens and the
// menus place the dispatcher's element within it (a level at x 1020, a competition at x 510, a minigame where
// the menu puts it); the stage keeps whichever board that is in the middle of the picture, and shows its
// honeycomb backdrop while a game runs.
class GamesStage : public zb::Component {
public:
    ::GameController* Dispatcher = nullptr;
    zb::Element* Backdrop = nullptr;

    void LateUpdate() override;
};
