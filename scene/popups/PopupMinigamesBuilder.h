#pragma once
#include <functional>

namespace zb {
class Element;
}
class GamesDispatcher;
class PopupCompetition;
class PopupMinigames;

// The minigames menu as the scene stores it, built inactive under `parent` (a full-canvas element centred on
// the screen); `covered` is what it hides while shown; `game` the dispatcher's calls and `competition` the
// competition set-up (either may be null). `back` is what the menu's own Back arrow does; the game
// screen gives its Back, which closes the menu and itself together (without it the arrow only hides the menu).
//
//   PopupMinigames (PopupMinigames)
//     Padding/Menu: TextTitile, Alphabet, WhereIs, WhoIsIt, Find, Competition (each a MenuItem with an
//                   Animator "AnimState" 0 idle / 1 shine, Panel, Icon/Image, a caption, a button -> OnCliked),
//                   MoreGames (TextMoreGames) -> OnCliked(MORE_GAMES), Back -> `back`
//     Padding/Locker (the parental gate)
class PopupMinigamesBuilder {
public:
    static PopupMinigames* Build(zb::Element& parent, zb::Element* covered, GamesDispatcher* game,
                                 PopupCompetition* competition, std::function<void()> back = {});
};
