#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/TempFolder.h"

using namespace zb;
using nlohmann::json;

namespace {

class PrefsStore : public ::testing::Test {
protected:
    void SetUp() override {
        Log::TakeLines();
        Prefs::Open(folder.Path());
    }
    void TearDown() override { Prefs::OpenInMemory(); }

    json FileContents() const { return json::parse(folder.Read("prefs.json")); }
    std::vector<std::string> BadFiles() const {
        std::vector<std::string> bad;
        for (auto& name : folder.List()) {
            if (name.starts_with("prefs.json.bad-")) {
                bad.push_back(name);
            }
        }
        return bad;
    }

    TempFolder folder;
};

} // namespace

TEST_F(PrefsStore, EveryWriteReachesTheFileAsOneObjectOfNumbersAndStrings) {
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json")) << "opening an empty folder writes nothing";

    Prefs::SetString("progress", R"({"decks":[],"activeDeckId":0})");
    Prefs::SetInt("music", 1);
    Prefs::SetInt("notificationTime", -7);
    EXPECT_EQ(FileContents(), (json{{"progress", R"({"decks":[],"activeDeckId":0})"}, {"music", 1},
                                    {"notificationTime", -7}}));

    Prefs::DeleteKey("music");
    EXPECT_EQ(FileContents(), (json{{"progress", R"({"decks":[],"activeDeckId":0})"}, {"notificationTime", -7}}));

    Prefs::Open(folder.Path());  // a restart
    EXPECT_EQ(Prefs::GetString("progress"), R"({"decks":[],"activeDeckId":0})");
    EXPECT_EQ(Prefs::GetInt("notificationTime", 38), -7);
    EXPECT_FALSE(Prefs::HasKey("music"));
    EXPECT_EQ(Prefs::GetInt("music", 1), 1);

    Prefs::DeleteAll();
    EXPECT_EQ(FileContents(), json::object());
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsStore, ValueOfTheOtherTypeReadsAsTheDefault) {
    Prefs::SetString("music", "1");
    Prefs::SetInt("progress", 5);
    EXPECT_EQ(Prefs::GetInt("music", 7), 7);
    EXPECT_EQ(Prefs::GetString("progress", "none"), "none");
    EXPECT_TRUE(Prefs::HasKey("music"));

    Prefs::SetInt("music", 0);  // a key changes type by being set again
    EXPECT_EQ(Prefs::GetInt("music", 7), 0);
    EXPECT_EQ(Prefs::GetString("music", "none"), "none");
}

TEST_F(PrefsStore, DescribeGivesTheNumberTheStringOrAbsent) {
    Prefs::SetInt("language", 2);
    Prefs::SetInt("negative", -1);
    Prefs::SetString("progress", "{\"a\":1}");
    Prefs::SetString("empty", "");
    EXPECT_EQ(Prefs::Describe("language"), "2");
    EXPECT_EQ(Prefs::Describe("negative"), "-1");
    EXPECT_EQ(Prefs::Describe("progress"), "{\"a\":1}");
    EXPECT_EQ(Prefs::Describe("empty"), "");
    EXPECT_EQ(Prefs::Describe("rated"), "<absent>");
}

TEST_F(PrefsStore, UnreadableFilesAreKeptAsideAndTheReadableKeysGoOn) {
    struct Case {
        const char* name;
        std::string stored;
        json kept;
    };
    const std::vector<Case> cases = {
        {"empty", "", json::object()},
        {"not json", "music=1", json::object()},
        {"binary junk", std::string("\x00\xff\xfe{", 4), json::object()},
        {"an array", "[1,2,3]", json::object()},
        {"a bare string", "\"progress\"", json::object()},
        {"a bare number", "1", json::object()},
        {"cut inside a string", R"({"music":0,"progress":"{\"decks\":[{\"ty)", {{"music", 0}}},
        {"cut after a number", R"({"progress":"p","music":12)", {{"progress", "p"}}},
        {"cut after a string", R"({"music":0,"progress":"p")", {{"music", 0}, {"progress", "p"}}},
        {"cut after a key", R"({"music":1,"rated")", {{"music", 1}}},
        {"values of other types",
         R"({"music":[1],"rated":1,"language":{"a":[2]},"progress":"p","x":true,"y":null,"z":1.5,"big":4294967296,)"
         R"("low":-2147483649,"edge":-2147483648})",
         {{"rated", 1}, {"progress", "p"}, {"edge", -2147483648LL}}},
        {"text after the object", R"({"music":1} trailing)", {{"music", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        data.Write("prefs.json", c.stored);
        Log::TakeLines();

        Prefs::Open(data.Path());

        auto lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("prefs.json"), std::string::npos) << lines[0];
        for (auto& [key, value] : c.kept.items()) {
            if (value.is_string()) {
                EXPECT_EQ(Prefs::GetString(key, "?"), value.get<std::string>()) << key;
            } else {
                EXPECT_EQ(Prefs::GetInt(key, 99), value.get<int>()) << key;
            }
        }
        EXPECT_FALSE(Prefs::HasKey("x"));
        EXPECT_FALSE(Prefs::HasKey("music") && !c.kept.contains("music")) << "a dropped key is gone";
        // The bad file is kept byte for byte, and the store's file now holds just what was recovered.
        std::vector<std::string> names = data.List();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.json");
        EXPECT_TRUE(names[1].starts_with("prefs.json.bad-")) << names[1];
        EXPECT_EQ(data.Read(names[1]), c.stored);
        EXPECT_EQ(json::parse(data.Read("prefs.json")), c.kept);

        Prefs::SetInt("after", 1);  // and the store goes on
        EXPECT_EQ(json::parse(data.Read("prefs.json"))["after"], 1);
    }
}

TEST_F(PrefsStore, ASecondBadFileNeverOverwritesTheFirst) {
    folder.Write("prefs.json", "first{");
    Prefs::Open(folder.Path());
    folder.Write("prefs.json", "second{");
    Prefs::Open(folder.Path());

    auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 2u);
    std::vector<std::string> contents = {folder.Read(bad[0]), folder.Read(bad[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first{", "second{"}));
}

TEST_F(PrefsStore, ALeftOverTemporaryFileIsIgnoredAndCleanedAway) {
    Prefs::SetInt("music", 0);
    folder.Write("prefs.json.tmp", R"({"music":1,"pro)");  // a save that was cut off
    Prefs::Open(folder.Path());
    EXPECT_EQ(Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"prefs.json"}));
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsStore, AFailedWriteKeepsTheOldFileAndTheNextGoodWriteSavesEverything) {
    Prefs::SetInt("music", 1);
    // Something in the way of the temporary file makes every save fail (even for root, unlike a read-only
    // folder).
    std::filesystem::create_directory(folder / "prefs.json.tmp");
    Log::TakeLines();

    Prefs::SetInt("music", 0);
    Prefs::SetString("progress", "p");

    EXPECT_EQ(Log::TakeLines().size(), 2u) << "one line per failed save";
    EXPECT_EQ(FileContents(), (json{{"music", 1}})) << "the old file is intact";
    EXPECT_EQ(Prefs::GetInt("music", 1), 0) << "the running game sees its change";
    EXPECT_EQ(Prefs::GetString("progress"), "p");

    std::filesystem::remove(folder / "prefs.json.tmp");
    Prefs::SetInt("rated", 1);
    EXPECT_EQ(FileContents(), (json{{"music", 0}, {"progress", "p"}, {"rated", 1}}));
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST(PrefsInMemory, WorksWithoutAFolderAndWritesNothing) {
    Prefs::OpenInMemory();
    Prefs::SetInt("music", 0);
    EXPECT_EQ(Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(Prefs::FilePath(), "");
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("music"));
}
