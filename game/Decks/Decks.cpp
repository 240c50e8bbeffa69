/*
 * Joins three sources: the fixed catalogue rows, the current language and the saved progress.
 * Names are picked from a row by language, paths are put together from the row's folder and, for
 * clips, a voice folder, and the progress lookups hand out the record's own entries rather than
 * copies. Deck ids are checked before they index the rows, with a fallback deck for undefined
 * ones. The two All... lists are built with the same path functions as the single lookups, so both
 * follow one naming scheme.
 */
#include "game/Decks/Decks.h"

#include <algorithm>

#include "game/Decks/DeckTable.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"
#include "game/Languages.h"

namespace {

// A catalogue word in the current language; only the English name carries the vowel flag.
WordVowel InAppLanguage(const DeckTable::Word& word) {
    // The language's number indexes Names directly, so each row has to list its names in the order
    // of AppLanguageType.
    const AppLanguageType language = LanguageController::AppLanguage();
    return WordVowel(word.Names[static_cast<size_t>(language)],
                     language == AppLanguageType::English && word.EnglishVowel);
}

// FolderName replaces an undefined id, so the paths built on this name an existing catalogue deck
// whatever id comes in. Card ids get no such check.
std::string DeckFolder(int deckId) { return "Decks/" + Decks::FolderName(deckId) + "/"; }

// Read anew on each call, so a clip path belongs to the language current when it was built; a path
// kept across a language change still names the old folder.
std::string VoiceFolder() { return Languages::Of(LanguageController::AppLanguage()).VoiceFolder; }

} // namespace

Decks::CardNamesEN Decks::GetDeckCardNamesById(int id) {
    // The fallback here is deck 3, unlike the deck name and folder lookups, which fall back to
    // deck 0, so an undefined id gives a name and cards from different decks.
    const int deck = IsDefinedDeckType(id) ? id : static_cast<int>(DeckTypes::DomesticAnimals);
    CardNamesEN names;
    for (int card = 0; card < CardCount; ++card) {
        names[card] = InAppLanguage(DeckTable::Rows[deck].Cards[card]);
    }
    return names;
}

WordVowel Decks::GetDeckNameByType(int type) {
    return InAppLanguage(DeckTable::Rows[IsDefinedDeckType(type) ? type : 0].Name);
}

DeckTypes Decks::GetDeckTypeById(int deckId) {
    return IsDefinedDeckType(deckId) ? static_cast<DeckTypes>(deckId) : DeckTypes::ForestAnimals;
}

DeckItem& Decks::GetCurrentDeck() { return GameManager::Progress().GetCurrentDeck(); }

DeckItem& Decks::GetDeckByType(DeckTypes type) { return GameManager::Progress().GetDeckById(static_cast<int>(type)); }

// The pointers lead into the progress record, so they hold only while its entries stay in place,
// and changes made through them change the record.
std::vector<DeckItem*> Decks::GetCompletedDecks() {
    std::vector<DeckItem*> completed;
    for (DeckItem& deck : GameManager::Progress().Decks()) {
        if (deck.IsCompleted()) {
            completed.push_back(&deck);
        }
    }
    // Completion times are whole minutes, so two decks can tie; the stable sort then leaves them
    // in the record's order.
    std::stable_sort(completed.begin(), completed.end(),
                     [](const DeckItem* a, const DeckItem* b) { return a->CompletedAt() < b->CompletedAt(); });
    return completed;
}

std::vector<DeckItem*> Decks::GetDecksWithFirstCompetitionCompleted() {
    std::vector<DeckItem*> decks;
    for (DeckItem& deck : GameManager::Progress().Decks()) {
        // A deck at level 4 has its first competition still to play, so level 5 is the first that
        // counts.
        if (deck.Level() > 4) {
            decks.push_back(&deck);
        }
    }
    return decks;
}

std::string Decks::FolderName(int deckId) { return DeckTable::Rows[static_cast<int>(GetDeckTypeById(deckId))].Folder; }

std::vector<DeckTypes> Decks::InCarouselOrder() {
    std::vector<DeckTypes> order(DeckTypesCount);
    for (int deck = 0; deck < DeckTypesCount; ++deck) {
        // This turns deck-to-place into place-to-deck: a deck 5 with CarouselPlace 2 lands in
        // order[2]. The places have to be a full set from 0 to DeckTypesCount - 1 without repeats,
        // because a repeat would overwrite one deck and leave another slot at its initial
        // ForestAnimals, and a larger place would write past the vector.
        order[static_cast<size_t>(DeckTable::Rows[deck].CarouselPlace)] = static_cast<DeckTypes>(deck);
    }
    return order;
}

std::string Decks::CardPicturePath(int deckId, int cardId) {
    return DeckFolder(deckId) + "Images/" + std::to_string(cardId + 1);
}
std::string Decks::TitlePicturePath(int deckId) { return DeckFolder(deckId) + "Images/Title"; }
std::string Decks::IconPicturePath(int deckId) { return DeckFolder(deckId) + "Images/Icon"; }
std::string Decks::HexPicturePath(int deckId) { return DeckFolder(deckId) + "Images/Hex"; }
std::string Decks::CupPicturePath(int deckId) { return DeckFolder(deckId) + "Images/Cup"; }
std::string Decks::CupGreyPicturePath(int deckId) { return DeckFolder(deckId) + "Images/CupGrey"; }

std::string Decks::CardClipPath(int deckId, int cardId) {
    return CardClipPath(deckId, cardId, VoiceFolder());
}
std::string Decks::CardClipPath(int deckId, int cardId, const std::string& audioFolder) {
    return DeckFolder(deckId) + audioFolder + "/" + std::to_string(cardId + 1);
}
std::string Decks::TitleClipPath(int deckId) { return TitleClipPath(deckId, VoiceFolder()); }
std::string Decks::TitleClipPath(int deckId, const std::string& audioFolder) {
    return DeckFolder(deckId) + audioFolder + "/Title";
}
std::string Decks::CupOfClipPath(int deckId) { return CupOfClipPath(deckId, VoiceFolder()); }
std::string Decks::CupOfClipPath(int deckId, const std::string& audioFolder) {
    return DeckFolder(deckId) + audioFolder + "/CupOf";
}

// Each deck adds 17 paths, its 12 cards and then five single pictures. A new kind of picture has
// to be added here as well as getting its own path function.
std::vector<std::string> Decks::AllPicturePaths() {
    std::vector<std::string> paths;
    for (int deck = 0; deck < DeckTypesCount; ++deck) {
        for (int card = 0; card < CardCount; ++card) {
            paths.push_back(CardPicturePath(deck, card));
        }
        paths.push_back(TitlePicturePath(deck));
        paths.push_back(IconPicturePath(deck));
        paths.push_back(HexPicturePath(deck));
        paths.push_back(CupPicturePath(deck));
        paths.push_back(CupGreyPicturePath(deck));
    }
    return paths;
}

std::vector<std::string> Decks::AllClipPaths() {
    std::vector<std::string> paths;
    for (const Languages::Language& language : Languages::All) {
        // The folder is passed on explicitly, because the shorter overloads would use the current
        // language's folder on every pass. Each language adds 14 clips a deck: 12 cards, the title
        // and the cup.
        const std::string folder = language.VoiceFolder;
        for (int deck = 0; deck < DeckTypesCount; ++deck) {
            for (int card = 0; card < CardCount; ++card) {
                paths.push_back(CardClipPath(deck, card, folder));
            }
            paths.push_back(TitleClipPath(deck, folder));
            paths.push_back(CupOfClipPath(deck, folder));
        }
    }
    return paths;
}
