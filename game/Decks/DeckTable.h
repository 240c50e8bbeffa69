#pragma once
#include <array>

#include "game/AppLanguageType.h"
#include "game/Decks/DeckTypesCount.h"

// The decks as the content's tables give them (assets/decks/decks.tsv, one deck a row, and cards.tsv, one card
// a row). The build writes the rows from those tables (tools/content/deck_catalogue.py), so the game, its
// pictures and its voices name every deck and card alike, and a new deck is a new row with its cards, its
// pictures and its voices.
class DeckTable {
public:
    static constexpr int CardCount = 12;

    // A name in each of the game's languages, indexed by AppLanguageType; EnglishVowel says that the English
    // name begins with a vowel sound.
    struct Word {
        std::array<const char*, AppLanguageCount> Names;
        bool EnglishVowel;
    };
    struct Deck {
        const char* Folder;  // the member name, also the resource folder "Decks/<Folder>/"
        int CarouselPlace;   // the deck's place in the deck chooser's carousel, 0 first
        Word Name;
        std::array<Word, CardCount> Cards;  // by card id
    };

    // By deck id (the DeckTypes value, the deck's number in the stored progress).
    static const std::array<Deck, DeckTypesCount> Rows;
};
