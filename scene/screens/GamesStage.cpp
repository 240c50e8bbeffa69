#include "scene/screens/GamesStage.h"

#include "engine/core/Element.h"

void GamesStage::LateUpdate() {
    if (!Dispatcher) {
        return;
    }
    zb::Element* own = GetElement();
    own->Position = {-Dispatcher->Position.x, -Dispatcher->Position.y};
    if (Backdrop) {
        Backdrop->Position = Dispatcher->Position;
        const bool running = IsGameRunning && IsGameRunning();
        if (Backdrop->IsActiveSelf() != running) {
            Backdrop->SetActive(running);
        }
    }
}
