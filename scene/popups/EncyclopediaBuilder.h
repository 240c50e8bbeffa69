#pragma once

namespace zb {
class Element;
}
class Encyclopedia;

// The encyclopedia as the scene stores it, built inactive under `parent` (a full-canvas element centred on the
// screen); `covered` is what it hides while shown.
//
//   Encyclopedia (Encyclopedia)
//     Padding: Icon, TextCurrentDeck, Tiles/Item0..Item11 (EncyclopediaItem + Button -> OnClick; Hex, Front,
//              Selected, QuestionMark), ImageCurrentCard, TextCurrentCard, Close (BtnClose) -> OnCloseClicked
class EncyclopediaBuilder {
public:
    static Encyclopedia* Build(zb::Element& parent, zb::Element* covered);
};
