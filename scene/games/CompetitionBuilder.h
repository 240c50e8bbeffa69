#pragma once

namespace zb {
class Element;
}
class CompetitionGameController;

// The competition as the scene stores it, built under the game dispatcher's element (inactive until a match
// starts; its element is centred on the screen by the games stage):
//
//   CompetitionGame          CompetitionGameController
//     Board                  the match's own pairs board, layouts "0" to "3" (3, 5, 7, 9 pairs)
//     FirstPlayer            the child's card at the left (see PlayerCardBuilder)
//     SecondPlayer           the computer's or the friend's card at the right
//     FirstScore             a honey pill under the left card holding FirstPlayerCounter
//     SecondScore            the same at the right, holding SecondPlayerCounter
//     WinnerPanel            over the board at the end: TextWinner and a shower of stars; pops in as it appears
//
// The avatars draw on their own render layer (AvatarBuilder::AvatarLayer) through their own cameras; every
// screen camera above `gamesParent` is told to leave that layer out, so an avatar shows only in its picture.
class CompetitionBuilder {
public:
    static CompetitionGameController* Build(zb::Element& gamesParent);
};
