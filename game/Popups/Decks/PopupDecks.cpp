/*
 * Opens the deck carousel, either for browsing or after a win, and makes the centred deck the
 * current one on request. Both ways in go through Open, which builds the cards when there are none
 * and refreshes texts and badges. Centring a card only previews its deck through ShowDeck; the
 * current deck changes in OnSelectClick alone. The remembered deckId is a deck type, while a
 * card's Id is its place in the carousel, and the two must not be mixed.
 */
#include "game/Popups/Decks/PopupDecks.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/DeckItem.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"
#include "game/Popups/Decks/DeckCard.h"

void PopupDecks::Show() { Show(static_cast<int>(Decks::GetCurrentDeck().Type())); }

void PopupDecks::Show(int id) {
    Open(id);
    SetAnimState(SHOW);
    SuperCupUpdateState.Invoke(false);
}

void PopupDecks::ShowWin(int id) {
    Open(id);
    GetElement()->SetActive(true);
    // The super cup appears only when the count of completed decks is exactly SuperCupDecks; below
    // or above it the ordinary win plays.
    if (static_cast<int>(Decks::GetCompletedDecks().size()) == SuperCupDecks) {
        AudioController::PlayCharacter(AudioController::TheSmartestCupWin());
        SetAnimState(SHOW_SUPER_CUP_WIN);
    } else {
        AudioController::PlayCharacter(AudioController::ChooseNewDeck());
        SetAnimState(SHOW_WIN);
    }
    SuperCupUpdateState.Invoke(true);
}

void PopupDecks::Open(int id) {
    // The base version is named outright because this class's own Show leads back into Open and
    // would never end.
    BasePopup::Show();
    deckId = id;
    // Later openings reuse the cards. If there was no Slider the list stays empty, and the next
    // opening tries again.
    if (cards.empty()) {
        Init();
    }
    if (BtnTextSelect) {
        BtnTextSelect->SetText(LanguageController::SelectTitle());
    }
    if (BtnClose) {
        BtnClose->SetText(LanguageController::CloseTitle());
    }
    if (TextTheSmartest) {
        TextTheSmartest->SetText(LanguageController::TheSmartestTitle());
    }
    ShowDeck(Decks::GetDeckTypeById(deckId));
    for (DeckCard* card : cards) {
        card->UpdateState();
    }
}

void PopupDecks::Init() {
    cards.clear();
    if (!Slider) {
        zb::Log::Error("PopupDecks: no Slider for the deck cards");
        return;
    }
    const std::vector<DeckTypes> order = Decks::InCarouselOrder();
    for (int id = 0; id < DeckTypesCount; ++id) {
        zb::Element* copy = zb::Prefabs::Instantiate(DeckCardPrefab, Slider);
        DeckCard* card = copy ? copy->GetComponent<DeckCard>() : nullptr;
        if (!card) {
            zb::Log::Error("PopupDecks: the deck card template has no DeckCard");
            continue;
        }
        copy->Name = "Deck" + std::to_string(id);
        // The id is the place in the carousel and order turns it into a deck, so order needs at
        // least DeckTypesCount entries.
        card->Bind(id, order[static_cast<size_t>(id)]);
        cards.push_back(card);
    }
    if (Scroll) {
        Scroll->OnPanelSelected.Add(this, &PopupDecks::OnPanelCentred);
    }
}

// An index that no card carries leaves the preview as it was.
void PopupDecks::OnPanelCentred(int index) {
    for (DeckCard* card : cards) {
        if (card->Id == index) {
            ShowDeck(card->Type);
            return;
        }
    }
}

void PopupDecks::ShowDeck(DeckTypes type) {
    if (BtnSelect) {
        // The current deck has nothing to select, so its button is hidden.
        BtnSelect->SetActive(type != Decks::GetCurrentDeck().Type());
    }
    if (Icon) {
        Icon->SetSprite(Decks::IconPicturePath(static_cast<int>(type)));
    }
    if (Title) {
        Title->SetText(Decks::GetDeckNameByType(static_cast<int>(type)).Name);
    }
}

void PopupDecks::SetAnimState(AnimState state) {
    if (auto* animator = GetElement()->GetComponent<zb::Animator>()) {
        animator->SetInteger("AnimState", state);
    }
}

// Finds the card that holds the requested deck and scrolls to its place; if no card holds it, the
// carousel stays where it is.
void PopupDecks::OnShowEvent() {
    if (!Scroll) {
        return;
    }
    for (DeckCard* card : cards) {
        if (static_cast<int>(card->Type) == deckId) {
            Scroll->GoToPanel(card->Id);
            return;
        }
    }
}

void PopupDecks::OnSelectClick() {
    if (!Scroll || cards.empty()) {
        return;
    }
    int centred = Scroll->CenteredPanel();
    // The scroll may report a panel outside the list of cards; the click then does nothing and the
    // popup stays open.
    if (centred < 0 || centred >= static_cast<int>(cards.size())) {
        return;
    }
    // The deck is changed before the cards refresh, since UpdateState asks Decks for the current
    // deck to place the green frame.
    GameManager::SetActiveDeck(cards[static_cast<size_t>(centred)]->Type);
    if (BtnSelect) {
        BtnSelect->SetActive(false);
    }
    for (DeckCard* card : cards) {
        card->UpdateState();
    }
    zb::Resources::UnloadUnusedAssets();
    Hide();
}

void PopupDecks::OnCloseClick() { Hide(); }

// The deck printed is the one the popup was opened for; scrolling or selecting does not change it.
std::string PopupDecks::DumpState() const {
    return BasePopup::DumpState() + " PopupDecks deck=" + Decks::FolderName(deckId);
}
