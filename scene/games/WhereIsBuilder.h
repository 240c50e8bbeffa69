#pragma once

namespace zb {
class Element;
}
class WhereIsGameController;

// The where-is game's element "WhereIsGame" (inactive until a game starts): the title panel over a board of
// six card places, three by two.
WhereIsGameController* BuildWhereIsGame(zb::Element& parent);
