// Children on one device: each child's record, language and explanations under keys of its own, child 1 being
// the store as it always was.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneTree.h"
#include "GameFixture.h"
#include "game/LanguageController.h"
#include "game/Profiles.h"
#include "game/SettingsContoller.h"

namespace {

// Picture numbers, not child numbers: child 1 starts with picture 0, and a later child may take
// any free one.
constexpr int Bee = 0, Kid = 1, Bunny = 2, Chick = 3;

class ProfilesStore : public GameFixture {
protected:
    // The constructor runs before SetUp, so the flag is already set there. These tests read the
    // store's file itself.
    ProfilesStore() { storeOnDisk = true; }

    // A second call replaces the scene and its GameManager, which stands for the next start of the
    // game.
    void StartGame() {
        tree = std::make_unique<zb::SceneTree>();
        tree->Root().CreateChild("GameManager")->AddComponent<GameManager>();
    }
    // Binary mode keeps the bytes as they are, so two reads can be compared exactly. A file that
    // can't be opened gives an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::json OnDisk() { return nlohmann::json::parse(ReadFile(zb::Prefs::FilePath())); }
    // The deck levels of a stored record, "1 1 3 ..." in deck order.
    static std::string Levels(const std::string& record) {
        std::string levels;
        const nlohmann::json parsed = nlohmann::json::parse(record);
        for (auto& deck : parsed["decks"]) {
            levels += (levels.empty() ? "" : " ") + std::to_string(deck["level"].get<int>());
        }
        return levels;
    }
    // Three children who have each played: the bee's child at deck 0 level 5, the kid's at 3, the bunny's at 2.
    void ThreeChildren() {
        // The language is set before the game starts, and child 1 keeps Polish while the others
        // get their own below.
        SetLanguage(AppLanguageType::Polish);
        StartGame();
        // A deck starts at level 1, so four completions bring it to 5.
        for (int i = 0; i < 4; ++i) {
            GameManager::OnLevelComplete();
        }
        SettingsContoller::SetFirstPairExplanationState(true);
        ASSERT_EQ(Profiles::Add(Kid), 2);
        ASSERT_EQ(Profiles::Add(Bunny), 3);
        for (int child : {2, 3}) {
            Profiles::Choose(child);
            // Must follow Choose: it brings in the chosen child's record, so the completions below
            // count for that child and not for the one played before.
            GameManager::LoadProgress();
            // Child 2 completes 4 - 2 = 2 levels and reaches 3; child 3 completes one and reaches
            // 2. The different levels show later whose record is whose.
            for (int i = 0; i < 4 - child; ++i) {
                GameManager::OnLevelComplete();
            }
            // Stored for the child just chosen. After the loop child 3 is still the current one,
            // in Ukrainian.
            LanguageController::SetAppLanguage(child == 2 ? AppLanguageType::English : AppLanguageType::Ukrainian);
        }
    }

    std::unique_ptr<zb::SceneTree> tree;
};

} // namespace

TEST_F(ProfilesStore, OneChildIsTheStoreAsItAlwaysWasAndReadingWritesNothing) {
    SetLanguage(AppLanguageType::English);
    StartGame();
    // The raw text of the file, so even a harmless rewrite with other contents would show at the
    // end.
    const std::string before = ReadFile(zb::Prefs::FilePath());
    EXPECT_EQ(Profiles::Children(), std::vector<int>{1});
    EXPECT_EQ(Profiles::Current(), 1);
    EXPECT_EQ(Profiles::Key("progress"), "progress");
    EXPECT_EQ(Profiles::Picture(1), Bee);
    EXPECT_EQ(Profiles::FreePictures(), (std::vector<int>{Kid, Bunny, Chick}));
    Profiles::Choose(1);
    Profiles::Choose(3);  // no such child
    EXPECT_EQ(ReadFile(zb::Prefs::FilePath()), before);
}

TEST_F(ProfilesStore, EachChildPlaysItsOwnRecordLanguageAndExplanations) {
    ThreeChildren();
    nlohmann::json disk = OnDisk();
    // Only deck 0 was played; the other twelve stay at level 1.
    EXPECT_EQ(Levels(disk["progress"]), "5 1 1 1 1 1 1 1 1 1 1 1 1");
    EXPECT_EQ(Levels(disk["child2.progress"]), "3 1 1 1 1 1 1 1 1 1 1 1 1");
    EXPECT_EQ(Levels(disk["child3.progress"]), "2 1 1 1 1 1 1 1 1 1 1 1 1");
    // Languages are stored by number: 2 Polish, 1 English, 0 Ukrainian. Child 1 uses the bare key,
    // the others a prefix with their number.
    EXPECT_EQ(disk["language"], 2);
    EXPECT_EQ(disk["child2.language"], 1);
    EXPECT_EQ(disk["child3.language"], 0);
    EXPECT_EQ(disk["child"], 3);
    EXPECT_EQ(disk["pairExplanation"], 1);
    EXPECT_FALSE(SettingsContoller::GetFirstPairExplanationState()) << "the new child still hears it";

    Profiles::Choose(1);
    GameManager::LoadProgress();
    EXPECT_EQ(GameManager::Progress().GetCurrentDeck().Level(), 5);
    EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::Polish);
    EXPECT_TRUE(SettingsContoller::GetFirstPairExplanationState());
    EXPECT_FALSE(OnDisk().contains("child")) << "child 1 is chosen by the key's absence";

    zb::Prefs::Open(platform.DataFolder());  // the next start plays the child chosen last
    Profiles::Choose(2);
    // Opening the store again makes Current answer from what was written, not from what Choose
    // left in memory.
    zb::Prefs::Open(platform.DataFolder());
    EXPECT_EQ(Profiles::Current(), 2);
    StartGame();
    EXPECT_EQ(GameManager::Progress().GetCurrentDeck().Level(), 3);
}

TEST_F(ProfilesStore, AddingTakesAFreePictureAndAFreeNumberUpToFour) {
    SetLanguage(AppLanguageType::Polish);
    StartGame();
    // Add returns the new child's number, or 0 when it refuses, here for a picture already taken
    // and then for a number that is no picture.
    EXPECT_EQ(Profiles::Add(Bee), 0) << "child 1 has the bee";
    EXPECT_EQ(Profiles::Add(7), 0);
    EXPECT_EQ(Profiles::Add(Chick), 2);
    EXPECT_EQ(Profiles::Add(Chick), 0);
    EXPECT_EQ(Profiles::Add(Kid), 3);
    EXPECT_EQ(Profiles::Add(Bunny), 4);
    EXPECT_EQ(Profiles::Count(), 4);
    EXPECT_TRUE(Profiles::FreePictures().empty());
    EXPECT_EQ(Profiles::Picture(2), Chick);
    EXPECT_EQ(OnDisk()["child2.language"], 2) << "a new child starts in the language in use";
    EXPECT_FALSE(OnDisk().contains("child2.progress")) << "a record is made when the child first plays";
    EXPECT_EQ(Profiles::Current(), 1) << "adding does not choose";
}

// Child numbers stay without gaps: removing one shifts the records, languages and pictures behind
// it down by one number.
TEST_F(ProfilesStore, RemovingMovesTheLaterChildrenUpInOneWrite) {
    struct Case {
        int removed;
        int playing;
        const char* levelsLeft;  // deck 0 of the children that remain, in order
        const char* picturesLeft;
        int playingAfter;
    };
    // Before each case the levels are "5 3 2" and the pictures "0 1 2". With child 1 removed while
    // 3 plays, "3 2" and "1 2" remain and the player, now numbered 2, goes on. When the playing
    // child 3 is removed, child 1 takes over.
    const Case cases[] = {
        {1, 1, "3 2", "1 2", 1},  // child 1's keys now hold the kid's child
        {1, 3, "3 2", "1 2", 2},
        {2, 3, "5 2", "0 2", 2},
        {3, 3, "5 3", "0 1", 1},
        {2, 1, "5 2", "0 2", 1},
    };
    for (const Case& c : cases) {
        // Empties the store, because ThreeChildren expects its two additions to get the numbers 2
        // and 3.
        zb::Prefs::DeleteAll();
        ThreeChildren();
        Profiles::Choose(c.playing);
        ASSERT_TRUE(Profiles::Remove(c.removed));
        std::string levels, pictures;
        for (int child : Profiles::Children()) {
            levels += (levels.empty() ? "" : " ") +
                      std::to_string(nlohmann::json::parse(zb::Prefs::GetString(Profiles::KeyOf(child, "progress")))["decks"][0]["level"].get<int>());
            pictures += (pictures.empty() ? "" : " ") + std::to_string(Profiles::Picture(child));
        }
        EXPECT_EQ(levels, c.levelsLeft) << "removed " << c.removed;
        EXPECT_EQ(pictures, c.picturesLeft) << "removed " << c.removed;
        EXPECT_EQ(Profiles::Current(), c.playingAfter) << "removed " << c.removed;
        nlohmann::json disk = OnDisk();
        // Two children remain, so any key left under number 3 would be a leftover that a later
        // third child could inherit.
        for (const std::string& key : Profiles::ChildKeys()) {
            EXPECT_FALSE(disk.contains("child3." + key)) << "removed " << c.removed << ": " << key;
        }
    }

    zb::Prefs::DeleteAll();
    ThreeChildren();
    // The bunny's child moves from 3 to 2, then to 1 with the second removal, which is why child 1
    // ends with the bunny and Ukrainian.
    ASSERT_TRUE(Profiles::Remove(2));
    ASSERT_TRUE(Profiles::Remove(1));
    EXPECT_FALSE(Profiles::Remove(1)) << "the last child stays";
    EXPECT_FALSE(OnDisk().contains("child")) << "one child left: nothing to choose";
    EXPECT_EQ(Profiles::Picture(1), Bunny);
    EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::Ukrainian);
}

TEST_F(ProfilesStore, AChildsDamagedRecordIsKeptAsideAndTheOthersAreUntouched) {
    ThreeChildren();
    const std::string first = zb::Prefs::GetString("progress");
    // JSON cut off in the middle of a key, as an interrupted write might leave it.
    zb::Prefs::SetString("child2.progress", "{\"decks\":[{\"type\":0,\"lev");
    Profiles::Choose(2);
    // Takes the lines logged so far, so that lines[0] below comes from LoadProgress.
    LogLines();
    GameManager::LoadProgress();
    EXPECT_EQ(ReadFile(platform.DataFolder() + "/progress-unreadable-1.txt"), "{\"decks\":[{\"type\":0,\"lev");
    auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("child2.progress"), std::string::npos) << lines[0];
    // After the damaged text is set aside, the child goes on with a fresh record.
    EXPECT_EQ(Levels(OnDisk()["child2.progress"]), "1 1 1 1 1 1 1 1 1 1 1 1 1");
    EXPECT_EQ(OnDisk()["progress"], first);
}

TEST_F(ProfilesStore, AnOversizedStoreKeepsEveryChild) {
    ThreeChildren();
    nlohmann::json before = OnDisk();
    nlohmann::json big = before;
    // The loop runs MaxFileSize / 1000 + 1 times with 1000 characters each, so the junk alone
    // exceeds the limit.
    for (int i = 0; i <= static_cast<int>(zb::Prefs::MaxFileSize / 1000); ++i) {
        big["junk" + std::to_string(i)] = std::string(1000, 'x');
    }
    // The unnamed stream closes at the end of the statement, so the whole file is written before
    // Open reads it.
    std::ofstream(zb::Prefs::FilePath(), std::ios::binary | std::ios::trunc) << big.dump();
    // StoredKeys must name the keys of every child: the junk goes, and the store must equal what
    // it was before.
    zb::Prefs::Open(platform.DataFolder(), SettingsContoller::StoredKeys());
    EXPECT_EQ(OnDisk(), before);
}
