#include "scene/screens/GamesStage.h"

#include "engine/core/Element.h"

void GamesStage::LateUpdate() {
    if (!Dispatcher) {
        return;
    }
    zb::Element* own = GetElement();
    // The stage may be scaled to fit a wide display: the board's centre still lands on the stage's origin.
    own->Position = {-Dispatcher->Position.x * own->Scale.x, -Dispatcher->Position.y * own->Scale.y};
    if (Backdrop) {
        Backdrop->Position = Dispatcher->Position;
        const bool running = IsGameRunning && IsGameRunning();
        if (Backdrop->IsActiveSelf() != running) {
            Backdrop->SetActive(running);
        }
    }
}
