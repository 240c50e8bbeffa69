/*
 * Checks how one line of a test script becomes a command, and two helpers beside it. Parse returns
 * whether the line was accepted: on success the tests read the command's kind and the fields
 * belonging to it, on failure the error text. Shown turns script text into something fit to echo,
 * and FramesFor turns seconds into a number of frames.
 */
#include <gtest/gtest.h>

#include "platform/headless/ScriptCommand.h"

using namespace zb;
using Kind = ScriptCommand::Kind;

// One command object is reused for each line, so this also checks that nothing is left over: a
// bare "dump" must give empty text after an earlier tap filled it, and "key Down" must clear the
// shift set by "Shift+Tab".
TEST(ScriptCommand, CommandsAndTheirArguments) {
    ScriptCommand c;
    std::string error;
    ASSERT_TRUE(ScriptCommand::Parse("wait 1.5", c, error));
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 1.5);
    ASSERT_TRUE(ScriptCommand::Parse("  frames 12  ", c, error));
    EXPECT_EQ(c.kind, Kind::Frames);
    EXPECT_EQ(c.frames, 12);
    ASSERT_TRUE(ScriptCommand::Parse("tap Canvas/Main Screen/Start", c, error));
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_EQ(c.text, "Canvas/Main Screen/Start");
    ASSERT_TRUE(ScriptCommand::Parse("tapxy 960 540.5", c, error));
    EXPECT_EQ(c.kind, Kind::TapXY);
    EXPECT_DOUBLE_EQ(c.x, 960);
    EXPECT_DOUBLE_EQ(c.y, 540.5);
    ASSERT_TRUE(ScriptCommand::Parse("dump", c, error));
    EXPECT_EQ(c.kind, Kind::Dump);
    EXPECT_EQ(c.text, "");
    ASSERT_TRUE(ScriptCommand::Parse("dump Cards", c, error));
    EXPECT_EQ(c.text, "Cards");
    ASSERT_TRUE(ScriptCommand::Parse("pref progress", c, error));
    EXPECT_EQ(c.kind, Kind::Pref);
    EXPECT_EQ(c.text, "progress");
    // A space belongs to the path here, as it does in a tap's target, while pref refuses a second
    // word.
    ASSERT_TRUE(ScriptCommand::Parse("shot /tmp/a b.png", c, error));
    EXPECT_EQ(c.kind, Kind::Shot);
    EXPECT_EQ(c.text, "/tmp/a b.png");
    ASSERT_TRUE(ScriptCommand::Parse("key Shift+Tab", c, error));
    EXPECT_EQ(c.kind, Kind::Key);
    EXPECT_EQ(c.key.key, KeyPress::Key::Tab);
    EXPECT_TRUE(c.key.shift);
    ASSERT_TRUE(ScriptCommand::Parse("key Down", c, error));
    EXPECT_EQ(c.key.key, KeyPress::Key::Down);
    EXPECT_FALSE(c.key.shift);
    // Blank lines and # lines parse successfully as None, so a script may contain them without an
    // error.
    for (auto [line, kind] : {std::pair{"audio", Kind::Audio}, {"focus", Kind::Focus}, {"log", Kind::Log}, {"opened", Kind::Opened}, {"stats", Kind::Stats}, {"pace", Kind::Pace}, {"quit", Kind::Quit},
                              {"", Kind::None}, {"   ", Kind::None}, {"# tap Nothing", Kind::None}}) {
        ASSERT_TRUE(ScriptCommand::Parse(line, c, error)) << line;
        EXPECT_EQ(c.kind, kind) << line;
    }
}

TEST(ScriptCommand, BadLinesAreRefusedNamingTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "jump"},         {"wait", "wait"},         {"wait -1", "-1"},      {"wait soon", "soon"},
        {"wait 1 2", "1 2"},        {"wait nan", "nan"},      {"frames 1.5", "1.5"},  {"frames -2", "-2"},
        {"tap", "tap"},             {"tapxy 1", "tapxy"},     {"tapxy a b", "a b"},   {"pref", "pref"},
        {"pref a b", "a b"},        {"shot", "shot"},         {"shot x.jpg", "x.jpg"}, {"quit now", "now"},
        {"audio please", "please"}, {"WAIT 1", "WAIT"},     {"key", "Tab"},         {"key tab", "tab"},
        {"key Tab Tab", "Tab Tab"}, {"key F1", "F1"},         {"focus me", "me"},
    };
    for (auto [line, mention] : cases) {
        // Fresh for each line, so a message left by the line before can't satisfy the search
        // below.
        ScriptCommand c;
        std::string error;
        EXPECT_FALSE(ScriptCommand::Parse(line, c, error)) << line;
        EXPECT_NE(error.find(mention), std::string::npos) << line << " -> " << error;
    }
}

TEST(ScriptCommand, EchoedScriptTextHasItsControlBytesEscapedAndIsCutShort) {
    // The explicit lengths matter for the text with a zero byte: built from a plain literal it
    // would end at "nul". The limit of 200 counts the source text and not its escaped form: 199
    // letters and one escape byte come out as 203 characters with no dots.
    const std::pair<std::string, std::string> cases[] = {
        {"tap UI/World", "tap UI/World"},
        {std::string("a\tb\rc\nd\x1b[2J\x7f\x01", 13), "a\\tb\\rc\\nd\\x1b[2J\\x7f\\x01"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"Ćma żółta", "Ćma żółta"},  // letters beyond ASCII are letters
        {std::string(200, 'x'), std::string(200, 'x')},
        {std::string(201, 'x'), std::string(200, 'x') + "..."},
        {std::string(1000000, 'y'), std::string(200, 'y') + "..."},
        {std::string(199, 'x') + "żż", std::string(199, 'x') + "ż..."},  // never inside a character
        {std::string(199, 'x') + "\x1b", std::string(199, 'x') + "\\x1b"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(ScriptCommand::Shown(text), shown) << text.substr(0, 40);
    }
}

// Part of a frame counts as a whole one: 0.001 s is 0.06 of a frame and gives 1. Yet 0.1 s must
// stay 6, though neither 0.1 nor 1/60 is exact in binary, so a rounding error must not add a
// seventh.
TEST(ScriptCommand, WaitsCoverWholeFrames) {
    EXPECT_EQ(ScriptCommand::FramesFor(0, 1.0 / 60), 0);
    EXPECT_EQ(ScriptCommand::FramesFor(1, 1.0 / 60), 60);
    EXPECT_EQ(ScriptCommand::FramesFor(0.5, 1.0 / 60), 30);
    EXPECT_EQ(ScriptCommand::FramesFor(0.001, 1.0 / 60), 1);
    EXPECT_EQ(ScriptCommand::FramesFor(1.0 / 60.0, 1.0 / 60), 1);
    EXPECT_EQ(ScriptCommand::FramesFor(0.1, 1.0 / 60), 6);
}
