#pragma once

namespace zb {
class Element;
}
class GamesDispatcher;
class PopupCompetition;

// The competition set-up as the scene stores it, built inactive under `parent` (a full-canvas element centred
// on the screen); `covered` is what it hides while shown; `game` the dispatcher's calls (may be null).
//
//   PopupCompetition (PopupCompetition)
//     Padding: TextTitile, TextPlayerFirst, First/Bee..Chick, TextPlayerSecond, Second/Bee..Chick (each a
//              CharacterMenuItem: HexTop, HexBottom, HexSelectedTop, HexSelectedBottom, Mask/Image, Gradient
//              (the button) -> OnCharacterFirstPlayerClicked / OnCharacterSecondPlayerClicked),
//              Friend (Text: BtnPlayWithFriend) -> OnPlayWithFriendClicked,
//              Character (Text: BtnPlayWithCharacter) -> OnPlayWithCharacterClicked, Close -> OnCloseClicked
class PopupCompetitionBuilder {
public:
    static PopupCompetition* Build(zb::Element& parent, zb::Element* covered, GamesDispatcher* game);
};
