#pragma once

namespace zb {
class Element;
}
class FindAllGameController;

// The find-all game's element "FindAllGame" (inactive until a game starts): the title panel over a board of
// twelve card places, four by three.
FindAllGameController* BuildFindAllGame(zb::Element& parent);
