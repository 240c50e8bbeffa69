/*
 * Checks how a shared picture is copied from the game's cache into the user's pictures folder and
 * then opened. A temporary folder plays the user's home, environment lookups are answered by a
 * lambda, and the opener only records its arguments, so nothing outside that folder is touched by
 * the sharing. The tests then compare returned paths, file contents and recorded calls, including
 * the cases where names are taken or the source is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "platform/sdl/DesktopShare.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

// A fake home with the game's cache copy of the picture in it, and an opener that only writes down its calls.
class DesktopShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the log, so that a later count of lines covers only this test.
        Log::TakeLines();
        home.Write("data/cache/TamblewickZBD.png", "\x89PNG picture");
        folders = UserFolders::From([this](const char* name) {
            // Only HOME has a value here; other variables read as empty, which leaves the folders
            // at their defaults below home.
            return std::string(name) == "HOME" ? home.Path() : std::string();
        });
    }
    // The opener writes into the fixture, so the returned object must not outlive it. It reports
    // success for every call.
    DesktopShare Make() {
        return DesktopShare(folders, [this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
    }
    std::string Cache() const { return home / "data/cache/TamblewickZBD.png"; }

    TempFolder home;
    UserFolders folders;
    std::vector<std::vector<std::string>> opened;
};

} // namespace

TEST_F(DesktopShareTest, ThePicturesFolderIsTheUsersOwn) {
    struct Case {
        const char* userDirs;  // nullptr: no user-dirs.dirs
        const char* pictures;  // below home
    };
    // A folder below $HOME is taken, without its trailing slash. Home itself, a relative path and
    // a variable that merely begins with HOME fall back to Pictures.
    const Case cases[] = {
        {nullptr, "Pictures"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Фото/\"\n", "Фото"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "Pictures"},
        {"XDG_PICTURES_DIR=relative/path\n", "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOMEWARD\"\n", "Pictures"},
    };
    for (const Case& c : cases) {
        // Clears what the round before wrote; removing a file that is not there is no error. The
        // same folders object answers differently each round, so the file is read on each call.
        std::filesystem::remove(home / ".config/user-dirs.dirs");
        if (c.userDirs != nullptr) {
            home.Write(".config/user-dirs.dirs", c.userDirs);
        }
        EXPECT_EQ(folders.Pictures(), home / c.pictures) << (c.userDirs ? c.userDirs : "(none)");
    }
    home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + (home / "elsewhere") + "\"\n");
    EXPECT_EQ(folders.Pictures(), home / "elsewhere") << "an absolute folder as it stands";

    // The file under .config still names another folder, so getting Obrazy shows that the
    // configured place is the one read.
    UserFolders configured = UserFolders::From([this](const char* name) {
        std::string key = name;
        return key == "HOME" ? home.Path() : key == "XDG_CONFIG_HOME" ? home / "conf" : std::string();
    });
    home.Write("conf/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n");
    EXPECT_EQ(configured.Pictures(), home / "Obrazy") << "user-dirs.dirs lives in $XDG_CONFIG_HOME";
}

TEST_F(DesktopShareTest, EachShareIsANewCopyInPicturesOpenedThereAndTheCacheStays) {
    DesktopShare share = Make();
    std::string first = share.Share(Cache());
    // The plain name is taken by the first copy, so the second gets the number 2.
    std::string second = share.Share(Cache());
    EXPECT_EQ(first, home / "Pictures/Zumbledoo.png");
    EXPECT_EQ(second, home / "Pictures/Zumbledoo (2).png");
    EXPECT_EQ(home.Read("Pictures/Zumbledoo.png"), "\x89PNG picture");
    EXPECT_EQ(home.Read("Pictures/Zumbledoo (2).png"), "\x89PNG picture");
    EXPECT_EQ(home.Read("data/cache/TamblewickZBD.png"), "\x89PNG picture");
    // The opener gets the path of the new copy, not that of the cache file.
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"/usr/bin/xdg-open", first}, {"/usr/bin/xdg-open", second}}));
}

TEST_F(DesktopShareTest, NothingInThePicturesFolderIsOverwrittenOrFollowed) {
    home.Write("Pictures/Zumbledoo.png", "the parent's own picture");
    home.Write("secret.txt", "keep me");
    // One link leads to a real file and the next to nothing. Both names count as taken, so the
    // copy gets number 4.
    std::filesystem::create_symlink(home / "secret.txt", home / "Pictures/Zumbledoo (2).png");
    std::filesystem::create_symlink(home / "nowhere", home / "Pictures/Zumbledoo (3).png");
    DesktopShare share = Make();
    EXPECT_EQ(share.Share(Cache()), home / "Pictures/Zumbledoo (4).png");
    EXPECT_EQ(home.Read("Pictures/Zumbledoo.png"), "the parent's own picture");
    EXPECT_EQ(home.Read("secret.txt"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(home / "nowhere")) << "a dangling link is not followed either";
}

TEST_F(DesktopShareTest, APictureThatIsNotAPlainFileIsNotCopied) {
    std::filesystem::remove(Cache());
    DesktopShare share = Make();
    EXPECT_EQ(share.Share(Cache()), "");
    home.Write("elsewhere.png", "not ours");
    // The link leads to an ordinary readable file, so the refusal comes from the link itself.
    std::filesystem::create_symlink(home / "elsewhere.png", Cache());
    EXPECT_EQ(share.Share(Cache()), "") << "a link in the cache's place is not read";
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(home / "Pictures/Zumbledoo.png"));
    // One line for the missing picture and one for the link.
    EXPECT_EQ(Log::TakeLines().size(), 2u);
}
