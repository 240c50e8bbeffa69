#include "game/Progress.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr int StoredRecordCount = 13;
constexpr int FirstStartRecordCount = 10;

// An integer field as the record stores it: whole numbers beyond 32 bits saturate, anything that is not a
// whole number reads as 0.
int IntField(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        return 0;
    }
    if (it->is_number_unsigned()) {
        uint64_t value = it->get<uint64_t>();
        return value > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                               : static_cast<int>(value);
    }
    if (it->is_number_integer()) {
        int64_t value = it->get<int64_t>();
        if (value > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
        if (value < std::numeric_limits<int>::min()) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(value);
    }
    return 0;
}

bool BoolField(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::vector<RecordItem> FreshRecords(int count) {
    std::vector<RecordItem> records;
    for (int i = 0; i < count; ++i) {
        records.emplace_back(i, 0);
    }
    return records;
}

// Index 0 is always a fresh record; index i (1..12) is the first stored record of level i, or a fresh one.
std::vector<RecordItem> RebuildRecords(const json& deck) {
    std::vector<RecordItem> records;
    records.emplace_back(0, 0);
    auto stored = deck.find("difficultyRecords");
    for (int i = 1; i < StoredRecordCount; ++i) {
        const json* found = nullptr;
        if (stored != deck.end() && stored->is_array()) {
            for (const json& record : *stored) {
                if (record.is_object() && IntField(record, "level") == i) {
                    found = &record;
                    break;
                }
            }
        }
        records.emplace_back(i, found ? IntField(*found, "score") : 0);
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
    ordered_json deckArray = ordered_json::array();
    for (const DeckItem& deck : decks) {
        ordered_json records = ordered_json::array();
        for (const RecordItem& record : deck.DifficultyRecords()) {
            ordered_json entry;
            entry["level"] = record.Level();
            entry["score"] = record.Score();
            records.push_back(std::move(entry));
        }
        ordered_json entry;
        entry["type"] = static_cast<int>(deck.Type());
        entry["level"] = deck.Level();
        entry["isCompleted"] = deck.IsCompleted();
        entry["completedAt"] = deck.CompletedAt();
        entry["difficultyRecords"] = std::move(records);
        deckArray.push_back(std::move(entry));
    }
    ordered_json root;
    root["decks"] = std::move(deckArray);
    root["activeDeckId"] = activeDeckId;
    return root.dump();
}

bool Progress::FromJson(const std::string& text, Progress& out, std::string& problem) {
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

    std::vector<DeckItem> decks;
    for (int type = 0; type < DeckTypesCount; ++type) {
        const json* found = nullptr;
        for (const json& deck : *stored) {
            if (deck.is_object() && IntField(deck, "type") == type) {
                found = &deck;
                break;
            }
        }
        if (found) {
            decks.emplace_back(type, IntField(*found, "level"), BoolField(*found, "isCompleted"),
                               IntField(*found, "completedAt"), RebuildRecords(*found));
        } else {
            decks.emplace_back(type, 0, false, 0, FreshRecords(StoredRecordCount));
        }
    }
    out = Progress(std::move(decks), IntField(root, "activeDeckId"));
    return true;
}

Progress Progress::FirstStart() {
    std::vector<DeckItem> decks;
    for (int type = 0; type < DeckTypesCount; ++type) {
        decks.emplace_back(type, 0, false, 0, FreshRecords(FirstStartRecordCount));
    }
    return Progress(std::move(decks), 0);
}
