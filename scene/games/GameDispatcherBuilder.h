#pragma once
#include <functional>

namespace zb {
class Element;
}
class GameController;

// The game dispatcher's element "Games" with the three question games under it. `addOtherGames` puts the
// pairs board (a child named "PairGame") and the competition under the same element; it runs before the
// dispatcher is created, because the dispatcher finds its games when it is created.
GameController* BuildGameDispatcher(zb::Element& parent, const std::function<void(zb::Element&)>& addOtherGames = {});
