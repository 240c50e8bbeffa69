/*
 * Checks how the game's progress is turned into JSON text, repaired when it is read back and
 * stamped with the local time. The helpers build the expected text by hand, so the writer is not
 * compared with itself. Normalise sends a stored text through FromJson and ToJson, and the repair
 * cases compare the outcome with a record of thirteen decks in type order, thirteen records
 * apiece. The later tests take the deck items and the minute count directly. The clock is shared
 * state, so the test that replaces it has to put it back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/LocalClock.h"
#include "game/Progress.h"

namespace {

// The stored form of one deck: its records' levels and scores as given.
std::string DeckJson(int type, int level, bool completed, int completedAt, const std::vector<std::pair<int, int>>& records) {
    // Key order and the lack of spaces matter, because the tests compare whole strings and not
    // parsed values.
    std::string text = "{\"type\":" + std::to_string(type) + ",\"level\":" + std::to_string(level) +
                       ",\"isCompleted\":" + (completed ? "true" : "false") + ",\"completedAt\":" +
                       std::to_string(completedAt) + ",\"difficultyRecords\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        text += (i ? "," : "") + std::string("{\"level\":") + std::to_string(records[i].first) + ",\"score\":" +
                std::to_string(records[i].second) + "}";
    }
    return text + "]}";
}

// Builds the level and score pairs of an unplayed deck. Index 0 and index 1 both hold level 1, and
// from there on the level equals the index: a count of 4 gives levels 1, 1, 2, 3. With 13 records
// the last level is therefore 12, not 13.
std::vector<std::pair<int, int>> FreshLevels(int count) {
    std::vector<std::pair<int, int>> records;
    for (int i = 0; i < count; ++i) {
        records.emplace_back(i == 0 ? 1 : i, 0);
    }
    return records;
}

// A whole record: decks of the given types, each fresh with `records` records.
std::string RecordJson(const std::vector<std::string>& decks, const std::string& activeDeckId = "0") {
    std::string text = "{\"decks\":[";
    // The comma goes in front of every deck but the first, so an empty list still gives valid
    // JSON.
    for (size_t i = 0; i < decks.size(); ++i) {
        text += (i ? "," : "") + decks[i];
    }
    return text + "],\"activeDeckId\":" + activeDeckId + "}";
}

// Thirteen fresh normalised decks, with some replaced.
std::string NormalisedJson(std::map<int, std::string> replaced = {}, const std::string& activeDeckId = "0") {
    std::vector<std::string> decks;
    for (int type = 0; type < 13; ++type) {
        // The count test keeps replaced[type] from inserting an empty text for a type that has no
        // replacement. Keys outside 0 to 12 would never be looked up.
        decks.push_back(replaced.count(type) ? replaced[type] : DeckJson(type, 1, false, 0, FreshLevels(13)));
    }
    return RecordJson(decks, activeDeckId);
}

// Gives the text a stored record has after one load and save. It returns a value, so it must use
// EXPECT_TRUE: the ASSERT macros work only in functions returning void. After a failed load it
// still returns the text of the empty progress, and the caller's comparison then reports a second
// failure.
std::string Normalise(const std::string& stored) {
    Progress progress;
    std::string problem;
    EXPECT_TRUE(Progress::FromJson(stored, progress, problem)) << problem;
    return progress.ToJson();
}

} // namespace

// The opening is spelled out literally as well as built by the helpers, so a mistake shared by
// DeckJson and FreshLevels would still show.
TEST(ProgressRecord, FirstStartTextIsExactlyTheStoredForm) {
    std::string text = Progress::FirstStart().ToJson();
    EXPECT_TRUE(text.starts_with(
              "{\"decks\":[{\"type\":0,\"level\":1,\"isCompleted\":false,\"completedAt\":0,\"difficultyRecords\":"
              "[{\"level\":1,\"score\":0},{\"level\":1,\"score\":0},{\"level\":2,\"score\":0},"))
        << text.substr(0, 200);
    std::vector<std::string> decks;
    for (int type = 0; type < 13; ++type) {
        // A first start writes ten records per deck, levels 1, 1, 2 up to 9. Loading is what
        // brings them to thirteen.
        decks.push_back(DeckJson(type, 1, false, 0, FreshLevels(10)));
    }
    EXPECT_EQ(text, RecordJson(decks));
    EXPECT_TRUE(text.ends_with("],\"activeDeckId\":0}"));
}

// Building a Progress directly repairs nothing: deck 4 stays ahead of deck 0, the lists keep their
// lengths and a negative score survives. The integer limits show that times and scores are written
// in full, sign included.
TEST(ProgressRecord, EveryNumberAndFlagIsWrittenAsStored) {
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    Progress progress({DeckItem(4, 13, true, least, {RecordItem(1, -4), RecordItem(12, most)}),
                       DeckItem(0, 2, false, most, {})},
                      4);
    EXPECT_EQ(progress.ToJson(), RecordJson({DeckJson(4, 13, true, least, {{1, -4}, {12, most}}),
                                             DeckJson(0, 2, false, most, {})},
                                            "4"));
    EXPECT_EQ(Progress().ToJson(), "{\"decks\":[],\"activeDeckId\":0}");
}

// Ten records per deck go in and thirteen come out; the added ones have levels 10, 11 and 12 with
// score 0.
TEST(ProgressRecord, SecondStartExtendsEveryDeckToThirteenRecords) {
    EXPECT_EQ(Normalise(Progress::FirstStart().ToJson()), NormalisedJson());
}

// One damaged or unusual stored text and the exact text expected after loading and saving it.
struct RepairCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    std::string stored;
    std::string expected;
};

class ProgressRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(ProgressRepair, LoadsAsTheNormalisedRecord) { EXPECT_EQ(Normalise(GetParam().stored), GetParam().expected); }

// Records of a deck as stored and as they come back.
const std::vector<std::pair<int, int>> scrambledRecords = {{13, 4}, {5, 7}, {1, 9}, {5, 3}, {0, 2}, {12, 6}, {1, 8}};
// Slot n takes the first stored record of level n, so level 5 keeps score 7 and not 3, and level 1
// keeps 9 and not 8. Slot 0 comes back as level 1 with score 0, and the score stored under level
// 13 finds no slot.
const std::vector<std::pair<int, int>> scrambledRepaired = {{1, 0}, {1, 9}, {2, 0}, {3, 0}, {4, 0}, {5, 7}, {6, 0},
                                                            {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 6}};

// Between them the cases fix these rules: decks are sorted by type and missing ones added fresh,
// levels are held to 1 to 13, the first of two equal types wins, and types outside 0 to 12 are
// dropped, not turned into another deck. Where a field is missing or of the wrong kind it counts
// as zero or false, so the deck {"level":9} becomes type 0 at level 9. The active deck id is kept
// even at 42.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressRepair,
    ::testing::Values(
        RepairCase{"EmptyDeckList", "{\"decks\":[],\"activeDeckId\":0}", NormalisedJson()},
        RepairCase{"ReverseOrderOneMissing",
                   [] {
                       std::vector<std::string> decks;
                       // Each deck's level is its type plus one, so a deck sorted into the wrong
                       // place would show its level there. Type 7 is left out and must come back
                       // fresh at level 1, not 8.
                       for (int type = 12; type >= 0; --type) {
                           if (type != 7) {
                               decks.push_back(DeckJson(type, type + 1, false, 0, FreshLevels(13)));
                           }
                       }
                       return RecordJson(decks, "5");
                   }(),
                   [] {
                       std::map<int, std::string> decks;
                       for (int type = 0; type < 13; ++type) {
                           if (type != 7) {
                               decks[type] = DeckJson(type, type + 1, false, 0, FreshLevels(13));
                           }
                       }
                       return NormalisedJson(decks, "5");
                   }()},
        RepairCase{"LevelsClampedBothWays",
                   RecordJson({DeckJson(0, 0, false, 0, FreshLevels(10)), DeckJson(1, 20, true, 1063994400, FreshLevels(10)),
                               DeckJson(2, -5, false, 0, {})}),
                   NormalisedJson({{1, DeckJson(1, 13, true, 1063994400, FreshLevels(13))}})},
        RepairCase{"DuplicatesAndUndefinedTypesDropped",
                   RecordJson({DeckJson(99, 9, false, 0, {}), DeckJson(3, 6, false, 0, {}), DeckJson(3, 11, true, 5, {}),
                               DeckJson(-1, 4, false, 0, {})}),
                   NormalisedJson({{3, DeckJson(3, 6, false, 0, FreshLevels(13))}})},
        RepairCase{"RecordsPickedByLevelFirstOneWins", RecordJson({DeckJson(4, 5, false, 0, scrambledRecords)}),
                   NormalisedJson({{4, DeckJson(4, 5, false, 0, scrambledRepaired)}})},
        RepairCase{"LongRecordList",
                   RecordJson({DeckJson(0, 2, false, 0, std::vector<std::pair<int, int>>(500, {2, 17}))}),
                   [] {
                       // The 500 stored records all have level 2, so one of them fills slot 2 and
                       // the other twelve slots stay fresh.
                       auto records = FreshLevels(13);
                       records[2].second = 17;
                       return NormalisedJson({{0, DeckJson(0, 2, false, 0, records)}});
                   }()},
        RepairCase{"ActiveDeckKeptUnvalidated", "{\"decks\":[],\"activeDeckId\":42}", NormalisedJson({}, "42")},
        RepairCase{"MissingAndWrongKindFieldsReadAsZero",
                   "{\"decks\":[{\"type\":6,\"level\":\"7\",\"isCompleted\":1,\"completedAt\":2.5,"
                   "\"difficultyRecords\":[{\"level\":3},5,{\"level\":\"4\",\"score\":2}]},{\"type\":8,"
                   "\"difficultyRecords\":{}},{\"level\":9}]}",
                   NormalisedJson({{0, DeckJson(0, 9, false, 0, FreshLevels(13))}})},
        RepairCase{"UnknownKeysIgnored", "{\"decks\":[{\"type\":2,\"level\":3,\"stars\":5}],\"extra\":[1,2]}",
                   NormalisedJson({{2, DeckJson(2, 3, false, 0, FreshLevels(13))}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressRecord, TextsThatAreNoRecordAreRefused) {
    // Broken JSON is refused, and so is valid JSON of the wrong shape: the top level must be an
    // object and "decks" must be present as an array. The run of 200000 brackets checks that
    // extreme nesting ends in a refusal and not in exhausted stack.
    for (std::string text : {std::string("not json"), std::string("{\"decks\":[{\"type\":0,\"lev"), std::string("[1,2]"),
                             std::string("\"decks\""), std::string("{\"activeDeckId\":3}"), std::string("{\"decks\":5}"),
                             std::string("{\"decks\":{\"type\":0}}"), std::string(200000, '['), std::string("null")}) {
        // Starts from a filled record, since an empty one could not show whether a failed load had
        // changed the output.
        Progress progress = Progress::FirstStart();
        std::string problem;
        EXPECT_FALSE(Progress::FromJson(text, progress, problem)) << text.substr(0, 40);
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(progress.ToJson(), Progress::FirstStart().ToJson()) << "left as it was";
    }
}

TEST(DeckItem, CurrentCardIdByLevel) {
    // Indexed by level minus one. Some neighbouring levels share a card: 3 and 4 give 5, 7 and 8
    // give 8, and 11 to 13 all give 11.
    const int expected[] = {3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11, 11};
    for (int level = 1; level <= 13; ++level) {
        EXPECT_EQ(DeckItem(0, level, false, 0, {}).CurrentCardId(), expected[level - 1]) << "level " << level;
    }
}

TEST(DeckItem, ConstructorValidatesTypeClampsLevelKeepsTime) {
    // Type 13 is one past the last valid type and falls back to ForestAnimals, while 12 is
    // accepted below. Levels are moved to the nearer bound instead: 20 becomes 13, and the record
    // levels 0 and 14 become 1 and 13.
    DeckItem deck(13, 20, true, 12345, {RecordItem(0, 3), RecordItem(14, 2)});
    EXPECT_EQ(deck.Type(), DeckTypes::ForestAnimals);
    EXPECT_EQ(deck.Level(), 13);
    EXPECT_TRUE(deck.IsCompleted());
    EXPECT_EQ(deck.CompletedAt(), 12345);
    EXPECT_EQ(deck.DifficultyRecords()[0].Level(), 1);
    EXPECT_EQ(deck.DifficultyRecords()[1].Level(), 13);
    EXPECT_EQ(DeckItem(12, -3, false, 0, {}).Type(), DeckTypes::Berries);
    EXPECT_EQ(DeckItem(12, -3, false, 0, {}).Level(), 1);
    deck.SetLevel(0);
    EXPECT_EQ(deck.Level(), 1);
    RecordItem record(5, -4);
    record.SetLevel(99);
    EXPECT_EQ(record.Level(), 13);
    EXPECT_EQ(record.Score(), -4) << "scores are not clamped";
}

// Two records share level 6, and the earlier one answers; the scores are not added up. A level
// without a record gives 0.
TEST(DeckItem, RecordsByDifficultyAnswerTheFirstMatchOrZero) {
    DeckItem deck(0, 1, false, 0, {RecordItem(6, 14), RecordItem(6, 9), RecordItem(2, 5)});
    EXPECT_EQ(deck.GetRecordsByDifficulty(6), 14);
    EXPECT_EQ(deck.GetRecordsByDifficulty(2), 5);
    EXPECT_EQ(deck.GetRecordsByDifficulty(11), 0);
}

TEST(DeckItem, SettingCompletedEitherWayStampsTheLocalTime) {
    LocalClock::SetClock([] { return LocalClock::DateTime{2024, 3, 5, 14, 30}; });
    DeckItem deck(1, 13, false, 0, {});
    deck.SetIsCompleted(true);
    // 1063994400 is the start of 2024. The 5th of March has 31 + 29 + 4 = 64 full days before it,
    // and 14:30 adds 870 minutes.
    int march5 = 1063994400 + (31 + 29 + 4) * 1440 + 14 * 60 + 30;
    EXPECT_EQ(deck.CompletedAt(), march5);
    LocalClock::SetClock([] { return LocalClock::DateTime{2024, 3, 5, 14, 31}; });
    // Clearing the flag stamps the time too, instead of resetting it to 0; the clock moved on by
    // one minute to make that visible.
    deck.SetIsCompleted(false);
    EXPECT_FALSE(deck.IsCompleted());
    EXPECT_EQ(deck.CompletedAt(), march5 + 1);
    // Takes the fixed clock away again, so that later tests in the same process do not read March
    // 2024. EXPECT failures do not end the test, so this line is reached even after one.
    LocalClock::SetClock({});
}

TEST(LocalClock, MinutesSinceYearOne) {
    struct Case {
        LocalClock::DateTime time;
        int minutes;
    };
    // Day one of year 1 counts as minute 0. For 2024, 2023 years of 365 days plus 490 leap days
    // make 738885 days, times 1440 gives 1063994400. The last two rows measure from 28 February,
    // so they check the century rule without a large constant.
    const Case cases[] = {
        {{1, 1, 1, 0, 0}, 0},
        {{1, 1, 2, 0, 1}, 1441},
        {{2024, 1, 1, 0, 0}, 1063994400},
        {{2023, 12, 31, 23, 59}, 1063994399},
        {{2024, 3, 1, 0, 0}, 1063994400 + 60 * 1440},  // leap year: February has 29 days
        {{2100, 3, 1, 0, 0}, LocalClock::MinutesSinceYearOne({2100, 2, 28, 0, 0}) + 1440},  // 2100 is not leap
        {{2000, 3, 1, 0, 0}, LocalClock::MinutesSinceYearOne({2000, 2, 28, 0, 0}) + 2 * 1440},  // 2000 is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalClock::MinutesSinceYearOne(c.time), c.minutes) << c.time.Year << "-" << c.time.Month;
    }
}

TEST(LocalClock, TheSystemClockReadsTheLocalDate) {
    int now = LocalClock::MinutesSinceYearOne();
    EXPECT_GT(now, 1063994400);  // after 2024
}

TEST(ProgressRecord, ActiveDeckTakesOnlyDeckTypesAndLookupsFallBack) {
    Progress progress = Progress::FirstStart();
    // The setter accepts 5 and ignores 13 and -1, leaving the earlier choice in place. This is
    // stricter than loading, which keeps an undefined id.
    progress.SetActiveDeckId(5);
    progress.SetActiveDeckId(13);
    progress.SetActiveDeckId(-1);
    EXPECT_EQ(progress.ActiveDeckId(), 5);
    EXPECT_EQ(progress.GetCurrentDeck().Type(), DeckTypes::Birds);
    EXPECT_EQ(progress.GetDeckById(99).Type(), DeckTypes::ForestAnimals);
    EXPECT_EQ(Progress().GetDeckById(3).Type(), DeckTypes::ForestAnimals) << "an empty record never dangles";
}
