#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/DeckItem.h"
#include "game/Decks/DeckTable.h"
#include "game/Decks/DeckTypes.h"
#include "game/Decks/WordVowel.h"

// The game's view of the deck catalogue (DeckTable): the decks' names and the names of their twelve
// cards in the current language, the lookups of a deck's progress entry, and the resource paths of the decks'
// pictures and clips. Card ids 0 to 11 index the name tables; the card's picture and spoken name carry the
// number id + 1 ("Decks/Colors/Images/1" is card id 0).
class Decks {
public:
    static constexpr int CardCount = DeckTable::CardCount;
    using CardNames = std::array<std::string, CardCount>;
    using CardNamesEN = std::array<WordVowel, CardCount>;

    // The 12 card names of a deck in the current language; an undefined id gives the DomesticAnimals names.
    // Only English names carry the vowel flag.
    static CardNamesEN GetDeckCardNamesById(int id);
    // The deck's name in the current language; an undefined type gives the ForestAnimals name.
    static WordVowel GetDeckNameByType(int type);
    // The id as a deck type when it is one of the catalogue, otherwise ForestAnimals.
    static DeckTypes GetDeckTypeById(int deckId);

    // Lookups in the saved progress (GameManager::Progress()).
    static DeckItem& GetCurrentDeck();
    // An undefined type gives the first deck of the record.
    static DeckItem& GetDeckByType(DeckTypes type);
    // The finished decks, the one finished first first; equal times keep the ascending type order.
    static std::vector<DeckItem*> GetCompletedDecks();
    // The decks whose first competition (level 4) is won, that is whose level is above 4, in type order.
    static std::vector<DeckItem*> GetDecksWithFirstCompetitionCompleted();

    // Resource paths. The folder of a deck is its member name ("ForestAnimals"); an undefined id is
    // ForestAnimals. Card ids are 0 to 11.
    static std::string FolderName(int deckId);
    // Every deck in the order of the deck chooser's carousel.
    static std::vector<DeckTypes> InCarouselOrder();
    static std::string CardPicturePath(int deckId, int cardId);   // "Decks/<Folder>/Images/<id + 1>"
    static std::string TitlePicturePath(int deckId);              // "Decks/<Folder>/Images/Title"
    static std::string IconPicturePath(int deckId);               // "Decks/<Folder>/Images/Icon"
    static std::string HexPicturePath(int deckId);                // "Decks/<Folder>/Images/Hex"
    static std::string CupPicturePath(int deckId);                // "Decks/<Folder>/Images/Cup"
    static std::string CupGreyPicturePath(int deckId);            // "Decks/<Folder>/Images/CupGrey"
    // Clips in the current language's audio folder (Languages), or in the one given.
    static std::string CardClipPath(int deckId, int cardId);      // "Decks/<Folder>/<Audio>/<id + 1>"
    static std::string CardClipPath(int deckId, int cardId, const std::string& audioFolder);
    static std::string TitleClipPath(int deckId);                 // "Decks/<Folder>/<Audio>/Title"
    static std::string TitleClipPath(int deckId, const std::string& audioFolder);
    static std::string CupOfClipPath(int deckId);                 // "Decks/<Folder>/<Audio>/CupOf"
    static std::string CupOfClipPath(int deckId, const std::string& audioFolder);

    // Every picture and every clip (all three audio folders) of every deck.
    static std::vector<std::string> AllPicturePaths();
    static std::vector<std::string> AllClipPaths();
};
