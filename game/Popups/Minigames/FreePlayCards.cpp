/*
 * Turns a deck level into a card count: level 5 gives 5 - 1 + 2 = 6.
 */
#include "game/Popups/Minigames/FreePlayCards.h"

#include <algorithm>

int FreePlayCards::Count(int level) {
    int count = std::min(level - static_cast<int>(static_cast<double>(level) / 4.4) + 2, 11);
    if (level > 11 || level == 1) {
        count += 1;
    }
    return count;
}
