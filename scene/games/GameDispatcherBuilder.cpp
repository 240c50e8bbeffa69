#include "scene/games/GameDispatcherBuilder.h"

#include "engine/core/Element.h"
#include "game/Games/GameController.h"
#include "scene/games/FindAllBuilder.h"
#include "scene/games/WhereIsBuilder.h"
#include "scene/games/WhoIsItBuilder.h"

GameController* BuildGameDispatcher(zb::Element& parent, const std::function<void(zb::Element&)>& addOtherGames) {
    zb::Element* element = parent.CreateChild("Games");
    // Kept inactive while it is assembled, so that the dispatcher wakes up with every game in place.
    element->SetActive(false);
    if (addOtherGames) {
        addOtherGames(*element);
    }
    BuildWhereIsGame(*element);
    BuildWhoIsItGame(*element);
    BuildFindAllGame(*element);
    auto* dispatcher = element->AddComponent<GameController>();
    element->SetActive(true);
    return dispatcher;
}
