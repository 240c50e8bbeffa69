/*
 * Holds the one progress record of the process and moves it between memory and the preferences
 * store. Awake sets up the platform and then loads; every later change goes through the shared
 * record and ends in SaveGameProgress, which writes the whole record again. The store key is
 * worked out anew on each read and write, so after a change of child LoadProgress has to run
 * before the next save, or the previous child's record would land under the new child's key.
 */
#include "game/GameManager.h"

#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFile.h"
#include "game/Profiles.h"

namespace {

// The record of the child playing now (Profiles): "progress" for the first child.
std::string ProgressKey() { return Profiles::Key("progress"); }

::Progress& TheRecord() {
    // Built on the first call, so the record is ready however early another part asks for it.
    static ::Progress record;
    return record;
}

} // namespace

::Progress& GameManager::Progress() { return TheRecord(); }

void GameManager::SetProgress(::Progress value) { TheRecord() = std::move(value); }

void GameManager::OnRuntimeMethodBeforeSceneLoad() {}

void GameManager::Awake() {
    zb::Platform::Get().SetTargetFrameRate(TargetFrameRate);
    zb::Platform::Get().KeepScreenAwake(true);
    LoadProgress();
}

void GameManager::LoadProgress() {
    std::string text = zb::Prefs::GetString(ProgressKey(), "");
    if (text.empty()) {
        ResetProgress();
        return;
    }
    ::Progress loaded;
    std::string problem;
    std::string unexpected;
    if (!::Progress::FromJson(text, loaded, problem, &unexpected)) {
        // The copy has to be made before ResetProgress, which saves at once and so overwrites the
        // stored text under the same key.
        KeepCopy(text, ProgressKey() + ": the stored record cannot be read (" + problem + "); ", "starting afresh");
        ResetProgress();
        return;
    }
    if (!unexpected.empty()) {
        // The repair is about to lose what those values held: the text as it was goes aside first.
        KeepCopy(text, ProgressKey() + ": the stored record has values of the wrong kind (" + unexpected + "); ",
                 "going on with the repaired record");
    }
    SetProgress(std::move(loaded));
    SaveGameProgress();
}

void GameManager::ResetProgress() {
    SetProgress(::Progress::FirstStart());
    SaveGameProgress();
}

void GameManager::KeepCopy(const std::string& text, const std::string& why, const std::string& outcome) {
    std::string folder = zb::Platform::Get().DataFolder();
    std::string error = "no data folder";
    if (!folder.empty()) {
        for (int n = 1; n < 10000; ++n) {
            std::string path = folder + "/" + BackupFilePrefix + std::to_string(n) + ".txt";
            std::error_code ignored;
            // symlink_status looks at the link itself, so a link whose target is gone still counts
            // as a taken name. With files 1 and 2 present, the copy goes to number 3.
            if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
                continue;
            }
            if (zb::PrefsFile::Replace(path, text, error)) {
                zb::Log::Warning(why + "kept as '" + path + "', " + outcome);
                return;
            }
            // A failed write ends the search instead of trying higher numbers; `error` then
            // carries the reason into the log line of the preference fallback.
            break;
        }
    }
    std::string key = BackupKey;
    for (int n = 2; zb::Prefs::HasKey(key); ++n) {
        key = std::string(BackupKey) + std::to_string(n);
    }
    zb::Prefs::SetString(key, text);
    zb::Log::Warning(why + "no file for it (" + error + "), kept under \"" + key + "\", " + outcome);
}

void GameManager::SaveGameProgress() {
    zb::Log::Info(std::to_string(Progress().Decks().size()));
    zb::Prefs::SetString(ProgressKey(), Progress().ToJson());
}

void GameManager::OnLevelComplete() {
    DeckItem& deck = Progress().GetCurrentDeck();
    if (deck.Level() <= 12) {
        deck.SetLevel(deck.Level() + 1);
        SaveGameProgress();
    }
}

void GameManager::SaveDifficultyRecord(int score, int difficulty) {
    for (RecordItem& record : Progress().GetCurrentDeck().DifficultyRecords()) {
        if (record.Level() != difficulty) {
            continue;
        }
        // A stored score of 0 stands for no result yet, so any score replaces it. With 14 stored,
        // 12 is written, while 14 or 20 leaves the record alone.
        if (record.Score() == 0 || record.Score() > score) {
            record.SetScore(score);
            SaveGameProgress();
        }
        return;
    }
}

void GameManager::SetActiveDeck(DeckTypes type) {
    Progress().SetActiveDeckId(static_cast<int>(type));
    SaveGameProgress();
}
