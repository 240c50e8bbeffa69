#pragma once
#include <array>
#include <vector>

#include "engine/core/Action.h"
#include "game/Decks/DeckTypes.h"
#include "game/Popups/BasePopup.h"

namespace zb {
class Animator;
class Element;
class Image;
class ScrollSnap;
class Text;
}
class DeckCard;

// The deck chooser: the thirteen decks in a snapping carousel, the current one framed in green with a tick, finished ones
// with their cup, the icon and name of the centred deck and a select button for any deck but the current one;
// below, the cup of all decks.
class PopupDecks : public BasePopup {
public:
    // The popup's opening clips ("AnimState").
    enum AnimState { SHOW = 0, SHOW_WIN = 1, SHOW_SUPER_CUP_WIN = 2 };
    static constexpr const char* DeckCardPrefab = "Prefabs/Decks/Deck";
    // Finishing this many decks wins the cup of all decks.
    static constexpr int SuperCupDecks = 6;

    zb::Element* Slider = nullptr;
    zb::ScrollSnap* Scroll = nullptr;
    zb::Element* BtnSelect = nullptr;
    zb::Image* Icon = nullptr;
    zb::Text* Title = nullptr;
    // The cup of all decks: the scene points this at its SuperCup's UpdateState(animated).
    zb::Action<bool> SuperCupUpdateState;
    zb::Text* BtnClose = nullptr;
    zb::Text* BtnTextSelect = nullptr;
    zb::Text* TextTheSmartest = nullptr;


    // Plain opening, centred on the given deck (a DeckTypes value).
    void Show(int deckId);
    // Opening after a deck has been finished: the spoken invitation, or the cup fanfare at the sixth deck.
    void ShowWin(int deckId);
    // Through the popup base: the plain opening on the current deck.
    void Show() override;

    void OnSelectClick();
    void OnCloseClick();
    // Raised by the opening clips: brings the carousel to the deck the popup was opened for.
    void OnShowEvent();

    const std::vector<DeckCard*>& Cards() const { return cards; }
    std::string DumpState() const override;

private:
    void Open(int deckId);
    void Init();
    void OnPanelCentred(int index);
    void ShowDeck(DeckTypes type);
    void SetAnimState(AnimState state);

    std::vector<DeckCard*> cards;
    int deckId = 0;
};
