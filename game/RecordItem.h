#pragma once

// A deck's best pairs-game result for one difficulty (the number of card pairs on the board).
class RecordItem {
public:
    // The level is clamped to 1..13, so an index 0 gives a level-1 record.
    RecordItem(int level, int score);

    int Level() const { return level; }
    void SetLevel(int value);  // clamped to 1..13
    // The lowest number of moves for that difficulty; 0 means no result yet.
    int Score() const { return score; }
    void SetScore(int value) { score = value; }

private:
    int level = 1;
    int score = 0;
};
