// The store as the desktop game runs it: saves handed to a thread of their own (Prefs::WriteInBackground).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/BlockedFolder.h"
#include "support/TempFolder.h"

using namespace zb;
using nlohmann::json;

namespace {

// The store is static, so the fixture switches it to background writing before opening a fresh
// folder and puts it back afterwards. The tests call Flush or open another folder before reading
// the file, because a save may still be on its way to the disk when SetInt returns.
class PrefsInBackground : public ::testing::Test {
protected:
    void SetUp() override {
        Log::TakeLines();
        Prefs::WriteInBackground(true);
        Prefs::Open(folder.Path());
    }
    void TearDown() override {
        // Later tests in the same process expect saves to be written at once. The store also
        // leaves the folder here, before the folder member is destroyed.
        Prefs::WriteInBackground(false);
        Prefs::OpenInMemory();
    }

    json FileContents(const TempFolder& in) const { return json::parse(in.Read("prefs.json")); }

    TempFolder folder;
};

} // namespace

TEST_F(PrefsInBackground, ABurstOfSavesEndsAsTheNewestWholeFileAndARestartReadsIt) {
    for (int level = 1; level <= 200; ++level) {
        Prefs::SetString("progress", "level " + std::to_string(level));
        // Alternates between 1 and 0, so each round changes two keys and the thread gets a long
        // run of differing saves.
        Prefs::SetInt("music", level % 2);
    }
    Prefs::DeleteKey("music");
    Prefs::Flush();

    EXPECT_EQ(FileContents(folder), (json{{"progress", "level 200"}}));
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"prefs.json"})) << "no temporary file left behind";
    Prefs::Open(folder.Path());  // a restart
    EXPECT_EQ(Prefs::GetString("progress"), "level 200");
    EXPECT_FALSE(Prefs::HasKey("music"));
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsInBackground, OpeningAnotherFolderFirstFinishesTheSavesOfTheLastOne) {
    Prefs::SetInt("rated", 1);
    TempFolder other;
    // Opening must first wait for the save of "rated"; no Flush is called here on purpose.
    Prefs::Open(other.Path());

    EXPECT_EQ(FileContents(folder), (json{{"rated", 1}})) << "on disk before the other store opened";
    EXPECT_FALSE(std::filesystem::exists(other / "prefs.json"));
    EXPECT_FALSE(Prefs::HasKey("rated"));
}

TEST_F(PrefsInBackground, AFailedSaveIsLoggedOnceTheOldFileStaysAndTheNextGoodSaveHasEverything) {
    Prefs::SetInt("music", 1);
    Prefs::Flush();
    {
        BlockedFolder blocked(folder.Path());
        Prefs::SetInt("music", 0);
        // Waits for the attempt to fail, so that its log line is there to be taken.
        Prefs::Flush();

        auto lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("prefs: not saved"), std::string::npos) << lines[0];
        EXPECT_EQ(json::parse(std::ifstream(blocked.Away("prefs.json"))), (json{{"music", 1}}));
        EXPECT_EQ(Prefs::GetInt("music", 1), 0) << "the running game sees its change";
    }
    // Memory already holds 0 while the file still holds 1. The save must go out all the same, so
    // the comparison has to be with the file, not with the value in memory.
    Prefs::SetInt("music", 0);
    Prefs::Flush();
    EXPECT_EQ(FileContents(folder), (json{{"music", 0}})) << "the value that failed, saved again, is written";
    Prefs::SetInt("rated", 1);
    Prefs::Flush();
    EXPECT_EQ(FileContents(folder), (json{{"music", 0}, {"rated", 1}}));
    EXPECT_TRUE(Log::TakeLines().empty());
}
