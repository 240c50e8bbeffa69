#include "engine/prefs/Prefs.h"


#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsWriter.h"

namespace zb {

namespace {

struct Store {
    std::string filePath;  // empty until Open: the store then lives in memory only
    nlohmann::json values = nlohmann::json::object();
    // An unreadable file that could not be moved aside yet: it must not be written over.
    bool badFileInTheWay = false;
    int changesUnderWay = 0;   // inside Prefs::Change (or while saves are held): saves wait for its end
    bool changedMeanwhile = false;
    bool held = false;  // Prefs::HoldSaves, until WriteHeldSaves or Flush
    // The text the file holds as far as the store knows (read at Open, or written since); none when there is
    // no file yet, or it was moved aside, or a save on the writer's thread failed.
    std::optional<std::string> onDisk;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Saves handed to the writer's thread (Prefs::WriteInBackground) rather than written in the caller's frame.
bool& InBackground() {
    static bool inBackground = false;
    return inBackground;
}

PrefsWriter& Writer() {
    static PrefsWriter writer;
    return writer;
}

void ReportNotSaved(const std::string& error) {
    Log::Error("prefs: not saved (" + error + "); the change stays in memory and goes out with the next save");
}

void ReportBackgroundErrors() {
    std::vector<std::string> errors = Writer().TakeErrors();
    for (const std::string& error : errors) {
        ReportNotSaved(error);
    }
    if (!errors.empty()) {
        TheStore().onDisk.reset();  // which text the file holds now is not known
    }
}

// A known key, or a numbered copy of one ("progressBackup2" for "progressBackup").
bool IsKnown(const std::string& key, const std::vector<std::string>& knownKeys) {
    for (const std::string& known : knownKeys) {
        if (key == known) {
            return true;
        }
        if (key.starts_with(known) && key.size() > known.size() &&
            key.find_first_not_of("0123456789", known.size()) == std::string::npos) {
            return true;
        }
    }
    return false;
}

bool KeepBadFile(Store& store, const std::string& problem, const std::string& recovered) {
    std::string error;
    std::string kept = PrefsFile::MoveAside(store.filePath, error);
    if (kept.empty()) {
        Log::Error("prefs: '" + store.filePath + "' " + problem + " and cannot be kept aside (" + error +
                   "); it is left as it is and nothing is saved over it");
        return false;
    }
    Log::Warning("prefs: '" + store.filePath + "' " + problem + "; kept as '" + kept + "', " + recovered);
    return true;
}

std::string Recovered(size_t count, const char* kind) {
    return std::to_string(count) + " " + kind + "key(s) recovered";
}

void Save() {
    Store& store = TheStore();
    if (store.filePath.empty()) {
        return;
    }
    if (store.changesUnderWay > 0) {
        store.changedMeanwhile = true;
        return;
    }
    if (store.badFileInTheWay) {
        if (!KeepBadFile(store, "cannot be read", Recovered(store.values.size(), ""))) {
            return;
        }
        store.badFileInTheWay = false;
    }
    std::string text = store.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (InBackground()) {
        ReportBackgroundErrors();
    }
    if (store.onDisk == text) {
        return;  // the file holds this very text already (the progress read at start and written back)
    }
    if (InBackground()) {
        Writer().Write(store.filePath, text);
        store.onDisk = std::move(text);
        return;
    }
    std::string error;
    if (PrefsFile::Replace(store.filePath, text, error)) {
        store.onDisk = std::move(text);
    } else {
        ReportNotSaved(error);  // the old file is as it was
    }
}

} // namespace

void Prefs::Open(const std::string& folder, const std::vector<std::string>& knownKeys) {
    Flush();
    Store& store = TheStore();
    store = Store{};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("prefs: cannot create the folder '" + folder + "': " + error.message());
    }
    store.filePath = (std::filesystem::path(folder) / "prefs.json").string();
    // A save cut short by a crash leaves its temporary file; the real file is intact beside it.
    PrefsFile::RemoveTemporaries(store.filePath);

    std::string text, readError;
    std::string problem;
    std::string recovered;
    switch (PrefsFile::Read(store.filePath, text, readError)) {
    case PrefsFile::Found::Nothing:
        return;
    case PrefsFile::Found::NotAFile:
        problem = "is not a regular file";
        recovered = Recovered(0, "");
        break;
    case PrefsFile::Found::Unreadable:
        problem = "cannot be read (" + readError + ")";
        recovered = Recovered(0, "");
        break;
    case PrefsFile::Found::Text:
        if (text.size() > MaxFileSize) {
            // Something has filled the store far beyond what the game writes: keep it whole, go on with a small
            // file of what the game knows, so no later save rewrites all of it.
            PrefsFile::Parse(text, store.values);
            for (auto it = store.values.begin(); it != store.values.end();) {
                it = IsKnown(it.key(), knownKeys) ? std::next(it) : store.values.erase(it);
            }
            problem = "is larger than " + std::to_string(MaxFileSize / 1024 / 1024) + " MiB";
            recovered = Recovered(store.values.size(), "known ");
        } else if (PrefsFile::Parse(text, store.values)) {
            store.onDisk = std::move(text);
            return;
        } else {
            problem = "cannot be read";
            recovered = Recovered(store.values.size(), "");
        }
        break;
    }
    if (!KeepBadFile(store, problem, recovered)) {
        store.badFileInTheWay = true;
        return;
    }
    // The recovered keys become the new file at once, so what is on disk matches the store.
    Save();
}

void Prefs::OpenInMemory() {
    Flush();
    TheStore() = Store{};
}

void Prefs::WriteInBackground(bool inBackground) {
    Flush();
    InBackground() = inBackground;
}

void Prefs::HoldSaves() {
    Store& store = TheStore();
    if (!store.held) {
        store.held = true;
        ++store.changesUnderWay;
    }
}

void Prefs::WriteHeldSaves() {
    Store& store = TheStore();
    if (!store.held) {
        return;
    }
    store.held = false;
    if (--store.changesUnderWay == 0 && store.changedMeanwhile) {
        store.changedMeanwhile = false;
        Save();
    }
}

void Prefs::Flush() {
    WriteHeldSaves();
    if (InBackground()) {
        Writer().Flush();
        ReportBackgroundErrors();
    }
}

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

void Prefs::CopyKey(const std::string& from, const std::string& to) {
    auto& values = TheStore().values;
    auto found = values.find(from);
    if (found == values.end()) {
        DeleteKey(to);
        return;
    }
    nlohmann::json value = *found;
    values[to] = std::move(value);
    Save();
}

void Prefs::Change(const std::function<void()>& changes) {
    Store& store = TheStore();
    ++store.changesUnderWay;
    changes();
    if (--store.changesUnderWay == 0 && store.changedMeanwhile) {
        store.changedMeanwhile = false;
        Save();
    }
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
