/*
 * Brings a deck entry's stored values into range as they are set, and works out the best score and
 * the newest card from them.
 */
#include "game/DeckItem.h"

#include <algorithm>
#include <utility>

#include "game/LocalClock.h"
#include "game/Progress.h"

DeckItem::DeckItem(int type, int level, bool isCompleted, int completedAt, std::vector<RecordItem> difficultyRecords)
    : isCompleted(isCompleted), difficultyRecords(std::move(difficultyRecords)) {
    SetType(type);
    SetCompletedAt(completedAt);
    SetLevel(level);
}

void DeckItem::SetType(int value) { type = IsDefinedDeckType(value) ? value : 0; }

void DeckItem::SetLevel(int value) { level = std::clamp(value, Progress::MinLevel, Progress::MaxLevel); }

void DeckItem::SetIsCompleted(bool value) {
    isCompleted = value;
    SetCompletedAt(LocalClock::MinutesSinceYearOne());
}

int DeckItem::GetRecordsByDifficulty(int difficulty) const {
    for (const RecordItem& record : difficultyRecords) {
        if (record.Level() == difficulty) {
            return record.Score();
        }
    }
    return 0;
}

// Each competition level takes one off the count: level 3 gives 3 - 0 + 2 = 5, level 4 gives 4 - 1
// + 2 = 5 again, and level 5 gives 6. Level 13 would give 12, so the cap brings it back to the
// last card id.
int DeckItem::CurrentCardId() const { return std::min(level - level / 4 + 2, Progress::MaxCardId); }
