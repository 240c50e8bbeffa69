#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/Decks/DeckTypes.h"
#include "game/Progress.h"

// The first piece of game logic to run: it fixes the frame-rate target, keeps the screen awake and loads the
// child's progress when its component is created with the scene, and it is the only writer of that record to
// the preferences store ("progress"; each child's own, see Profiles). The record lives for the whole process in
// GameManager::Progress(); choosing another child loads that child's record into it (LoadProgress).
class GameManager : public zb::Component {
public:
    static constexpr int TargetFrameRate = 300;

    // The process-wide progress record.
    static ::Progress& Progress();
    static void SetProgress(::Progress value);

    // Run once before the first scene is loaded. The phone engine this game was first made for needed its
    // own analytics and performance reporting switched off here; our engine has none, so there is nothing to
    // do, and the hook stays so the start order reads the same on every platform.
    static void OnRuntimeMethodBeforeSceneLoad();

    // Writes the record to the preferences store as compact JSON, with one log line holding the deck count.
    static void SaveGameProgress();
    // Advances the current deck by one level (up to 13) and saves; at level 13 nothing changes.
    static void OnLevelComplete();
    // Keeps a better (lower) pairs-game move count for a difficulty of the current deck and saves; a worse or
    // equal one, or a difficulty without a record, changes and writes nothing.
    static void SaveDifficultyRecord(int score, int difficulty);
    // Makes a deck current (an undefined type is ignored) and saves in every case.
    static void SetActiveDeck(DeckTypes type);

    // Where an unreadable stored record, or one whose repair loses values of the wrong kind, is kept, never
    // over an earlier one: a file in the data folder,
    // "progress-unreadable-1.txt", "-2.txt" and so on; when no file can be written, the preference
    // "progressBackup" ("progressBackup2", ...).
    static constexpr const char* BackupFilePrefix = "progress-unreadable-";
    static constexpr const char* BackupKey = "progressBackup";

    void Awake() override;

    // Reads the stored record of the child playing now, puts it in order (see Progress::FromJson) and writes it back at once. A text
    // that cannot be read as a record is kept aside first (see BackupFilePrefix), and the game starts as on a
    // first start; a record whose repair loses values of the wrong kind is kept aside first the same way, and
    // the game goes on with the repaired record.
    static void LoadProgress();

private:
    // A first start: a fresh record, saved at once.
    static void ResetProgress();
    // Keeps the text aside with one log line: `why`, where it went, `outcome`.
    static void KeepCopy(const std::string& text, const std::string& why, const std::string& outcome);
};
