/*
 * Drives the game executable from outside and checks its exit status, standard output, standard
 * error and files. Script builds on Run, adding a fixed seed, language and data folder and feeding
 * the commands through standard input. Across these tests a refused command line or script ends
 * with status 2 and a single line on standard error, while a good run ends with 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/common/SdlImages.h"
#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

using GameRun::Quote;
using GameRun::Result;

// Runs the game binary with the arguments (and a script on its standard input when given).
class Game : public ::testing::Test {
protected:
    // Adds no arguments of its own, so a test that starts a game names the data folder itself.
    Result Run(const std::string& arguments, const std::string& script = "") {
        return GameRun::Run(folder, arguments, script);
    }
    // The automation driver on a fresh data folder, with the built content.
    Result Script(const std::string& script) {
        // The folder belongs to the fixture, so a second call within one test meets the data the
        // first one left.
        return Run("--headless --data-dir " + Quote(folder / "data") + " --resources " + Quote(ZB_RESOURCES_DIR) +
                       " --seed 1 --system-language en --script -",
                   script);
    }
    static bool HasContent(const std::string& file) {
        return std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/" + file);
    }
    // Counts newline characters, so text after the last newline does not count: "a\nb" gives 1.
    static int Lines(const std::string& text) {
        int lines = 0;
        for (char c : text) {
            lines += c == '\n' ? 1 : 0;
        }
        return lines;
    }

    // GoogleTest builds a new fixture for each test, so tests share no files.
    TempFolder folder;
};

} // namespace

TEST_F(Game, StartsRunsFramesAndExits) {
    Result r = Run("--headless --data-dir " + Quote(folder / "data") + " --frames 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data/cache"));

    r = Run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("zumbledoo ") + ZB_VERSION + "\n");
}

TEST_F(Game, ABadCommandLineIsOneLineAndStatusTwo) {
    // `--headless` alone is refused too; the runs that succeed here pair it with `--frames` or
    // `--script`.
    for (const char* arguments : {"--bogus", "--headless --frames 1 --wat", "--window 12", "--headless"}) {
        Result r = Run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(Lines(r.err), 1) << arguments << ": " << r.err;
    }
    EXPECT_NE(Run("--bogus").err.find("--bogus"), std::string::npos);
}

TEST_F(Game, ABadScriptLineStopsWithStatusTwoNamingIt) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    // Each script is paired with a word the error must contain. The last one names an object that
    // is there but inactive, which has to be told apart from a path that leads nowhere.
    const Case cases[] = {
        {"frames 1\nfly away\nquit\n", "fly"},
        {"wait forever\n", "forever"},
        {"tap Nowhere/At/All\n", "Nowhere/At/All"},
        {"tap UI/World/GameScenery/Bee\n", "inactive"},
    };
    for (const Case& c : cases) {
        Result r = Script(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(Lines(r.err), 1) << c.script << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST_F(Game, ALongOrBinaryBadLineIsEchoedShortAndEscaped) {
    // ESC ] 0 ; up to BEL is the sequence that sets a terminal's title, so a raw echo would act on
    // the terminal. The megabyte of z tests the shortening.
    std::string line = "wait soon\x1b]0;owned\x07" + std::string(1024 * 1024, 'z');
    Result r = Script("frames 1\n" + line + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 300u);
    // The doubled backslashes expect the escapes as visible text, four characters for each control
    // byte. The bad line is number 2 because `frames 1` is the first.
    EXPECT_NE(r.err.find("script line 2: wait: wants a number of seconds, got 'soon\\x1b]0;owned\\x07zzz"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.err.ends_with("zzz...\n")) << r.err;
    // The final newline is left out, being below 0x20 itself. The cast keeps bytes from 0x80 up
    // from counting as negative where char is signed.
    for (char c : r.err.substr(0, r.err.size() - 1)) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control byte reached stderr";
    }
}

TEST_F(Game, AFolderGivenAsTheScriptIsRefusedInOneLine) {
    Result r = Run("--headless --data-dir " + Quote(folder / "data") + " --script " + Quote(folder.Path()));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zumbledoo: the script " + folder.Path() + " is a folder, not a file\n");
    // A data folder here would mean that setup ran before the script path was checked.
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "refused before anything started";
}

TEST_F(Game, CommentsBlankLinesPrefsAndQuit) {
    // Comment and blank lines print nothing, and `quit` ends the reading, so just one of the two
    // prefs answers.
    Result r = Script("# a comment\n\n   \npref noSuchKey\nquit\npref neverReached\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<absent>\n");
}

TEST_F(Game, AShotIsAPictureOfTheScreen) {
    // `/` binds tighter than `+`, so the picture's path is complete before it joins the script
    // text.
    Result r = Script("frames 2\nshot " + folder / "screen.png" + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    zb::Bitmap picture;
    ASSERT_TRUE(zb::SdlImages::Decode(folder / "screen.png", 0, 0, picture));
    EXPECT_EQ(picture.width, 1920);
    EXPECT_EQ(picture.height, 1080);
    size_t differing = 0;
    // Pixels take four bytes each. Starting at 4 skips the first pixel, the one the others are
    // compared with by their first two bytes.
    for (size_t i = 4; i < picture.pixels.size(); i += 4) {
        differing += picture.pixels[i] != picture.pixels[0] || picture.pixels[i + 1] != picture.pixels[1] ? 1 : 0;
    }
    // Size / 4 is the pixel count, so at 1920 x 1080 more than 207,360 of 2,073,600 pixels must
    // differ.
    EXPECT_GT(differing, picture.pixels.size() / 4 / 10) << "the picture is nearly one colour";
}

TEST_F(Game, ATapActsOnTheFramesThatFollow) {
    const std::string close = "UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings/Padding/Close";
    // The setting is read on both sides of the second `frames 2`, so the output shows the value
    // before and after the tap took effect.
    Result r = Script("frames 2\ntap " + close + "\npref initialLanguageSetup\nframes 2\npref initialLanguageSetup\n" +
                      "dump UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Nothing happens until frames run: the first-start language popup closes on the next frame.
    EXPECT_EQ(r.out.rfind("0\n1\nPopupLanguageSettings [inactive]\n", 0), 0u) << r.out;
}

TEST_F(Game, TheLogCommandGivesTheLinesSinceTheLastCall) {
    // The resources folder does not exist, which gives the log something to report.
    Result r = Run("--headless --data-dir " + Quote(folder / "data") +
                       " --resources " + Quote(folder / "no-content") + " --script -",
                   "log\nlog\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("UI/Hex"), std::string::npos) << r.out;  // the missing content was reported once
    size_t first = r.out.find("Audio/Music/Background");
    ASSERT_NE(first, std::string::npos) << r.out;
    // Both answers land in the same output, so a line repeated by the second `log` would be found
    // again after the first hit.
    EXPECT_EQ(r.out.find("Audio/Music/Background", first + 1), std::string::npos) << r.out;
}
