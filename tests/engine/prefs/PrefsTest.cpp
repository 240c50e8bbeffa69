/*
 * Tests the preference store, a static map of integers and strings kept in one JSON file. The
 * fixture opens it on a temporary folder, where each change rewrites the whole file at once unless
 * it is grouped by Change or held by HoldSaves. Calling Open again on the same folder plays the
 * part of a restart. Much of the file plants damaged, oversized or odd files first and checks that
 * the original is set aside under a "bad" name, that readable keys survive and that exactly one
 * log line is written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/BlockedFolder.h"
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
    // Runs before the folder member is destroyed, so the static store does not go on pointing at a
    // deleted folder.
    void TearDown() override { Prefs::OpenInMemory(); }

    json FileContents() const { return json::parse(folder.Read("prefs.json")); }
    // Matches by prefix only, as the rest of the name differs from one file to the next.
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
    // The key was deleted before the restart, so the 1 comes from the default passed in, not from
    // the old stored value.
    EXPECT_EQ(Prefs::GetInt("music", 1), 1);

    // Deleting everything leaves a file with an empty object rather than removing the file.
    Prefs::DeleteAll();
    EXPECT_EQ(FileContents(), json::object());
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsStore, ValueOfTheOtherTypeReadsAsTheDefault) {
    Prefs::SetString("music", "1");
    Prefs::SetInt("progress", 5);
    // The text "1" is not converted to a number: a value of the other type counts as unreadable
    // and gives the default, although HasKey still finds the key.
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
    // A key that was never set gives a marker text, which keeps it apart from a key holding an
    // empty string.
    EXPECT_EQ(Prefs::Describe("rated"), "<absent>");
}

TEST_F(PrefsStore, UnreadableFilesAreKeptAsideAndTheReadableKeysGoOn) {
    // One damaged file: stored is its exact content, and kept holds the keys that must survive
    // opening it.
    struct Case {
        const char* name;
        std::string stored;
        json kept;
    };
    // Complete pairs before a cut survive. A number at the very end does not, as 12 could be the
    // start of 120, while a closed string is known to be whole. Integers must fit 32 bits:
    // -2147483648 is kept, but -2147483649 and 4294967296 are dropped. The binary case passes its
    // length because a string built from a plain literal would stop at the first zero byte.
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
        // Empties the log so that the count below covers this one Open.
        Log::TakeLines();

        Prefs::Open(data.Path());

        auto lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("prefs.json"), std::string::npos) << lines[0];
        // The type of the expected value picks the getter. The defaults "?" and 99 occur nowhere
        // in the table, so a lost key cannot pass by chance.
        for (auto& [key, value] : c.kept.items()) {
            if (value.is_string()) {
                EXPECT_EQ(Prefs::GetString(key, "?"), value.get<std::string>()) << key;
            } else {
                EXPECT_EQ(Prefs::GetInt(key, 99), value.get<int>()) << key;
            }
        }
        EXPECT_FALSE(Prefs::HasKey("x"));
        // Applies to the rows that lose "music", for example the one where it holds an array.
        EXPECT_FALSE(Prefs::HasKey("music") && !c.kept.contains("music")) << "a dropped key is gone";
        // The bad file is kept byte for byte, and the store's file now holds just what was recovered.
        std::vector<std::string> names = data.List();
        // The checks by position rely on List giving sorted names: "prefs.json" is the beginning
        // of the other name and so comes first.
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
    // The first Open has already put a fresh store file in place, and this overwrites it with a
    // second bad one. The two opens follow at once, so the names of the files set aside must
    // differ even then.
    folder.Write("prefs.json", "second{");
    Prefs::Open(folder.Path());

    auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 2u);
    std::vector<std::string> contents = {folder.Read(bad[0]), folder.Read(bad[1])};
    // The names do not tell the test which file came first, so the contents are compared in sorted
    // order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first{", "second{"}));
}

TEST_F(PrefsStore, LeftOverTemporaryFilesAreIgnoredAndCleanedAway) {
    Prefs::SetInt("music", 0);
    TempFolder outside;
    outside.Write("target", "not ours");
    // Four leftovers follow that must go: the plain temporary name, and a file, a folder and a
    // link with a suffix after the dash. The fifth, "prefs.json.tmpfile", only shares the
    // beginning of the name and must stay.
    folder.Write("prefs.json.tmp", R"({"music":1,"pro)");  // saves that were cut off
    folder.Write("prefs.json.tmp-a1B2c3", R"({"music":1})");
    std::filesystem::create_directory(folder / "prefs.json.tmp-d4E5f6");
    std::filesystem::create_symlink(outside / "target", folder / "prefs.json.tmp-g7H8i9");
    folder.Write("prefs.json.tmpfile", "not a temporary of ours");

    Prefs::Open(folder.Path());

    EXPECT_EQ(Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"prefs.json", "prefs.json.tmpfile"}));
    EXPECT_EQ(outside.Read("target"), "not ours") << "a link is removed, never what it names";
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsStore, SavesAreReplacedPrivatelyAndNothingAtTheOldTemporaryNameBlocksThem) {
    TempFolder outside;
    outside.Write("target", "not ours");
    // Planted after start: a link and a folder where the temporary file used to be written.
    std::filesystem::create_symlink(outside / "target", folder / "prefs.json.tmp");
    Prefs::SetInt("music", 0);
    std::filesystem::remove(folder / "prefs.json.tmp");
    // A folder with something inside cannot be replaced by a rename or removed by a plain unlink,
    // so a save that used this name would fail.
    std::filesystem::create_directories(folder / "prefs.json.tmp/inside");
    Prefs::SetInt("rated", 1);

    EXPECT_EQ(FileContents(), (json{{"music", 0}, {"rated", 1}}));
    EXPECT_EQ(outside.Read("target"), "not ours");
    struct stat info {};
    // lstat looks at the entry itself; stat would follow a link and report its target as a regular
    // file.
    ASSERT_EQ(::lstat((folder / "prefs.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // Only the owner may read or write the store, whichever way the file was created.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The planted folder is still listed because leftovers are cleared by Open, and no Open has
    // run since.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"prefs.json", "prefs.json.tmp"})) << "no temporary left";
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsStore, AFailedWriteKeepsTheOldFileAndTheNextGoodWriteSavesEverything) {
    Prefs::SetInt("music", 1);
    Log::TakeLines();
    {
        // Saves fail while this object lives, and Away gives the path where the old file can be
        // read meanwhile. Leaving the scope makes the folder writable again for the save below.
        BlockedFolder blocked(folder.Path());

        Prefs::SetInt("music", 0);
        Prefs::SetString("progress", "p");

        EXPECT_EQ(Log::TakeLines().size(), 2u) << "one line per failed save";
        EXPECT_EQ(json::parse(std::ifstream(blocked.Away("prefs.json"))), (json{{"music", 1}})) << "the old file is intact";
        EXPECT_EQ(Prefs::GetInt("music", 1), 0) << "the running game sees its change";
        EXPECT_EQ(Prefs::GetString("progress"), "p");
    }
    // Each save writes the whole map, so this one also carries the two changes that failed.
    Prefs::SetInt("rated", 1);
    EXPECT_EQ(FileContents(), (json{{"music", 0}, {"progress", "p"}, {"rated", 1}}));
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefsStore, WhatIsNotARegularFileIsKeptAsideAndNeverFollowedOrWaitedOn) {
    // One kind of entry that is not a regular file: plant creates it at the store's path, and
    // outside is a second folder for whatever a link points to.
    struct Case {
        const char* name;
        std::function<void(const std::string& at, const TempFolder& outside)> plant;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that simply
    // opened it would hang here. The link leads to a perfectly readable store, so following it
    // would wrongly bring in "music". The folder is not empty and has to be moved aside whole.
    const Case cases[] = {
        {"a FIFO with no writer", [](const std::string& at, const TempFolder&) { ::mkfifo(at.c_str(), 0600); }},
        {"a link to a store elsewhere",
         [](const std::string& at, const TempFolder& outside) {
             outside.Write("prefs.json", R"({"music":0})");
             std::filesystem::create_symlink(outside / "prefs.json", at);
         }},
        {"a folder", [](const std::string& at, const TempFolder&) { std::filesystem::create_directories(at + "/x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data, outside;
        c.plant(data / "prefs.json", outside);
        Log::TakeLines();

        Prefs::Open(data.Path());

        auto lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
        EXPECT_FALSE(Prefs::HasKey("music"));
        std::vector<std::string> names = data.List();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.json");
        EXPECT_TRUE(names[1].starts_with("prefs.json.bad-")) << names[1];
        struct stat info {};
        // Uses lstat again, so a link left in place would not pass as a regular file.
        ASSERT_EQ(::lstat((data / "prefs.json").c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "a fresh store file in its place";
        Prefs::SetInt("music", 1);
        EXPECT_EQ(json::parse(data.Read("prefs.json")), (json{{"music", 1}}));
        // Only the link case puts anything into the outside folder, so the other two skip this
        // check.
        if (!outside.List().empty()) {
            EXPECT_EQ(outside.Read("prefs.json"), R"({"music":0})") << "what the link names is untouched";
        }
    }
}

TEST_F(PrefsStore, AnOversizedStoreIsKeptWholeAndOnlyTheKnownKeysGoOn) {
    std::string big = R"({"music":0,"progress":"p",)";
    // Each entry adds a little over 1000 bytes, so about a thousand of them carry the text just
    // past the limit. The wanted keys stand both before and after this filling, which shows that
    // the whole file is searched.
    for (int i = 0; big.size() <= Prefs::MaxFileSize; ++i) {
        big += "\"junk" + std::to_string(i) + "\":\"" + std::string(1000, 'x') + "\",";
    }
    // "progressBackup2" is kept because it is the known name "progressBackup" followed by a
    // number; with an X in that place the key is dropped.
    big += R"("progressBackup2":"old","progressBackupX":"?","rated":1})";
    folder.Write("prefs.json", big);
    Log::TakeLines();

    // The second argument names the keys to rescue from an oversized file. It does not limit
    // ordinary stores, as the read of "x" further down shows.
    Prefs::Open(folder.Path(), {"music", "progress", "progressBackup", "rated", "language"});

    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("larger than 1 MiB"), std::string::npos) << lines[0];
    auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(folder.Read(bad[0]), big) << "kept whole";
    const json kept = {{"music", 0}, {"progress", "p"}, {"progressBackup2", "old"}, {"rated", 1}};
    EXPECT_EQ(FileContents(), kept);
    Prefs::SetInt("language", 1);
    // The five keys left take about 73 bytes, so the filling has not come along.
    EXPECT_LT(folder.Read("prefs.json").size(), 100u) << "later saves write a small file";

    const std::string head = R"({"music":1,"x":")", tail = "\"}";
    // Makes the file exactly MaxFileSize long, head and tail included: the limit itself is still
    // allowed, and only a larger file is set aside.
    const size_t length = Prefs::MaxFileSize - head.size() - tail.size();
    folder.Write("prefs.json", head + std::string(length, 'y') + tail);
    Prefs::Open(folder.Path(), {"music"});
    EXPECT_EQ(Prefs::GetString("x").size(), length) << "a store of 1 MiB is an ordinary store";
    // Still the one file from the first part, so the second Open set nothing aside.
    EXPECT_EQ(BadFiles().size(), 1u);
}

TEST(PrefsInMemory, WorksWithoutAFolderAndWritesNothing) {
    Prefs::OpenInMemory();
    Prefs::SetInt("music", 0);
    EXPECT_EQ(Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(Prefs::FilePath(), "");
    // Opening in memory again starts empty; nothing carries over from the previous store.
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("music"));
}

TEST_F(PrefsStore, AChangeOfSeveralKeysReachesTheFileOnceAtItsEnd) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    const std::string before = folder.Read("prefs.json");
    // Traced through: "a" becomes 5, "c" gets "two" from "b", "b" is deleted, and copying the
    // absent key deletes "a". Only "c" is left when the outer change ends and writes.
    Prefs::Change([&] {
        Prefs::SetInt("a", 5);
        Prefs::CopyKey("b", "c");
        Prefs::Change([&] { Prefs::DeleteKey("b"); });  // an inner change goes out with the outer one
        Prefs::CopyKey("missing", "a");                 // copying what is absent deletes
        EXPECT_EQ(folder.Read("prefs.json"), before) << "nothing is written before the end";
    });
    EXPECT_EQ(FileContents(), (json{{"c", "two"}}));
    Prefs::Change([] {});
    EXPECT_EQ(FileContents(), (json{{"c", "two"}})) << "a change that changes nothing leaves the file";
    Prefs::SetInt("d", 4);
    EXPECT_EQ(FileContents(), (json{{"c", "two"}, {"d", 4}})) << "saves go at once again afterwards";
}

namespace {
// Every save renames a new file into place, so the file's inode tells whether a save wrote.
ino_t FileNumber(const std::filesystem::path& path) {
    struct stat info {};
    // Gives 0 when the file does not exist. A new file exists beside the old one until the rename,
    // so their numbers differ across a single save; over several saves a freed number may come
    // back.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST_F(PrefsStore, ASaveOfWhatTheFileHoldsWritesNothing) {
    const std::filesystem::path file = folder / "prefs.json";
    Prefs::SetString("progress", "level 3");
    const ino_t written = FileNumber(file);
    // The text to be written equals what the file holds, so there is no rename and the inode
    // stays.
    Prefs::SetString("progress", "level 3");
    EXPECT_EQ(FileNumber(file), written) << "the same text again";

    Prefs::Open(folder.Path());  // a restart, which writes its record back as it read it
    Prefs::SetString("progress", "level 3");
    EXPECT_EQ(FileNumber(file), written) << "the text read at start";

    Prefs::SetInt("music", 0);
    EXPECT_NE(FileNumber(file), written);
    EXPECT_EQ(FileContents(), (json{{"music", 0}, {"progress", "level 3"}}));

    folder.Write("prefs.json", R"({ "music": 0, "progress": "level 3" })");  // the same values, not our text
    Prefs::Open(folder.Path());
    // Read again, because the file written by hand need not have the earlier number.
    const ino_t byHand = FileNumber(file);
    // The value is unchanged, but the spaces make the file's text differ from the store's own
    // form, so this save does write.
    Prefs::SetInt("music", 0);
    EXPECT_NE(FileNumber(file), byHand) << "a file of another text is written in the store's own form";
    EXPECT_EQ(folder.Read("prefs.json"), R"({"music":0,"progress":"level 3"})");

    {
        BlockedFolder blocked(folder.Path());
        Prefs::SetInt("music", 1);  // fails: the file keeps music 0
    }
    Log::TakeLines();
    // Memory goes from the failed 1 back to 0, which is what the file has held all along.
    Prefs::SetInt("music", 0);
    EXPECT_EQ(FileContents(), (json{{"music", 0}, {"progress", "level 3"}}));
    // This is the same text as the save that failed. If the store had remembered that attempt as
    // written, it would skip this one and the file would stay at 0.
    Prefs::SetInt("music", 1);
    EXPECT_EQ(FileContents(), (json{{"music", 1}, {"progress", "level 3"}})) << "the failed value is written";
}

TEST_F(PrefsStore, HeldSavesGoOutAsOneWhenWrittenOrFlushed) {
    const std::filesystem::path file = folder / "prefs.json";
    // From here until WriteHeldSaves, changes stay in memory, so the file does not even come into
    // being.
    Prefs::HoldSaves();
    Prefs::SetString("progress", "first");
    Prefs::Change([] { Prefs::SetInt("language", 1); });  // a change ending inside the hold waits with it
    Prefs::SetInt("music", 1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while saves are held";
    Prefs::WriteHeldSaves();
    EXPECT_EQ(FileContents(), (json{{"language", 1}, {"music", 1}, {"progress", "first"}}));
    const ino_t written = FileNumber(file);
    // Nothing is held or changed any more, so the inode must stay the same.
    Prefs::WriteHeldSaves();
    EXPECT_EQ(FileNumber(file), written) << "writing again without a hold writes nothing";
    Prefs::SetInt("music", 0);
    EXPECT_EQ(FileContents()["music"], 0) << "saves go at once again afterwards";

    Prefs::HoldSaves();
    // Holds are not counted: the single Flush below ends both, and the next SetInt reaches the
    // file at once.
    Prefs::HoldSaves();
    Prefs::SetInt("music", 1);
    Prefs::Flush();  // a script reading the store, or the game's exit
    EXPECT_EQ(FileContents()["music"], 1);
    Prefs::SetInt("rated", 1);
    EXPECT_EQ(FileContents()["rated"], 1) << "a flush ends the hold, however often it was asked for";
    EXPECT_TRUE(Log::TakeLines().empty());
}
