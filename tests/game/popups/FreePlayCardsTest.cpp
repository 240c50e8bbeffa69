#include <gtest/gtest.h>

#include "game/Popups/Minigames/FreePlayCards.h"

TEST(FreePlayCardsTest, CountsByLevel) {
    // level -> cards met: the first level already shows four, the finished deck all twelve.
    const int expected[14] = {0, 4, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12, 12};
    for (int level = 1; level <= 13; ++level) {
        EXPECT_EQ(FreePlayCards::Count(level), expected[level]) << "level " << level;
    }
}
