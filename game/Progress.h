#pragma once
#include <string>
#include <vector>

#include "game/DeckItem.h"
#include "game/RecordItem.h"

// The child's saved progress: one DeckItem per deck and the deck being played now. Stored as one compact JSON
// text under the preference "progress":
//   {"decks":[{"type":0,"level":1,"isCompleted":false,"completedAt":0,
//              "difficultyRecords":[{"level":1,"score":0},...]},...],"activeDeckId":0}
class Progress {
public:
    using DeckItem = ::DeckItem;
    using RecordItem = ::RecordItem;

    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 13;          // every level of the deck is won
    static constexpr int LevelsOfADeck = MaxLevel - MinLevel;  // the levels to win in a deck (12)
    static constexpr int CardMinId = 2;          // the first card a level's question game can ask about
    static constexpr int MaxCardId = 11;
    static constexpr int MaxPairGameLevel = 10;  // the largest pairs-game layout

    // An empty deck list and ForestAnimals as the current deck.
    Progress() = default;
    // Keeps activeDeckId as given, even when it names no deck (that is how a stored record reads back).
    Progress(std::vector<DeckItem> decks, int activeDeckId);

    std::vector<DeckItem>& Decks() { return decks; }
    const std::vector<DeckItem>& Decks() const { return decks; }
    void SetDecks(std::vector<DeckItem> value);
    int ActiveDeckId() const { return activeDeckId; }
    // Takes the value only when it is a deck type (0 to 12); anything else leaves the current deck as it is.
    void SetActiveDeckId(int value);

    DeckItem& GetCurrentDeck();
    // The first deck of that type; when there is none, the first deck of the list.
    DeckItem& GetDeckById(int id);

    // The stored form: compact JSON, keys in the order above.
    std::string ToJson() const;

    // Reads a stored text and puts it in order: one deck per type in ascending type order (missing ones fresh
    // at level 1, later duplicates and undefined types dropped), levels clamped to 1..13, and every deck's
    // records rebuilt to 13 entries of levels 1, 1, 2, ..., 12 (the first always fresh, the others the first
    // stored record of that level, or fresh). Fields of the wrong kind (a level "7" or 7.0, a flag 1, a list
    // that is not a list) read as 0 / false / empty, and numbers beyond 32 bits saturate: those repairs lose
    // what was stored, so `unexpected`, when given, then names them (the first few, where they were); it is
    // empty when the text needed no more than the repairs above.
    // False, with `problem` set, when the text is not a JSON object with a "decks" array; `out` is then
    // left as it was.
    static bool FromJson(const std::string& text, Progress& out, std::string& problem,
                         std::string* unexpected = nullptr);

    // The record of a first start: every deck at level 1 with 10 fresh records (levels 1, 1, 2, ..., 9).
    static Progress FirstStart();

private:
    std::vector<DeckItem> decks;
    int activeDeckId = 0;
};
