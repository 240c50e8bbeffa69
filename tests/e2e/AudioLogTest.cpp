/*
 * Runs the game through a driver session and checks the sound log: the music and a spoken clip
 * must both appear, every line must have the same shape, and reading the log must empty it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DriverSession.h"
#include "support/TempFolder.h"

// The driver's sound log names the audio source that plays each clip, music included.
TEST(AudioLog, EveryLineNamesTheSourceThenTheClipMusicIncluded) {
    if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
        GTEST_SKIP() << "no built content";
    }
    TempFolder folder;
    DriverSession game(folder / "data");
    std::vector<std::string> plays = game.Ask("wait 1\naudio");
    std::string all;
    for (const std::string& play : plays) {
        all += play + "\n";
    }
    EXPECT_NE(std::find(plays.begin(), plays.end(), "BackgroundAS Audio/Music/Background"), plays.end()) << all;
    EXPECT_NE(std::find(plays.begin(), plays.end(), "CharacterAS AudioEN/LanguageDiscription"), plays.end()) << all;
    // A source name ending in AS, one space, then a clip path with at least one slash:
    // "BackgroundAS Audio/Music/Background" passes, a bare clip name does not.
    const std::regex line(R"(^[A-Za-z]+AS [A-Za-z0-9_]+(/[A-Za-z0-9_]+)+$)");
    for (const std::string& play : plays) {
        EXPECT_TRUE(std::regex_match(play, line)) << play;
    }
    // Asked again without a wait, so no new sound is expected in between.
    EXPECT_TRUE(game.Ask("audio").empty()) << "each play is told once";
}
