#pragma once
#include <string>
#include <vector>

// The game's small settings and one-time flags in the preferences store. Flags are stored as integers (1 on,
// 0 off) and read as true only when the stored value is exactly 1. Every call goes to the store; nothing is
// kept here, so a change is seen at once by every later reader.
//
//   "music"                  flag, default on     background music
//   "notification"           flag, default on     daily reminder
//   "notificationTime"       0..47, default 38    reminder time as a half-hour slot of the day (38 is 19:00)
//   "rated"                  flag, default off    the rate button has been pressed
//   "pairExplanation"        flag, default off    the first pairs-game explanation has been given (to the
//                                                 child playing now: each child has its own, see Profiles)
//   "competitionExplanation" flag, default off    the first competition explanation has been given (the same)
//   "whatsNew"               flag, default off    the what's-new message has been seen
//   "whatsNewVersion"        text, default ""     the game's version at its latest start (an update is a
//                                                 change of it; the what's-new message then shows once)
//   "initialLanguageSetup"   flag, default off    the first-start language choice has been made
//   "calmMode"               flag, absent until   calm mode (a parent's choice): no ambient motion, no
//                            a parent chooses     sparkles or shines, quicker gentler moves, quieter effects;
//                                                 while absent, the device's reduced-motion wish decides
// The language itself is LanguageController::AppLanguage ("language", each child's own).
class SettingsContoller {
public:
    static void SetWhatsNewState(bool state);
    static bool GetWhatsNewState();
    static void SetWhatsNewVersion(const std::string& version);
    static std::string GetWhatsNewVersion();
    static void SetRatedState(bool state);
    static bool GetRatedState();
    static void SetFirstCompetitionExplanationState(bool state);
    static bool GetFirstCompetitionExplanationState();
    static void SetNotificationState(bool state);
    static bool GetNotificationState();
    static void SetMusicState(bool state);
    static bool GetMusicState();
    static void SetInitialLanguageSetupState(bool state);
    static bool GetInitialLanguageSetupState();
    static void SetFirstPairExplanationState(bool state);
    static bool GetFirstPairExplanationState();
    // Written only when a parent switches it; read at every use.
    static void SetCalmModeState(bool state);
    static bool GetCalmModeState();

    // Every key the game keeps in the preferences store: these settings, each child's language, progress
    // record, explanations and picture, and the record's backups. A store file grown far too large keeps only these (see Prefs).
    static std::vector<std::string> StoredKeys();

    // A slot outside 0..47 is stored, and read, as 0 (00:00).
    static void SetNotificationTime(int time);
    static int GetNotificationTime();
};
