/*
 * Starts the game against a preferences store on disk and checks how the progress record is
 * loaded, repaired, kept aside and saved. Adding the GameManager component to a scene reads the
 * text under the progress key, falls back to a fresh or a repaired record where needed, and writes
 * the result back; later changes go through static functions that save again. The tests watch the
 * stored text, the files in the data folder and the log; reading the log also empties it, so the
 * order of those reads matters.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneTree.h"
#include "GameFixture.h"
#include "support/BlockedFolder.h"

namespace {

class GameStart : public GameFixture {
protected:
    // Has to be set in the constructor, since GameFixture::SetUp reads it to decide between memory
    // and disk.
    GameStart() { storeOnDisk = true; }
    // Creates the manager component the way the scene does.
    void StartGame() {
        // A second call replaces the running scene, which is how the tests restart the game within
        // one process.
        tree = std::make_unique<zb::SceneTree>();
        tree->Root().CreateChild("GameManager")->AddComponent<GameManager>();
    }
    std::string Stored() { return zb::Prefs::GetString("progress", "<absent>"); }
    std::string FileText() { return ReadFile(zb::Prefs::FilePath()); }
    // Read in binary so that the bytes compare exactly; a file that cannot be opened gives an
    // empty text.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A save shows in the log as this one line; counting takes the lines out, so each call covers
    // the time since the log was last read.
    int SaveLines() {
        int count = 0;
        for (auto& line : LogLines()) {
            count += line == "info: 13";
        }
        return count;
    }

    // Nothing resets it in TearDown, so the scene ends after GameFixture::TearDown but before the
    // platform in the base class.
    std::unique_ptr<zb::SceneTree> tree;
};

} // namespace

TEST_F(GameStart, FirstStartSetsTheDeviceUpAndWritesAFreshRecord) {
    StartGame();
    EXPECT_EQ(platform.targetFrameRate, 300);
    EXPECT_TRUE(platform.screenAwake);
    EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
    EXPECT_EQ(SaveLines(), 1);
    EXPECT_EQ(GameManager::Progress().Decks().size(), 13u);
    EXPECT_EQ(GameManager::Progress().Decks()[0].DifficultyRecords().size(), 10u);
}

TEST_F(GameStart, EveryLaterStartWritesTheNormalisedRecordBack) {
    StartGame();
    LogLines();
    zb::Prefs::Open(platform.DataFolder());  // the next run of the game reads the file
    StartGame();
    Progress expected;
    std::string problem;
    // The expected text goes through FromJson as well, because a start stores what loading makes
    // of the record and not the text it read.
    ASSERT_TRUE(Progress::FromJson(Progress::FirstStart().ToJson(), expected, problem));
    EXPECT_EQ(Stored(), expected.ToJson());
    EXPECT_EQ(SaveLines(), 1);
    EXPECT_EQ(nlohmann::json::parse(FileText())["progress"], Stored()) << "written to disk at once";
}

TEST_F(GameStart, AnEmptyStoredTextIsAFirstStart) {
    zb::Prefs::SetString("progress", "");
    StartGame();
    EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
    // Empty text holds nothing to keep, so no backup is made of it.
    EXPECT_FALSE(zb::Prefs::HasKey(GameManager::BackupKey));
}

TEST_F(GameStart, AnUnreadableRecordIsKeptAndTheGameStartsAfresh) {
    const std::string cases[] = {
        "{\"decks\":[{\"type\":0,\"level\":7,\"isCompleted\":false,\"comp",  // cut short
        "Zumbledoo!",                                                       // not JSON
        "[{\"type\":0,\"level\":7}]",                                       // not an object
        "{\"decks\":\"all of them\",\"activeDeckId\":2}",                     // decks of the wrong kind
        "{\"activeDeckId\":2}",                                             // no decks
        std::string(3 << 20, '{'),                                          // huge and broken
    };
    int n = 0;
    for (const std::string& text : cases) {
        ++n;
        zb::Prefs::SetString("progress", text);
        LogLines();
        StartGame();
        // The files pile up over the loop and each start takes the next free number, so case n is
        // kept in file n.
        std::string kept = platform.DataFolder() + "/progress-unreadable-" + std::to_string(n) + ".txt";
        EXPECT_EQ(ReadFile(kept), text) << text.substr(0, 30);
        EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
        EXPECT_FALSE(zb::Prefs::HasKey(GameManager::BackupKey)) << "the store stays small";
        auto lines = LogLines();
        ASSERT_EQ(lines.size(), 2u);
        // Cases 1, 2 and 6 fail as JSON, case 3 parses but is a list, and cases 4 and 5 lack a
        // usable decks list.
        EXPECT_EQ(lines[0], "warning: progress: the stored record cannot be read (" +
                                std::string(n <= 2 || n == 6 ? "not JSON" : n == 3 ? "not a JSON object" : "no \"decks\" list") +
                                "); kept as '" + kept + "', starting afresh");
        EXPECT_EQ(lines[1], "info: 13");
    }
}

TEST_F(GameStart, ARecordWhoseRepairLosesValuesOfTheWrongKindIsKeptAsideFirst) {
    // Deck 0 of each text is otherwise at level 7 with a result of 5 moves for three pairs.
    const std::string deck = R"({"type":0,"level":7,"isCompleted":false,"completedAt":0,)"
                             R"("difficultyRecords":[{"level":3,"score":5}]})";
    // Swaps the first place where from occurs; a text that does not occur makes replace throw, so
    // a mistyped case cannot pass as an unchanged record.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = R"({"decks":[)" + deck + R"(],"activeDeckId":0})";
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        std::string text;
        const char* named;
    };
    // The number in a message is the place in the list and not the deck's type: with null put in
    // front, the null is deck 0. 7.0 counts as wrong because JSON parsing makes it a
    // floating-point number.
    const Case cases[] = {
        {with("\"level\":7", "\"level\":\"7\""), "deck 0 \"level\" is not a whole number"},
        {with("\"level\":7", "\"level\":7.0"), "deck 0 \"level\" is not a whole number"},
        {with("\"isCompleted\":false", "\"isCompleted\":0"), "deck 0 \"isCompleted\" is not true or false"},
        {with("\"completedAt\":0", "\"completedAt\":99999999999"), "deck 0 \"completedAt\" is beyond 32 bits"},
        {with("\"score\":5", "\"score\":\"5\""), "deck 0 record 0 \"score\" is not a whole number"},
        {with("[{\"level\":3,\"score\":5}]", "{\"level\":3}"), "deck 0 \"difficultyRecords\" is not a list"},
        {with("[{\"level\":3", "[7,{\"level\":3"), "deck 0 record 0 is not an object"},
        {with("\"decks\":[", "\"decks\":[null,"), "deck 0 is not an object"},
        {with("\"activeDeckId\":0", "\"activeDeckId\":\"3\""), "\"activeDeckId\" is not a whole number"},
        // A deck the repair drops anyway still had a value that was lost.
        {with("],\"activeDeckId\"", R"(,{"type":0,"level":"9"}],"activeDeckId")"), "deck 1 \"level\" is not a whole number"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ++n;
        zb::Prefs::SetString("progress", c.text);
        LogLines();
        StartGame();

        std::string kept = platform.DataFolder() + "/progress-unreadable-" + std::to_string(n) + ".txt";
        EXPECT_EQ(ReadFile(kept), c.text);
        auto lines = LogLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "warning: progress: the stored record has values of the wrong kind (" +
                                std::string(c.named) + "); kept as '" + kept + "', going on with the repaired record");
        EXPECT_EQ(lines[1], "info: 13");
        Progress repaired;
        std::string problem;
        // Working out the expectation with FromJson checks that the repaired record is the one
        // stored, not how the repair is done.
        ASSERT_TRUE(Progress::FromJson(c.text, repaired, problem));
        EXPECT_EQ(Stored(), repaired.ToJson()) << "the game goes on with the repaired record, not afresh";
    }
}

TEST_F(GameStart, ARecordThatOnlyNeedsPuttingInOrderIsNotKeptAside) {
    Progress played = Progress::FirstStart();
    played.Decks()[4].SetLevel(13);
    played.Decks()[4].SetIsCompleted(true);
    played.Decks()[4].DifficultyRecords()[6].SetScore(14);
    // Levels out of range, repeated or undefined types, missing fields and unknown keys need no
    // backup, as no value of the wrong kind is lost.
    const std::string cases[] = {
        Progress::FirstStart().ToJson(),
        played.ToJson(),
        R"({"decks":[{"type":12,"level":20},{"type":3,"level":0},{"type":3,"level":5},{"type":99}],"activeDeckId":77})",
        R"({"decks":[{"type":0,"difficultyRecords":[{"level":0,"score":3},{"level":13,"score":2},{"level":2}]}]})",
        R"({"decks":[],"activeDeckId":1,"comment":"from a later version"})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        zb::Prefs::SetString("progress", text);
        LogLines();
        StartGame();
        EXPECT_EQ(LogLines(), (std::vector<std::string>{"info: 13"}));
        // Numbering starts at 1, so the absence of the first file means that nothing was kept.
        EXPECT_FALSE(std::filesystem::exists(platform.DataFolder() + "/progress-unreadable-1.txt"));
    }
}

TEST_F(GameStart, AnEarlierBackupIsNeverOverwritten) {
    std::string first = platform.DataFolder() + "/progress-unreadable-1.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(first) << "first";
    zb::Prefs::SetString("progress", "second");
    StartGame();
    EXPECT_EQ(ReadFile(first), "first");
    EXPECT_EQ(ReadFile(platform.DataFolder() + "/progress-unreadable-2.txt"), "second");
}

TEST_F(GameStart, WithoutAFileTheUnreadableRecordStaysInTheStore) {
    zb::Prefs::SetString(GameManager::BackupKey, "earlier");
    zb::Prefs::SetString("progress", "broken");
    BlockedFolder blocked(platform.DataFolder());  // no backup file can be written
    StartGame();
    EXPECT_EQ(zb::Prefs::GetString(GameManager::BackupKey), "earlier");
    // The first key is taken, so the record goes under the next one, numbered 2, and the earlier
    // backup stays.
    EXPECT_EQ(zb::Prefs::GetString("progressBackup2"), "broken");
    EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
}

TEST_F(GameStart, LevelCompleteAdvancesUpToThirteenThenWritesNothing) {
    StartGame();
    GameManager::SetActiveDeck(DeckTypes::Flowers);
    GameManager::Progress().GetDeckById(6).SetLevel(12);
    // Clears the lines of the set-up, so that SaveLines counts the level change alone.
    LogLines();
    GameManager::OnLevelComplete();
    EXPECT_EQ(GameManager::Progress().GetDeckById(6).Level(), 13);
    EXPECT_NE(Stored().find("{\"type\":6,\"level\":13,"), std::string::npos);
    EXPECT_EQ(SaveLines(), 1);
    // A marker in place of the record shows whether a save happens: it survives at level 13, where
    // nothing changes.
    zb::Prefs::SetString("progress", "marker");
    GameManager::OnLevelComplete();
    EXPECT_EQ(GameManager::Progress().GetDeckById(6).Level(), 13);
    EXPECT_EQ(Stored(), "marker");
    EXPECT_EQ(SaveLines(), 0);
}

TEST_F(GameStart, DifficultyRecordKeepsOnlyBetterScores) {
    StartGame();
    auto score = [] { return GameManager::Progress().GetCurrentDeck().GetRecordsByDifficulty(6); };
    struct Step {
        int score;
        int expected;
        bool writes;
    };
    // Fewer is better: 16 is worse than 14, a second 14 is no improvement, and 12 is, so the first
    // and last steps alone write.
    const Step steps[] = {{14, 14, true}, {16, 14, false}, {14, 14, false}, {12, 12, true}};
    for (const Step& step : steps) {
        zb::Prefs::SetString("progress", "marker");
        GameManager::SaveDifficultyRecord(step.score, 6);
        EXPECT_EQ(score(), step.expected) << step.score;
        EXPECT_EQ(Stored() != "marker", step.writes) << step.score;
    }
}

TEST_F(GameStart, DifficultyWithoutARecordChangesNothing) {
    StartGame();  // a first start holds records for difficulties up to 9 only
    zb::Prefs::SetString("progress", "marker");
    GameManager::SaveDifficultyRecord(8, 11);
    EXPECT_EQ(GameManager::Progress().GetCurrentDeck().GetRecordsByDifficulty(11), 0);
    EXPECT_EQ(Stored(), "marker");
}

TEST_F(GameStart, UndefinedActiveDeckIsIgnoredButStillSaved) {
    StartGame();
    GameManager::SetActiveDeck(DeckTypes::Sport);
    // The marker is overwritten although deck 13 is refused, which shows the save; the active deck
    // stays 9.
    zb::Prefs::SetString("progress", "marker");
    GameManager::SetActiveDeck(static_cast<DeckTypes>(13));
    EXPECT_EQ(GameManager::Progress().ActiveDeckId(), 9);
    EXPECT_TRUE(Stored().ends_with("\"activeDeckId\":9}"));
}

TEST_F(GameStart, AStoredUndefinedActiveDeckReadsAsTheFirstDeck) {
    zb::Prefs::SetString("progress", "{\"decks\":[],\"activeDeckId\":77}");
    StartGame();
    // The undefined id is kept as stored and written back; the fallback to the first deck happens
    // at the lookup.
    EXPECT_EQ(GameManager::Progress().ActiveDeckId(), 77);
    EXPECT_EQ(GameManager::Progress().GetCurrentDeck().Type(), DeckTypes::ForestAnimals);
    EXPECT_TRUE(Stored().ends_with("\"activeDeckId\":77}"));
}

TEST_F(GameStart, AFailedWriteKeepsTheStoredRecordAndTheGameGoesOn) {
    StartGame();
    std::string before = FileText();
    BlockedFolder blocked(platform.DataFolder());  // every write fails
    LogLines();
    GameManager::OnLevelComplete();
    // A fresh deck is at level 1, so one completed level makes 2 in memory even though the write
    // fails.
    EXPECT_EQ(GameManager::Progress().GetCurrentDeck().Level(), 2) << "the running game sees the change";
    EXPECT_EQ(ReadFile(blocked.Away("prefs.json")), before) << "the stored record is intact";
    bool logged = false;
    for (auto& line : LogLines()) {
        logged = logged || line.starts_with("error: prefs:");
    }
    EXPECT_TRUE(logged);
}

TEST_F(GameStart, TheStartUpHookNeedsNothing) {
    // No scene is started first, so the hook must work alone and neither log nor create a record.
    GameManager::OnRuntimeMethodBeforeSceneLoad();
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(zb::Prefs::HasKey("progress"));
}
