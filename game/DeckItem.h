#pragma once
#include <vector>

#include "game/Decks/DeckTypes.h"
#include "game/RecordItem.h"

// One deck's entry of the saved progress: the level the child plays next (1 to 13, 13 meaning every level of
// the deck is won), whether the deck is finished and when that last changed, and its best pairs-game results.
class DeckItem {
public:
    // The type goes through the validating setter (an undefined value becomes ForestAnimals), the level is
    // clamped to 1..13, completedAt is kept exactly as given.
    DeckItem(int type, int level, bool isCompleted, int completedAt, std::vector<RecordItem> difficultyRecords);

    DeckTypes Type() const { return static_cast<DeckTypes>(type); }
    int Level() const { return level; }
    void SetLevel(int value);  // clamped to 1..13
    bool IsCompleted() const { return isCompleted; }
    // Stores the flag and stamps CompletedAt with the current local time, whether the flag changed or not.
    void SetIsCompleted(bool value);
    // Local wall-clock minutes since 1 January of year 1 (see LocalClock); 0 when never set.
    int CompletedAt() const { return completedAt; }
    std::vector<RecordItem>& DifficultyRecords() { return difficultyRecords; }
    const std::vector<RecordItem>& DifficultyRecords() const { return difficultyRecords; }

    // The score of the first record for this difficulty, or 0 when there is none.
    int GetRecordsByDifficulty(int difficulty) const;
    // The newest card of the current level: min(level - level / 4 + 2, 11). Competition levels (4, 8, 12)
    // add no card of their own.
    int CurrentCardId() const;

private:
    void SetType(int value);
    void SetCompletedAt(int value) { completedAt = value; }

    int type = 0;
    int level = 1;
    bool isCompleted = false;
    int completedAt = 0;
    std::vector<RecordItem> difficultyRecords;
};
