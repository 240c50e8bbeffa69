/*
 * Checks the deck catalogue: card and deck names by language, the lookups from ids and types to
 * records, the lists of decks that have got far enough, and the resource paths. Names and paths
 * follow the language stored in the preferences, which a test has to set first, while the lookups
 * work on the progress record held by GameManager. Cards and decks are numbered from 0, and
 * several tests cover what an undefined id falls back to.
 */
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/Decks/Decks.h"

namespace {

class DeckCatalogue : public GameFixture {};

// Gives card ids from 0 in rising order, the form of the recorded lists below.
std::vector<int> VowelIds(const Decks::CardNamesEN& names) {
    std::vector<int> ids;
    for (int i = 0; i < Decks::CardCount; ++i) {
        if (names[i].IsVowel) {
            ids.push_back(i);
        }
    }
    return ids;
}

} // namespace

TEST_F(DeckCatalogue, EnglishVowelFlagsAsRecorded) {
    SetLanguage(AppLanguageType::English);
    // The position is the deck id, and {} means no flagged card; indexing is unchecked, so a new
    // deck needs a list here too.
    const std::vector<std::vector<int>> expected = {{8}, {1}, {4}, {}, {2}, {3, 5}, {8}, {}, {5, 9}, {}, {0, 8}, {0, 2, 5}, {}};
    for (int deck = 0; deck < DeckTypesCount; ++deck) {
        EXPECT_EQ(VowelIds(Decks::GetDeckCardNamesById(deck)), expected[deck]) << Decks::FolderName(deck);
    }
    EXPECT_EQ(Decks::GetDeckCardNamesById(5)[3], WordVowel("Owl", true));
    EXPECT_EQ(Decks::GetDeckCardNamesById(5)[5], WordVowel("Eagle", true));
}

TEST_F(DeckCatalogue, CardNamesPerLanguage) {
    struct Case {
        AppLanguageType language;
        int deck;
        int card;
        const char* name;
    };
    // Deck 13 in the last case is one past the end and gives the domestic animals, hence Cow.
    const Case cases[] = {
        {AppLanguageType::Polish, 5, 0, "Paw"},
        {AppLanguageType::Polish, 5, 11, "Papuga"},
        {AppLanguageType::Polish, 0, 9, "Jeleń"},
        {AppLanguageType::Polish, 9, 10, "Łyżwiarstwo figurowe"},
        {AppLanguageType::Ukrainian, 0, 0, "Ведмідь"},
        {AppLanguageType::Ukrainian, 5, 9, "Ґава"},
        {AppLanguageType::Ukrainian, 12, 4, "Аґрус"},
        {AppLanguageType::English, 8, 2, "Police officer"},
        {AppLanguageType::English, 12, 11, "Dog-rose"},
        {static_cast<AppLanguageType>(1), 13, 0, "Cow"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(Decks::GetDeckCardNamesById(c.deck)[c.card].Name, c.name);
    }
    // The vowel flag belongs to English names; both other languages must leave it clear in all
    // decks.
    for (AppLanguageType language : {AppLanguageType::Ukrainian, AppLanguageType::Polish}) {
        SetLanguage(language);
        for (int deck = 0; deck < DeckTypesCount; ++deck) {
            EXPECT_TRUE(VowelIds(Decks::GetDeckCardNamesById(deck)).empty());
        }
    }
}

TEST_F(DeckCatalogue, UndefinedDeckIdsGiveDomesticAnimalCards) {
    SetLanguage(AppLanguageType::Polish);
    for (int id : {13, -1, 1000}) {
        // Whole card lists are compared. The fallback for cards is deck 3, unlike deck names and
        // types, which fall back to deck 0.
        EXPECT_EQ(Decks::GetDeckCardNamesById(id), Decks::GetDeckCardNamesById(3));
    }
    EXPECT_EQ(Decks::GetDeckCardNamesById(13)[0].Name, "Krowa");
}

TEST_F(DeckCatalogue, DeckNames) {
    SetLanguage(AppLanguageType::English);
    // The flag goes with the English name: deck 4 has it here and not in Ukrainian or Polish
    // below.
    EXPECT_EQ(Decks::GetDeckNameByType(4), WordVowel("Exotic animals", true));
    EXPECT_EQ(Decks::GetDeckNameByType(2), WordVowel("Shapes", false));
    EXPECT_EQ(Decks::GetDeckNameByType(13), WordVowel("Forest animals", false));
    EXPECT_EQ(Decks::GetDeckNameByType(-4), WordVowel("Forest animals", false));
    SetLanguage(AppLanguageType::Ukrainian);
    EXPECT_EQ(Decks::GetDeckNameByType(4), WordVowel("Екзотичні тварини", false));
    EXPECT_EQ(Decks::GetDeckNameByType(9), WordVowel("Види спорту", false));
    SetLanguage(AppLanguageType::Polish);
    EXPECT_EQ(Decks::GetDeckNameByType(4), WordVowel("Egzotyczne zwierzęta", false));
    EXPECT_EQ(Decks::GetDeckNameByType(0), WordVowel("Zwierzęta leśne", false));
    zb::Prefs::SetInt("language", 7);  // not a language: derived from the device (English here)
    EXPECT_EQ(Decks::GetDeckNameByType(12), WordVowel("Berries", false));
}

TEST_F(DeckCatalogue, DeckTypeById) {
    EXPECT_EQ(Decks::GetDeckTypeById(-1), DeckTypes::ForestAnimals);
    EXPECT_EQ(Decks::GetDeckTypeById(13), DeckTypes::ForestAnimals);
    EXPECT_EQ(Decks::GetDeckTypeById(12), DeckTypes::Berries);
    EXPECT_EQ(Decks::GetDeckTypeById(7), DeckTypes::Transport);
}

TEST_F(DeckCatalogue, CompletedDecksInOrderOfCompletion) {
    GameManager::SetProgress(Progress::FirstStart());
    Progress& progress = GameManager::Progress();
    DeckItem& birds = progress.GetDeckById(5);
    DeckItem& colors = progress.GetDeckById(1);
    // 16:40 is minute 16 * 60 + 40 = 1000 and 15:00 is minute 900, so colors comes first although
    // it is completed by the later call.
    now = {2024, 1, 1, 16, 40};  // minute 1000 of the day
    birds.SetIsCompleted(true);
    now = {2024, 1, 1, 15, 0};
    colors.SetIsCompleted(true);
    auto completed = Decks::GetCompletedDecks();
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0], &colors);
    EXPECT_EQ(completed[1], &birds);
    // Now both are completed at 15:00 with birds called first, so the order comes from the type, 1
    // before 5, and not from the calls.
    birds.SetIsCompleted(true);
    colors.SetIsCompleted(true);  // the same minute: type order
    completed = Decks::GetCompletedDecks();
    EXPECT_EQ(completed[0], &colors);
    EXPECT_EQ(completed[1], &birds);
}

TEST_F(DeckCatalogue, FirstCompetitionWonMeansAboveLevelFour) {
    GameManager::SetProgress(Progress::FirstStart());
    GameManager::Progress().GetDeckById(2).SetLevel(5);
    // Level 4 is the edge: it does not count, while 5 does, and the result follows type order, 2
    // before 11.
    GameManager::Progress().GetDeckById(3).SetLevel(4);
    GameManager::Progress().GetDeckById(11).SetLevel(13);
    auto decks = Decks::GetDecksWithFirstCompetitionCompleted();
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ(decks[0]->Type(), DeckTypes::Figures);
    EXPECT_EQ(decks[1]->Type(), DeckTypes::Fruits);
}

TEST_F(DeckCatalogue, LookupsReachTheRecord) {
    GameManager::SetProgress(Progress::FirstStart());
    GameManager::SetActiveDeck(DeckTypes::Vegetables);
    // Addresses are compared, so a copy of the deck with equal contents would not pass.
    EXPECT_EQ(&Decks::GetCurrentDeck(), &GameManager::Progress().GetDeckById(10));
    EXPECT_EQ(&Decks::GetDeckByType(DeckTypes::Birds), &GameManager::Progress().GetDeckById(5));
    EXPECT_EQ(&Decks::GetDeckByType(static_cast<DeckTypes>(40)), &GameManager::Progress().Decks()[0]);
}

TEST_F(DeckCatalogue, ResourcePaths) {
    SetLanguage(AppLanguageType::Polish);
    // File numbers start at 1, so card 8 is file 9; pictures are shared by the languages, and
    // clips sit in a folder of their language.
    EXPECT_EQ(Decks::CardPicturePath(0, 8), "Decks/ForestAnimals/Images/9");
    EXPECT_EQ(Decks::CardClipPath(0, 8), "Decks/ForestAnimals/AudioPL/9");
    EXPECT_EQ(Decks::CardPicturePath(1, 0), "Decks/Colors/Images/1");
    EXPECT_EQ(Decks::CardPicturePath(1, 11), "Decks/Colors/Images/12");
    EXPECT_EQ(Decks::CupGreyPicturePath(99), "Decks/ForestAnimals/Images/CupGrey");
    SetLanguage(AppLanguageType::Ukrainian);
    EXPECT_EQ(Decks::TitleClipPath(9), "Decks/Sport/Audio/Title");
    SetLanguage(AppLanguageType::English);
    EXPECT_EQ(Decks::CupOfClipPath(3), "Decks/DomesticAnimals/AudioEN/CupOf");
    EXPECT_EQ(Decks::HexPicturePath(12), "Decks/Berries/Images/Hex");
    std::vector<std::string> clips = Decks::AllClipPaths();
    std::set<std::string> all(clips.begin(), clips.end());
    // 3 languages, 13 decks and 14 clips a deck make 546; counting a set also catches two clips
    // that share a path. Pictures have no language factor: 13 * 17 = 221.
    EXPECT_EQ(all.size(), 3u * 13u * 14u);
    EXPECT_EQ(Decks::AllPicturePaths().size(), 13u * 17u);
}
