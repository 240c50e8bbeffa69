/*
 * Checks how PrivateFile::Write puts bytes into a folder: it replaces what stood at the name,
 * keeps other users out and refuses names or folders that lead elsewhere. Each test works in
 * temporary folders and inspects the disk afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/Popups/PrivateFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(PrivateFileTest, WritesAndReplacesAnEarlierFile) {
    TempFolder cache;
    ASSERT_TRUE(PrivateFile::Write(cache.Path(), "TamblewickZBD.png", {'o', 'l', 'd', '!'}));
    // One byte shorter than the first content, so writing over it without cutting would leave
    // "new!".
    ASSERT_TRUE(PrivateFile::Write(cache.Path(), "TamblewickZBD.png", {'n', 'e', 'w'}));
    EXPECT_EQ(cache.Read("TamblewickZBD.png"), "new");
    EXPECT_EQ(cache.List(), std::vector<std::string>{"TamblewickZBD.png"}) << "no temporary file left behind";
    auto mode = fs::status(cache / "TamblewickZBD.png").permissions();
    // Only the owner may have rights: 0600 passes, 0640 does not.
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(PrivateFileTest, ALinkPlacedAtTheNameIsReplacedNotFollowed) {
    TempFolder cache;
    TempFolder elsewhere;
    elsewhere.Write("victim.txt", "precious");
    ASSERT_EQ(0, ::symlink((elsewhere / "victim.txt").c_str(), (cache / "TamblewickZBD.png").c_str()));

    ASSERT_TRUE(PrivateFile::Write(cache.Path(), "TamblewickZBD.png", {'p', 'n', 'g'}));
    EXPECT_EQ(elsewhere.Read("victim.txt"), "precious");
    // symlink_status looks at the entry itself, where status would follow a link to its target.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(cache / "TamblewickZBD.png")));
    EXPECT_EQ(cache.Read("TamblewickZBD.png"), "png");
}

TEST(PrivateFileTest, RefusesNamesWithFoldersAndFoldersThatAreLinks) {
    TempFolder cache;
    TempFolder elsewhere;
    EXPECT_FALSE(PrivateFile::Write(cache.Path(), "../escape.png", {'x'}));
    EXPECT_FALSE(PrivateFile::Write(cache.Path(), "", {'x'}));
    ASSERT_EQ(0, ::symlink(elsewhere.Path().c_str(), (cache / "linked").c_str()));
    EXPECT_FALSE(PrivateFile::Write(cache / "linked", "a.png", {'x'}));
    // Nothing was written through the linked folder either.
    EXPECT_TRUE(elsewhere.List().empty());
}
