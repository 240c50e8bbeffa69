#include "game/Progress.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr int StoredRecordCount = 13;
constexpr int FirstStartRecordCount = 10;

// What reading a stored text met beyond the repairs a record is always given (missing decks added,
// undefined and repeated decks dropped, levels clamped, record lists rebuilt): values of another kind, or
// numbers beyond 32 bits, that could only be read as 0, false or empty.
class Oddities {
public:
    void Note(const std::string& where, const char* key, const char* what) {
        if (count++ < ShownCount) {
            text += (text.empty() ? "" : ", ") + where + "\"" + key + "\" " + what;
        }
    }
    void NoteEntry(const std::string& where) {
        if (count++ < ShownCount) {
            text += (text.empty() ? "" : ", ") + where + "is not an object";
        }
    }
    std::string Text() const {
        return count > ShownCount ? text + " and " + std::to_string(count - ShownCount) + " more" : text;
    }

private:
    static constexpr int ShownCount = 3;
    int count = 0;
    std::string text;
};

// An integer field as the record stores it: whole numbers beyond 32 bits saturate, anything that is not a
// whole number reads as 0; both are noted. An absent field reads as 0 too, as the record's own default.
int IntField(const json& object, const char* key, const std::string& where, Oddities& oddities) {
    auto it = object.find(key);
    if (it == object.end()) {
        return 0;
    }
    if (it->is_number_unsigned()) {
        uint64_t value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            oddities.Note(where, key, "is beyond 32 bits");
            return std::numeric_limits<int>::max();
        }
        return static_cast<int>(value);
    }
    if (it->is_number_integer()) {
        int64_t value = it->get<int64_t>();
        if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
            oddities.Note(where, key, "is beyond 32 bits");
            return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        }
        return static_cast<int>(value);
    }
    oddities.Note(where, key, "is not a whole number");
    return 0;
}

bool BoolField(const json& object, const char* key, const std::string& where, Oddities& oddities) {
    auto it = object.find(key);
    if (it == object.end()) {
        return false;
    }
    if (!it->is_boolean()) {
        oddities.Note(where, key, "is not true or false");
        return false;
    }
    return it->get<bool>();
}

std::vector<RecordItem> FreshRecords(int count) {
    std::vector<RecordItem> records;
    for (int i = 0; i < count; ++i) {
        records.emplace_back(i, 0);
    }
    return records;
}

// Index 0 is always a fresh record; index i (1..12) is the first stored record of level i, or a fresh one.
std::vector<RecordItem> RebuildRecords(const json& deck, const std::string& where, Oddities& oddities) {
    std::vector<int> levels;
    std::vector<int> scores;
    auto stored = deck.find("difficultyRecords");
    if (stored != deck.end() && !stored->is_array()) {
        oddities.Note(where, "difficultyRecords", "is not a list");
    } else if (stored != deck.end()) {
        for (size_t i = 0; i < stored->size(); ++i) {
            const json& record = (*stored)[i];
            std::string at = where + "record " + std::to_string(i) + " ";
            if (!record.is_object()) {
                oddities.NoteEntry(at);
                continue;
            }
            levels.push_back(IntField(record, "level", at, oddities));
            scores.push_back(IntField(record, "score", at, oddities));
        }
    }
    std::vector<RecordItem> records;
    records.emplace_back(0, 0);
    for (int i = 1; i < StoredRecordCount; ++i) {
        int score = 0;
        for (size_t r = 0; r < levels.size(); ++r) {
            if (levels[r] == i) {
                score = scores[r];
                break;
            }
        }
        records.emplace_back(i, score);
    }
    return records;
}

} // namespace

Progress::Progress(std::vector<DeckItem> decks, int activeDeckId)
    : decks(std::move(decks)), activeDeckId(activeDeckId) {}

void Progress::SetDecks(std::vector<DeckItem> value) { decks = std::move(value); }

void Progress::SetActiveDeckId(int value) {
    if (IsDefinedDeckType(value)) {
        activeDeckId = value;
    }
}

DeckItem& Progress::GetCurrentDeck() { return GetDeckById(activeDeckId); }

DeckItem& Progress::GetDeckById(int id) {
    for (DeckItem& deck : decks) {
        if (static_cast<int>(deck.Type()) == id) {
            return deck;
        }
    }
    if (!decks.empty()) {
        return decks.front();
    }
    // Only before any record is loaded: a stand-in, so a lookup never dangles.
    static DeckItem standIn(0, Progress::MinLevel, false, 0, {});
    standIn = DeckItem(0, Progress::MinLevel, false, 0, FreshRecords(StoredRecordCount));
    return standIn;
}

std::string Progress::ToJson() const {
    // Written straight, as the compact JSON the stored records have always had (nlohmann's dump of these keys
    // in this order): a save at start-up or after a won level builds no tree of some 180 objects first.
    auto number = [](int value) { return std::to_string(value); };
    std::string text = "{\"decks\":[";
    for (size_t d = 0; d < decks.size(); ++d) {
        const DeckItem& deck = decks[d];
        text += d == 0 ? "{" : ",{";
        text += "\"type\":" + number(static_cast<int>(deck.Type())) + ",\"level\":" + number(deck.Level()) +
                ",\"isCompleted\":" + (deck.IsCompleted() ? "true" : "false") +
                ",\"completedAt\":" + number(deck.CompletedAt()) + ",\"difficultyRecords\":[";
        const auto& records = deck.DifficultyRecords();
        for (size_t r = 0; r < records.size(); ++r) {
            text += (r == 0 ? "{\"level\":" : ",{\"level\":") + number(records[r].Level()) +
                    ",\"score\":" + number(records[r].Score()) + "}";
        }
        text += "]}";
    }
    text += "],\"activeDeckId\":" + number(activeDeckId) + "}";
    return text;
}

bool Progress::FromJson(const std::string& text, Progress& out, std::string& problem, std::string* unexpected) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problem = "not JSON";
        return false;
    }
    if (!root.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    auto stored = root.find("decks");
    if (stored == root.end() || !stored->is_array()) {
        problem = "no \"decks\" list";
        return false;
    }

    // Every stored deck is read once, so each odd value is noted, also in decks the repair then drops.
    struct StoredDeck {
        int type;
        int level;
        bool isCompleted;
        int completedAt;
        std::vector<RecordItem> records;
    };
    Oddities oddities;
    std::vector<StoredDeck> storedDecks;
    for (size_t i = 0; i < stored->size(); ++i) {
        const json& deck = (*stored)[i];
        std::string at = "deck " + std::to_string(i) + " ";
        if (!deck.is_object()) {
            oddities.NoteEntry(at);
            continue;
        }
        storedDecks.push_back({IntField(deck, "type", at, oddities), IntField(deck, "level", at, oddities),
                               BoolField(deck, "isCompleted", at, oddities), IntField(deck, "completedAt", at, oddities),
                               RebuildRecords(deck, at, oddities)});
    }
    int activeDeckId = IntField(root, "activeDeckId", "", oddities);

    std::vector<DeckItem> decks;
    for (int type = 0; type < DeckTypesCount; ++type) {
        const StoredDeck* found = nullptr;
        for (const StoredDeck& deck : storedDecks) {
            if (deck.type == type) {
                found = &deck;
                break;
            }
        }
        if (found) {
            decks.emplace_back(type, found->level, found->isCompleted, found->completedAt, found->records);
        } else {
            decks.emplace_back(type, 0, false, 0, FreshRecords(StoredRecordCount));
        }
    }
    out = Progress(std::move(decks), activeDeckId);
    if (unexpected != nullptr) {
        *unexpected = oddities.Text();
    }
    return true;
}

Progress Progress::FirstStart() {
    std::vector<DeckItem> decks;
    for (int type = 0; type < DeckTypesCount; ++type) {
        decks.emplace_back(type, 0, false, 0, FreshRecords(FirstStartRecordCount));
    }
    return Progress(std::move(decks), 0);
}
