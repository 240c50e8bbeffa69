#pragma once
// What must hold for any bytes the game finds in its store, shared by the fuzzers and the replay of the
// committed corpus. Each check returns "" when the input was handled soundly, or what went wrong.
//
//   StoreChecks checks;                         // a private data folder and a fake device, installed
//   std::string fault = checks.Progress(text);  // the text as the stored "progress" record
//   std::string fault = checks.PrefsFile(bytes); // the bytes as prefs.json
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFile.h"
#include "game/GameManager.h"
#include "game/Progress.h"
#include "support/FakePlatform.h"

class StoreChecks {
public:
    StoreChecks() { zb::Platform::Set(&platform); }
    StoreChecks(const StoreChecks&) = delete;
    StoreChecks& operator=(const StoreChecks&) = delete;
    ~StoreChecks() { zb::Prefs::OpenInMemory(); }

    // The game starts with `text` stored as its progress: a readable record is put in order and written
    // back (kept word for word in a file of its own first when the repair loses values of the wrong kind);
    // anything else is kept word for word in a file of its own and the game starts afresh.
    std::string Progress(const std::string& text) {
        ClearDataFolder();
        zb::Prefs::OpenInMemory();
        zb::Prefs::SetString("progress", text);
        zb::Log::TakeLines();
        {
            zb::SceneTree tree;
            tree.Root().CreateChild("GameManager")->AddComponent<GameManager>();
        }
        zb::Log::TakeLines();
        const ::Progress& record = GameManager::Progress();
        const std::string stored = zb::Prefs::GetString("progress", "<absent>");
        const std::string backup = platform.DataFolder() + "/" + GameManager::BackupFilePrefix + "1.txt";
        const std::string fresh = ::Progress::FirstStart().ToJson();

        if (stored != record.ToJson()) {
            return "the stored record is not the one in play";
        }
        if (zb::Prefs::HasKey(GameManager::BackupKey)) {
            return "the unreadable record went into the store although a file could be written";
        }
        if (text.empty()) {
            return stored == fresh && !Exists(backup) ? "" : "an empty record is not a clean first start";
        }
        if (!LooksLikeARecord(text)) {
            if (stored != fresh) {
                return "an unreadable record did not start the game afresh";
            }
            if (!Exists(backup) || ReadFile(backup) != text) {
                return "an unreadable record was not kept word for word";
            }
            return "";
        }
        // A readable record is kept aside only when its repair loses values of the wrong kind; then word for word.
        if (Exists(backup) && ReadFile(backup) != text) {
            return "a record kept aside was not kept word for word";
        }
        std::string fault = CheckRepaired(record);
        if (!fault.empty()) {
            return fault;
        }
        // Putting a record in order twice changes nothing.
        ::Progress again;
        std::string problem;
        std::string unexpected;
        if (!::Progress::FromJson(stored, again, problem, &unexpected)) {
            return "the written-back record cannot be read: " + problem;
        }
        if (!unexpected.empty()) {
            return "the written-back record would be kept aside at the next start: " + unexpected;
        }
        // Except for the second level-1 record: each reading refills it from the first, which is always fresh,
        // so a level-1 result lasts one start (the levels' pairs boards start at two pairs).
        if (WithoutSecondLevelOneScore(again) != WithoutSecondLevelOneScore(record)) {
            return "reading the written-back record changes it";
        }
        return "";
    }

    // The game opens a store whose prefs.json holds `bytes`: a clean file is read as it is; any other is kept
    // beside the store word for word, and the keys that could be read become the new file at once.
    std::string PrefsFile(const std::string& bytes) {
        ClearDataFolder();
        const std::string file = platform.DataFolder() + "/prefs.json";
        {
            std::ofstream out(file, std::ios::binary);
            out << bytes;
        }
        nlohmann::json expected;
        const bool clean = zb::PrefsFile::Parse(bytes, expected);
        zb::Log::TakeLines();
        zb::Prefs::Open(platform.DataFolder());
        zb::Log::TakeLines();
        if (zb::Prefs::FilePath() != file) {
            return "the store did not open its file";
        }
        std::vector<std::string> kept = KeptFiles();
        if (clean) {
            if (!kept.empty()) {
                return "a clean file was kept aside";
            }
            if (ReadFile(file) != bytes) {
                return "a clean file was rewritten on opening";
            }
        } else {
            if (kept.size() != 1) {
                return "an unreadable file was kept " + std::to_string(kept.size()) + " times";
            }
            if (ReadFile(kept[0]) != bytes) {
                return "an unreadable file was not kept word for word";
            }
            std::string fault = FileHolds(file, expected);
            if (!fault.empty()) {
                return "after opening: " + fault;
            }
        }
        for (auto& [key, value] : expected.items()) {
            std::string shown = value.is_string() ? value.get<std::string>() : std::to_string(value.get<int>());
            if (zb::Prefs::Describe(key) != shown) {
                return "the key '" + key + "' reads differently from the file";
            }
        }
        // The store goes on working: a change reaches the file with everything else.
        zb::Prefs::SetInt("zz.fuzz.written", 7);
        expected["zz.fuzz.written"] = 7;
        std::string fault = FileHolds(file, expected);
        return fault.empty() ? "" : "after a change: " + fault;
    }

    FakePlatform platform;

private:
    // What the game takes for a record: a JSON object with a "decks" list.
    static bool LooksLikeARecord(const std::string& text) {
        nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
        return !root.is_discarded() && root.is_object() && root.contains("decks") && root["decks"].is_array();
    }

    // A record in order: one deck per type in type order, levels 1..13, 13 records of levels 1, 1, 2, ..., 12.
    static std::string CheckRepaired(const ::Progress& record) {
        if (record.Decks().size() != 13) {
            return "the record holds " + std::to_string(record.Decks().size()) + " decks";
        }
        for (int type = 0; type < 13; ++type) {
            const DeckItem& deck = record.Decks()[static_cast<size_t>(type)];
            std::string which = "deck " + std::to_string(type) + ": ";
            if (static_cast<int>(deck.Type()) != type) {
                return which + "of type " + std::to_string(static_cast<int>(deck.Type()));
            }
            if (deck.Level() < 1 || deck.Level() > 13) {
                return which + "level " + std::to_string(deck.Level());
            }
            if (deck.DifficultyRecords().size() != 13) {
                return which + std::to_string(deck.DifficultyRecords().size()) + " records";
            }
            for (size_t i = 0; i < 13; ++i) {
                int level = deck.DifficultyRecords()[i].Level();
                if (level != (i == 0 ? 1 : static_cast<int>(i))) {
                    return which + "record " + std::to_string(i) + " of level " + std::to_string(level);
                }
            }
        }
        return "";
    }

    static std::string WithoutSecondLevelOneScore(::Progress record) {
        for (DeckItem& deck : record.Decks()) {
            if (deck.DifficultyRecords().size() > 1) {
                deck.DifficultyRecords()[1].SetScore(0);
            }
        }
        return record.ToJson();
    }

    static std::string FileHolds(const std::string& file, const nlohmann::json& expected) {
        nlohmann::json values;
        if (!zb::PrefsFile::Parse(ReadFile(file), values)) {
            return "prefs.json is not clean";
        }
        return values == expected ? "" : "prefs.json holds other values than the store";
    }

    std::vector<std::string> KeptFiles() {
        std::vector<std::string> kept;
        for (auto& entry : std::filesystem::directory_iterator(platform.DataFolder())) {
            if (entry.path().filename().string().starts_with("prefs.json.bad-")) {
                kept.push_back(entry.path().string());
            }
        }
        return kept;
    }

    void ClearDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(platform.DataFolder(), ignored);
        std::filesystem::create_directories(platform.DataFolder(), ignored);
    }

    static bool Exists(const std::string& path) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
