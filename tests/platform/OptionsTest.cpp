/*
 * Hands argument lists to Options::Parse and checks the fields it fills, the defaults it leaves
 * and the error text of a refused line. The first three tests go through a local helper with a
 * fixed game size; the last calls the parser directly, because there the size is what varies.
 */
#include <gtest/gtest.h>

#include "platform/common/Options.h"

using namespace zb;

namespace {

// A game of 13 decks of 12 levels, as today's deck table; the bounds follow what the program gives.
bool Parse(std::vector<std::string> args, Options& out, std::string& error) {
    return Options::Parse(args, {13, 156}, out, error);
}

} // namespace

TEST(Options, EveryOptionIsRead) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--window", "800x600", "--fullscreen", "--data-dir", "/tmp/d", "--resources", "/r", "--seed",
                       "42", "--system-language", "pl", "--frames", "3", "--headless"},
                      o, error))
        << error;
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    // A separate flag, since the two numbers alone can't tell a size asked for from an equal
    // default.
    EXPECT_TRUE(o.windowSizeGiven);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, "/r");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.systemLanguage, "pl");
    EXPECT_EQ(o.frames, 3);
    EXPECT_TRUE(o.headless);
}

TEST(Options, DefaultsAndAScriptThatImpliesHeadless) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_FALSE(o.headless);
    // The seed is optional, so no seed stays distinct from a seed of 0.
    EXPECT_FALSE(o.seed.has_value());
    // Parsed into the same Options that was just seen not to be headless. A lone dash counts as
    // the option's value, not as another option.
    ASSERT_TRUE(Parse({"--script", "-"}, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
}

TEST(Options, BadCommandLinesSayWhatIsWrongInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // With two unknown options the message must name the second too. A number must be whole: 12abc
    // is refused, not read as 12, and a window side of 0 is no size.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--bogus", "--worse", "--headless"}, "--worse"},
        {{"--window"}, "--window"},
        {{"--window", "800"}, "800"},
        {{"--window", "0x600"}, "0x600"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--frames", "-5"}, "--frames"},
        {{"--system-language", "u k"}, "u k"},
        {{"--data-dir"}, "--data-dir"},
        {{"--autoplay", "perfect", "--autoplay-child", "0"}, "--autoplay-child"},
        {{"--autoplay-child", "2"}, "--autoplay-child"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so text left by an earlier failure can't satisfy the search.
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The bot's goal is bounded by the game the program describes, so a 14th deck needs no edit here.
TEST(Options, TheBotsGoalIsBoundedByTheGameItIsGiven) {
    struct Case {
        Options::GameSize game;
        const char* goal;
        bool accepted;
    };
    // Both bounds are inclusive: of 13 decks, 0 and 13 pass while -1 and 14 fail. The same
    // decks=14 passes once the game has 14.
    const Case cases[] = {
        {{13, 156}, "decks=13", true},   {{13, 156}, "decks=14", false}, {{14, 168}, "decks=14", true},
        {{14, 168}, "decks=15", false},  {{14, 168}, "levels=168", true}, {{13, 156}, "levels=157", false},
        {{13, 156}, "decks=0", true},    {{13, 156}, "decks=-1", false},  {{13, 156}, "end", true},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_EQ(Options::Parse({"--autoplay", "perfect", "--autoplay-until", c.goal}, c.game, o, error), c.accepted)
            << c.goal << " of " << c.game.decks << " decks: " << error;
    }
    Options o;
    std::string error;
    EXPECT_FALSE(Options::Parse({"--autoplay-until", "decks=15"}, {14, 168}, o, error));
    // The ranges in the message must come from the game passed in, here 14 decks and 168 levels.
    EXPECT_NE(error.find("decks=N (0 to 14), levels=N (0 to 168)"), std::string::npos) << error;
}
