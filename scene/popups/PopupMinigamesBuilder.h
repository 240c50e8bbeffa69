#pragma once

namespace zb {
class Element;
}
class GameControllerSeam;
class PopupCompetition;
class PopupMinigames;

// The minigames menu as the scene stores it, built inactive under `parent` (a full-canvas element centred on
// the screen); `covered` is what it hides while shown; `game` the dispatcher's calls and `competition` the
// competition set-up (either may be null).
//
//   PopupMinigames (PopupMinigames)
//     Padding/Menu: TextTitile, Alphabet, WhereIs, WhoIsIt, Find, Competition (each a MenuItem with an
//                   Animator "AnimState" 0 idle / 1 shine, Panel, Icon/Image, a caption, a button -> OnCliked),
//                   MoreGames (TextMoreGames) -> OnCliked(MORE_GAMES), Back -> Hide
//     Padding/Locker (the parental gate)
class PopupMinigamesBuilder {
public:
    static PopupMinigames* Build(zb::Element& parent, zb::Element* covered, GameControllerSeam* game,
                                 PopupCompetition* competition);
};
