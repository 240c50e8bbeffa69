/*
 * Compares whole mail links as exact strings, because the two subjects are encoded differently:
 * the international one has %20 for spaces and plain brackets, the Ukrainian one has + for spaces
 * and escaped brackets.
 */
#include <gtest/gtest.h>

#include "game/Popups/MailLink.h"

TEST(MailLinkTest, InternationalSubjectIsWrittenVerbatim) {
    EXPECT_EQ(MailLink::Build("support@zumbledoo.example", false),
              "mailto:support@zumbledoo.example?subject=Comments%20and%20Suggestions%20(ZBD)");
}

TEST(MailLinkTest, UkrainianSubjectIsFormEncoded) {
    EXPECT_EQ(MailLink::Build("support-uk@zumbledoo.example", true),
              "mailto:support-uk@zumbledoo.example?subject="
              "%D0%97%D0%B0%D1%83%D0%B2%D0%B0%D0%B6%D0%B5%D0%BD%D0%BD%D1%8F+%D1%82%D0%B0+"
              "%D0%BF%D1%80%D0%BE%D0%BF%D0%BE%D0%B7%D0%B8%D1%86%D1%96%D1%97+%28Zumbledoo%29");
}

TEST(MailLinkTest, FormEncodingKeepsOnlyLettersAndDigits) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Escapes are made per UTF-8 byte, so the single Ukrainian letter in the last row becomes two
    // of them.
    const Case cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"a b", "a+b"},
        {"(&?=#%+/)", "%28%26%3F%3D%23%25%2B%2F%29"},
        {"\n\"'<>", "%0A%22%27%3C%3E"},
        {"ї", "%D1%97"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailLink::FormEncode(c.text), c.encoded) << c.text;
    }
}
