#pragma once

namespace zb {
class Element;
}
class WhoIsItGameController;

// The who-is-it game's element "WhoIsItGame" (inactive until a game starts): the picture card on the left
// with three question marks about it, and three answer buttons on the right, top to bottom.
WhoIsItGameController* BuildWhoIsItGame(zb::Element& parent);
