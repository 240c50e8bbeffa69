/*
 * Dresses a carousel card with its deck's title picture and takes its badges from the state held
 * by Decks. Bind ties the card to a deck; after that the owner must call UpdateState whenever the
 * current or completed decks change, because the card does not watch for it.
 */
#include "game/Popups/Decks/DeckCard.h"

#include <string>

#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "game/DeckItem.h"
#include "game/Decks/Decks.h"

void DeckCard::Bind(int id, DeckTypes type) {
    Id = id;
    Type = type;
    if (Image) {
        Image->SetSprite(Decks::TitlePicturePath(static_cast<int>(type)));
    }
    UpdateState();
}

void DeckCard::UpdateState() {
    if (Cup) {
        Cup->GetElement()->SetActive(Decks::GetDeckByType(Type).IsCompleted());
    }
    if (HexSelected) {
        HexSelected->GetElement()->SetActive(Type == Decks::GetCurrentDeck().Type());
        HexSelected->SetColor(zb::Color{138.0f / 255.0f, 1.0f, 0.0f, 1.0f});
    }
}

std::string DeckCard::DumpState() const {
    std::string state = "DeckCard id=" + std::to_string(Id) + " type=" + Decks::FolderName(static_cast<int>(Type));
    // Reports the badges as displayed, not as Decks has them now.
    if (HexSelected && HexSelected->GetElement()->IsActiveSelf()) {
        state += " current";
    }
    if (Cup && Cup->GetElement()->IsActiveSelf()) {
        state += " cup";
    }
    return state;
}
