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
    GameStart() { storeOnDisk = true; }
    // Creates the manager component the way the scene does.
    void StartGame() {
        tree = std::make_unique<zb::SceneTree>();
        tree->Root().CreateChild("GameManager")->AddComponent<GameManager>();
    }
    std::string Stored() { return zb::Prefs::GetString("progress", "<absent>"); }
    std::string FileText() { return ReadFile(zb::Prefs::FilePath()); }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int SaveLines() {
        int count = 0;
        for (auto& line : LogLines()) {
            count += line == "info: 13";
        }
        return count;
    }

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
    ASSERT_TRUE(Progress::FromJson(Progress::FirstStart().ToJson(), expected, problem));
    EXPECT_EQ(Stored(), expected.ToJson());
    EXPECT_EQ(SaveLines(), 1);
    EXPECT_EQ(nlohmann::json::parse(FileText())["progress"], Stored()) << "written to disk at once";
}

TEST_F(GameStart, AnEmptyStoredTextIsAFirstStart) {
    zb::Prefs::SetString("progress", "");
    StartGame();
    EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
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
        std::string kept = platform.DataFolder() + "/progress-unreadable-" + std::to_string(n) + ".txt";
        EXPECT_EQ(ReadFile(kept), text) << text.substr(0, 30);
        EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
        EXPECT_FALSE(zb::Prefs::HasKey(GameManager::BackupKey)) << "the store stays small";
        auto lines = LogLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "warning: progress: the stored record cannot be read (" +
                                std::string(n <= 2 || n == 6 ? "not JSON" : n == 3 ? "not a JSON object" : "no \"decks\" list") +
                                "); kept as '" + kept + "', starting afresh");
        EXPECT_EQ(lines[1], "info: 13");
    }
}

TEST_F(GameStart, AnEarlierBackupIsNeverOverwritten) {
    std::string first = platform.DataFolder() + "/progress-unreadable-1.txt";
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
    EXPECT_EQ(zb::Prefs::GetString("progressBackup2"), "broken");
    EXPECT_EQ(Stored(), Progress::FirstStart().ToJson());
}

TEST_F(GameStart, LevelCompleteAdvancesUpToThirteenThenWritesNothing) {
    StartGame();
    GameManager::SetActiveDeck(DeckTypes::Flowers);
    GameManager::Progress().GetDeckById(6).SetLevel(12);
    LogLines();
    GameManager::OnLevelComplete();
    EXPECT_EQ(GameManager::Progress().GetDeckById(6).Level(), 13);
    EXPECT_NE(Stored().find("{\"type\":6,\"level\":13,"), std::string::npos);
    EXPECT_EQ(SaveLines(), 1);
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
    zb::Prefs::SetString("progress", "marker");
    GameManager::SetActiveDeck(static_cast<DeckTypes>(13));
    EXPECT_EQ(GameManager::Progress().ActiveDeckId(), 9);
    EXPECT_TRUE(Stored().ends_with("\"activeDeckId\":9}"));
}

TEST_F(GameStart, AStoredUndefinedActiveDeckReadsAsTheFirstDeck) {
    zb::Prefs::SetString("progress", "{\"decks\":[],\"activeDeckId\":77}");
    StartGame();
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
    EXPECT_EQ(GameManager::Progress().GetCurrentDeck().Level(), 2) << "the running game sees the change";
    EXPECT_EQ(ReadFile(blocked.Away("prefs.json")), before) << "the stored record is intact";
    bool logged = false;
    for (auto& line : LogLines()) {
        logged = logged || line.starts_with("error: prefs:");
    }
    EXPECT_TRUE(logged);
}

TEST_F(GameStart, TheStartUpHookNeedsNothing) {
    GameManager::OnRuntimeMethodBeforeSceneLoad();
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(zb::Prefs::HasKey("progress"));
}
