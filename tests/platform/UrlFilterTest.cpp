/*
 * Runs a table of addresses through UrlFilter::IsAllowed and compares each verdict with the
 * expected one.
 */
#include <gtest/gtest.h>

#include "platform/common/UrlFilter.h"

using namespace zb;

TEST(UrlFilter, OnlyWebMailAndMarketAddressesPass) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The third row shows that the scheme is matched whatever its case. The refused rows include a
    // scheme with nothing after it, and a good https address spoilt by a space or a line break.
    const Case cases[] = {
        {"https://tamblewick.example/privacy", true},
        {"http://tamblewick.example", true},
        {"HTTPS://tamblewick.example", true},
        {"mailto:support@tamblewick.example?subject=Zumbledoo", true},
        {"market://details?id=com.tamblewick.zumbledoo", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"ftp://tamblewick.example", false},
        {"tamblewick.example", false},
        {"", false},
        {":", false},
        {"https:", false},
        {"mailto:", false},
        {"https://tamblewick.example/a b", false},
        {"https://tamblewick.example/\n--flag", false},
        {"-https://x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlFilter::IsAllowed(c.url), c.allowed) << c.url;
    }
}
