#pragma once

// How many cards of the current deck the child has met, by the deck's level L (1 to 13): the size of the free
// minigames and the number of open tiles in the encyclopedia. min(L - trunc(L / 4.4) + 2, 11), one more at the
// first level and past the eleventh: 1->4, 2->4, 3->5, 4->6, 5->6, 6->7, 7->8, 8->9, 9->9, 10->10, 11->11,
// 12->12, 13->12.
class FreePlayCards {
public:
    static int Count(int level);
};
