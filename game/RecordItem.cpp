/*
 * Routes the constructor through SetLevel, so both ways of setting a level share one clamp.
 */
#include "game/RecordItem.h"

#include <algorithm>

#include "game/Progress.h"

RecordItem::RecordItem(int level, int score) : score(score) { SetLevel(level); }

void RecordItem::SetLevel(int value) { level = std::clamp(value, Progress::MinLevel, Progress::MaxLevel); }
