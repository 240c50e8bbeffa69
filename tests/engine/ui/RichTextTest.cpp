/*
 * Checks the parser that splits marked-up text into styled spans, and the function that reduces
 * such text to plain characters. Each parse result is turned into one short string, so a failure
 * shows text, breaks, styles and colours together.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace zb;

namespace {

// A compact picture of spans: "|" before a span on a new line, then text with its style marks.
std::string Show(const std::vector<RichText::Span>& spans) {
    std::string out;
    for (const auto& s : spans) {
        if (!out.empty()) out += ' ';
        if (s.lineBreak) out += '|';
        out += "[" + s.text;
        if (s.bold) out += " b";
        if (s.underline) out += " u";
        if (s.hasColor) {
            char hex[16];
            // Adding 0.5 rounds to the nearest byte; a plain cast could turn 80 into 7F if the
            // stored fraction falls slightly short.
            std::snprintf(hex, sizeof hex, " #%02X%02X%02X%02X", static_cast<int>(s.color.r * 255 + 0.5f),
                          static_cast<int>(s.color.g * 255 + 0.5f), static_cast<int>(s.color.b * 255 + 0.5f),
                          static_cast<int>(s.color.a * 255 + 0.5f));
            out += hex;
        }
        out += "]";
    }
    return out;
}

TEST(RichText, ParsesTagsNestingBreaksAndLeavesUnknownTagsAsText) {
    struct Case {
        const char* text;
        const char* spans;
    } cases[] = {
        {"plain", "[plain]"},
        {"Find <color=#FFBA00>the fox</color>!", "[Find ] [the fox #FFBA00FF] [!]"},
        {"<color=#FF000080>half</color>", "[half #FF000080]"},
        {"<b>big <u>and under</u></b> done", "[big  b] [and under b u] [ done]"},
        {"<color=#00FF00>g <color=#0000FF>b</color> g</color>", "[g  #00FF00FF] [b #0000FFFF] [ g #00FF00FF]"},
        {"one\ntwo<br>three", "[one] |[two] |[three]"},
        {"a\n\nb", "[a] |[] |[b]"},
        {"<i>x</i> <size=3>", "[<i>x</i> <size=3>]"},
        {"<color=#GG0000>bad</color>", "[<color=#GG0000>bad]"},
        {"stray </b>close", "[stray ] [close]"},
        {"a < b > c", "[a < b > c]"},
        {"unclosed <b", "[unclosed <b]"},
        {"Привіт <u>світ</u>", "[Привіт ] [світ u]"},
    };
    for (const Case& c : cases) {
        // A span's own spaces are kept, so "big " in bold shows as "[big  b]" with two spaces.
        EXPECT_EQ(Show(RichText::Parse(c.text)), c.spans) << c.text;
    }
}

TEST(RichText, StripTagsKeepsTextAndBreaks) {
    // The br tag becomes a newline, while the bold and colour tags vanish.
    EXPECT_EQ(RichText::StripTags("<b>Hi</b><br><color=#112233>there</color>"), "Hi\nthere");
}

} // namespace
