// What the game reads from disk before its first picture: the content of the first screen and nothing else.
// Everything else (other screens, decks, voices, popups) loads when it is first shown or said.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

// A resource path against a pattern where '*' stands for any run of characters within one part of the path.
bool Matches(const std::string& pattern, const std::string& path) {
    size_t p = 0, s = 0, starP = std::string::npos, starS = 0;
    while (s < path.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starS = s;
        } else if (p < pattern.size() && pattern[p] == path[s]) {
            ++p;
            ++s;
        } else if (starP != std::string::npos && path[starS] != '/') {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

struct FirstScreen {
    const char* name;
    const char* prefs;  // prefs.json written before the start ("" for none: the very first start)
    std::vector<std::string> mayOpen;
    std::vector<std::string> mustOpen;  // shows the first frame was drawn at all
};

const std::vector<FirstScreen>& FirstScreens() {
    static const std::vector<FirstScreen> screens = {
        // The first start: the language popup over the title, its spoken welcome in the device's language.
        {"language popup", "",
         {"Audio/Music/Background", "AudioEN/LanguageDiscription", "Fonts/*", "UI/Panel", "UI/Glow", "UI/Buttons/*",
          "Characters/Bee/Bee"},
         {"Audio/Music/Background", "AudioEN/LanguageDiscription", "Characters/Bee/Bee", "UI/Panel"}},
        // A child who chose Polish before: the title alone, silent but for the music.
        {"title", R"({"initialLanguageSetup":1,"language":2})",
         {"Audio/Music/Background", "Fonts/*", "UI/Backgrounds/Meadow", "UI/Hex", "UI/Buttons/*", "Characters/Bee/Bee",
          "Decks/*/Images/*"},
         {"Audio/Music/Background", "UI/Backgrounds/Meadow", "Characters/Bee/Bee"}},
    };
    return screens;
}

// The game's lines of `opened` after its first frame has been drawn (a shot draws it in the headless game).
std::vector<std::string> OpenedBeforeTheFirstFrame(TempFolder& folder, const FirstScreen& screen) {
    if (*screen.prefs != '\0') {
        folder.Write("data/prefs.json", screen.prefs);
    }
    folder.Write("script.txt", "frames 1\nshot " + folder / "first.png" + "\nopened\n");
    std::string command = std::string(ZB_GAME_BINARY) + " --headless --data-dir '" + folder / "data" +
                          "' --resources '" + ZB_RESOURCES_DIR + "' --seed 1 --system-language en --script - < '" +
                          folder / "script.txt" + "' > '" + folder / "out.txt" + "' 2> '" + folder / "err.txt" + "'";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.Read("err.txt");
    std::vector<std::string> lines;
    std::istringstream out(folder.Read("out.txt"));
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(StartUpPatterns, AStarStaysWithinOnePartOfThePath) {
    EXPECT_TRUE(Matches("Decks/*/Images/*", "Decks/Birds/Images/5"));
    EXPECT_TRUE(Matches("UI/Buttons/*", "UI/Buttons/Play"));
    EXPECT_TRUE(Matches("Audio/Music/Background", "Audio/Music/Background"));
    EXPECT_FALSE(Matches("Fonts/*", "Fonts/Sub/Font"));
    EXPECT_FALSE(Matches("Decks/*/Images/*", "Decks/Birds/AudioEN/5"));
    EXPECT_FALSE(Matches("UI/Hex", "UI/HexSelected"));
}

TEST(StartUp, EachFirstScreenReadsOnlyWhatItShowsAndEachFileOnce) {
    for (const FirstScreen& screen : FirstScreens()) {
        SCOPED_TRACE(screen.name);
        TempFolder folder;
        std::vector<std::string> opened = OpenedBeforeTheFirstFrame(folder, screen);
        std::map<std::string, int> times;
        for (const std::string& path : opened) {
            ++times[path];
            bool allowed = false;
            for (const std::string& pattern : screen.mayOpen) {
                allowed = allowed || Matches(pattern, path);
            }
            EXPECT_TRUE(allowed) << path << " is read before the first frame of the " << screen.name;
        }
        for (const auto& [path, count] : times) {
            EXPECT_EQ(count, 1) << path << " is read more than once";
        }
        for (const std::string& path : screen.mustOpen) {
            EXPECT_EQ(times.count(path), 1u) << path << " is missing from the first frame of the " << screen.name;
        }
    }
}
