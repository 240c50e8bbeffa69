/*
 * Fills the card tiles for the current deck and keeps one of them selected, shown large and
 * spoken. Show sets the icon and captions, then Init opens or locks each tile and picks the first;
 * after that a tap comes back through the tile's OnClickListener to OnItemClicked. Both paths end
 * in ShowCard and Speak, and a tile's index in Items serves as its card id throughout.
 */
#include "game/Popups/Encyclopedia/Encyclopedia.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/DeckItem.h"
#include "game/Decks/Decks.h"
#include "game/LanguageController.h"
#include "game/Popups/Encyclopedia/EncyclopediaItem.h"
#include "game/Popups/Minigames/FreePlayCards.h"

namespace {
const char* const SpeakingSequence = "SaySelectedItem";

int CurrentDeckId() { return static_cast<int>(Decks::GetCurrentDeck().Type()); }
}  // namespace

void Encyclopedia::Show() {
    BasePopup::Show();
    if (Icon) {
        Icon->SetSprite(Decks::IconPicturePath(CurrentDeckId()));
    }
    if (BtnClose) {
        BtnClose->SetText(LanguageController::CloseTitle());
    }
    Init();
}

void Encyclopedia::Init() {
    const int deckId = CurrentDeckId();
    // The first count tiles open and the rest lock: at level 1 the count is 4, so cards 0 to 3
    // show their pictures.
    const int count = FreePlayCards::Count(Decks::GetCurrentDeck().Level());
    for (size_t i = 0; i < Items.size(); ++i) {
        EncyclopediaItem* item = Items[i];
        const int cardId = static_cast<int>(i);
        if (cardId < count) {
            item->Enable(zb::Resources::LoadSprite(Decks::CardPicturePath(deckId, cardId)), HexAcive);
        } else {
            item->Disable(HexDisable, HexInactive);
        }
        // Clears a selection left from an earlier opening; OnItemClicked relies on at most one
        // tile being selected.
        item->Unselect();
        // Every opening connects the tiles again; the old connection goes first, so a tap is handled once.
        item->OnClickListener.Remove(this, &Encyclopedia::OnItemClicked);
        item->OnClickListener.Add(this, &Encyclopedia::OnItemClicked);
    }
    if (Items.empty()) {
        return;
    }
    Items[0]->Select();
    if (TextCurrentDeck) {
        TextCurrentDeck->SetText(Decks::GetDeckNameByType(deckId).Name);
    }
    ShowCard(0);
    Speak(Items[0]);
}

void Encyclopedia::OnItemClicked(EncyclopediaItem* item) {
    for (EncyclopediaItem* other : Items) {
        if (other->isSelected) {
            other->Unselect();
            break;
        }
    }
    item->Select();
    const int position = PositionOf(item);
    // A tile without a card has no name or picture to look up; going on would turn -1 into a huge
    // index in ShowCard.
    if (position < 0) {
        return;
    }
    ShowCard(position);
    Speak(item);
}

void Encyclopedia::ShowCard(int position) {
    const int deckId = CurrentDeckId();
    if (TextCurrentCard) {
        TextCurrentCard->SetText(Decks::GetDeckCardNamesById(deckId)[static_cast<size_t>(position)].Name);
    }
    if (ImageCurrentCard) {
        ImageCurrentCard->SetSprite(Decks::CardPicturePath(deckId, position));
    }
}

void Encyclopedia::Speak(EncyclopediaItem* item) {
    // Only the last tapped card is spoken: a newer tap cancels the name still waiting.
    StopSequence(SpeakingSequence);
    StartSequence(SpeakingSequence, SaySelectedItem(item));
}

zb::Sequence Encyclopedia::SaySelectedItem(EncyclopediaItem* item) {
    co_await zb::Wait(SpeakDelay);
    // The position is worked out after the wait, and a tile without a card stays silent.
    const int position = PositionOf(item);
    if (position >= 0) {
        AudioController::PlayCharacter(zb::Resources::LoadAudioClip(Decks::CardClipPath(CurrentDeckId(), position)));
    }
}

int Encyclopedia::PositionOf(const EncyclopediaItem* item) const {
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i] == item) {
            // An index at or past Decks::CardCount counts as not found, the same as a tile missing
            // from Items.
            return static_cast<int>(i) < Decks::CardCount ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

void Encyclopedia::OnCloseClicked() { Hide(); }
