#include "engine/prefs/Prefs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace zb {

namespace {

struct Store {
    std::string filePath;  // empty until Open: the store then lives in memory only
    nlohmann::json values = nlohmann::json::object();
    // An unreadable file that could not be moved aside yet: it must not be written over.
    bool badFileInTheWay = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool ReadWhole(const std::string& path, std::string& text, bool& exists) {
    std::error_code error;
    exists = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    if (!exists) {
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

bool KeepBadFile(Store& store, size_t keysRecovered) {
    std::string error;
    std::string kept = PrefsFile::MoveAside(store.filePath, error);
    if (kept.empty()) {
        Log::Error("prefs: '" + store.filePath + "' cannot be read and cannot be kept aside (" + error +
                   "); it is left as it is and nothing is saved over it");
        return false;
    }
    Log::Warning("prefs: '" + store.filePath + "' cannot be read; kept as '" + kept + "', " +
                 std::to_string(keysRecovered) + " key(s) recovered");
    return true;
}

void Save() {
    Store& store = TheStore();
    if (store.filePath.empty()) {
        return;
    }
    if (store.badFileInTheWay) {
        if (!KeepBadFile(store, store.values.size())) {
            return;
        }
        store.badFileInTheWay = false;
    }
    std::string error;
    if (!PrefsFile::Replace(store.filePath, store.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error)) {
        Log::Error("prefs: not saved (" + error + "); the change stays in memory and goes out with the next save");
    }
}

} // namespace

void Prefs::Open(const std::string& folder) {
    Store& store = TheStore();
    store = Store{};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("prefs: cannot create the folder '" + folder + "': " + error.message());
    }
    store.filePath = (std::filesystem::path(folder) / "prefs.json").string();
    // A save cut short by a crash leaves its temporary file; the real file is intact beside it.
    ::unlink(PrefsFile::TemporaryPath(store.filePath).c_str());

    std::string text;
    bool exists = false;
    bool readable = ReadWhole(store.filePath, text, exists);
    if (!exists) {
        return;
    }
    bool clean = readable && PrefsFile::Parse(text, store.values);
    if (clean) {
        return;
    }
    if (!KeepBadFile(store, store.values.size())) {
        store.badFileInTheWay = true;
        return;
    }
    // The recovered keys become the new file at once, so what is on disk matches the store.
    Save();
}

void Prefs::OpenInMemory() { TheStore() = Store{}; }

const std::string& Prefs::FilePath() { return TheStore().filePath; }

bool Prefs::HasKey(const std::string& key) { return TheStore().values.contains(key); }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& values = TheStore().values;
    auto found = values.find(key);
    if (found == values.end() || !found->is_number_integer()) {
        return defaultValue;
    }
    return found->get<int>();
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& values = TheStore().values;
    auto found = values.find(key);
    if (found == values.end() || !found->is_string()) {
        return defaultValue;
    }
    return found->get<std::string>();
}

void Prefs::SetInt(const std::string& key, int value) {
    TheStore().values[key] = value;
    Save();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    TheStore().values[key] = value;
    Save();
}

void Prefs::DeleteKey(const std::string& key) {
    if (TheStore().values.erase(key) > 0) {
        Save();
    }
}

void Prefs::DeleteAll() {
    TheStore().values = nlohmann::json::object();
    Save();
}

std::string Prefs::Describe(const std::string& key) {
    auto& values = TheStore().values;
    auto found = values.find(key);
    if (found == values.end()) {
        return "<absent>";
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    return std::to_string(found->get<int>());
}

} // namespace zb
