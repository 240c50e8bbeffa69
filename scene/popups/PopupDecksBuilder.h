#pragma once
#include <memory>

namespace zb {
class Element;
}
class PopupDecks;

// The deck chooser as the scene stores it, built inactive under `parent` (a full-canvas element centred on the
// screen); `covered` is what it hides while shown. Also registers the deck card template "Prefabs/Decks/Deck".
//
//   PopupDecks (PopupDecks, Animator "AnimState": 0 Show, 1 ShowWin, 2 ShowSuperCupWin, each -> OnShowEvent)
//     Padding: Scroll (ScrollSnap) / Slider (the thirteen cards), Icon, Title, SuperCup (Cup, TextTheSmartest),
//              Select (BtnTextSelect) -> OnSelectClick, Close (BtnClose) -> OnCloseClick
//   Deck card: DeckCard + Image (the title picture), HexSelected, Cup
//
// The cup of all decks is left for its owner to wire: point PopupDecks::SuperCupUpdateState at the SuperCup on
// "Padding/SuperCup".
class PopupDecksBuilder {
public:
    static PopupDecks* Build(zb::Element& parent, zb::Element* covered);
    static void RegisterDeckCard();
    static std::unique_ptr<zb::Element> BuildDeckCard();
};
