#include "scene/screens/GamesStage.h"

#include "engine/core/Element.h"
#include "game/Games/GameController.h"

void GamesStage::LateUpdate() {
    if (!Dispatcher) {
        return;
    }
    zb::Element* own = GetElement();
    const zb::Vector2 games = Dispatcher->GetElement()->Position;
    // The stage may be scaled to fit a wide display: the board's centre still lands on the stage's origin.
    own->Position = {-games.x * own->Scale.x, -games.y * own->Scale.y};
    if (Backdrop) {
        Backdrop->Position = games;
        const bool running = Dispatcher->IsGameRunning();
        if (Backdrop->IsActiveSelf() != running) {
            Backdrop->SetActive(running);
        }
    }
}
