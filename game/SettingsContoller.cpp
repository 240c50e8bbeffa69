/*
 * Turns each setting into a read or write of one preferences key, with flags going through SetFlag
 * and GetFlag. Most keys are fixed names shared by the device, while the two explanation flags
 * build theirs through Profiles::Key on every call, so their answer follows the child chosen at
 * that moment. Calm mode alone treats an absent key as a question for the platform.
 */
#include "game/SettingsContoller.h"

#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/GameManager.h"
#include "game/Profiles.h"

namespace {

constexpr int DefaultNotificationTime = 38;  // 19:00
constexpr int HalfHoursPerDay = 48;

void SetFlag(const std::string& key, bool state) { zb::Prefs::SetInt(key, state ? 1 : 0); }

// The default only stands in for an absent key. A stored 2 reads as false even for a flag that is
// on by default.
bool GetFlag(const std::string& key, bool whenAbsent) { return zb::Prefs::GetInt(key, whenAbsent ? 1 : 0) == 1; }

bool IsTimeSlot(int time) { return time >= 0 && time < HalfHoursPerDay; }

} // namespace

void SettingsContoller::SetWhatsNewState(bool state) { SetFlag("whatsNew", state); }
bool SettingsContoller::GetWhatsNewState() { return GetFlag("whatsNew", false); }

void SettingsContoller::SetWhatsNewVersion(const std::string& version) { zb::Prefs::SetString("whatsNewVersion", version); }
std::string SettingsContoller::GetWhatsNewVersion() { return zb::Prefs::GetString("whatsNewVersion", ""); }

void SettingsContoller::SetRatedState(bool state) { SetFlag("rated", state); }
bool SettingsContoller::GetRatedState() { return GetFlag("rated", false); }

void SettingsContoller::SetFirstCompetitionExplanationState(bool state) { SetFlag(Profiles::Key("competitionExplanation"), state); }
bool SettingsContoller::GetFirstCompetitionExplanationState() { return GetFlag(Profiles::Key("competitionExplanation"), false); }

void SettingsContoller::SetNotificationState(bool state) { SetFlag("notification", state); }
bool SettingsContoller::GetNotificationState() { return GetFlag("notification", true); }

void SettingsContoller::SetMusicState(bool state) { SetFlag("music", state); }
bool SettingsContoller::GetMusicState() { return GetFlag("music", true); }

void SettingsContoller::SetInitialLanguageSetupState(bool state) { SetFlag("initialLanguageSetup", state); }
bool SettingsContoller::GetInitialLanguageSetupState() { return GetFlag("initialLanguageSetup", false); }

void SettingsContoller::SetFirstPairExplanationState(bool state) { SetFlag(Profiles::Key("pairExplanation"), state); }
bool SettingsContoller::GetFirstPairExplanationState() { return GetFlag(Profiles::Key("pairExplanation"), false); }

void SettingsContoller::SetCalmModeState(bool state) { SetFlag("calmMode", state); }
// HasKey separates "never chosen" from a stored 0: once a parent has switched calm mode off, the
// device's wish no longer counts. Installed() is tested first, so without a platform the answer is
// false and Get() is not called.
bool SettingsContoller::GetCalmModeState() {
    if (!zb::Prefs::HasKey("calmMode")) {
        return zb::Platform::Installed() && zb::Platform::Get().PrefersReducedMotion();
    }
    return GetFlag("calmMode", false);
}

void SettingsContoller::SetNotificationTime(int time) { zb::Prefs::SetInt("notificationTime", IsTimeSlot(time) ? time : 0); }

// An absent key gives 38, but a stored value out of range, such as 48, gives 0 rather than the
// default.
int SettingsContoller::GetNotificationTime() {
    int time = zb::Prefs::GetInt("notificationTime", DefaultNotificationTime);
    return IsTimeSlot(time) ? time : 0;
}

// A new device-wide key has to be added to this list by hand; a new per-child key belongs in
// Profiles::ChildKeys, which reaches here through Profiles::StoredKeys.
std::vector<std::string> SettingsContoller::StoredKeys() {
    std::vector<std::string> keys = {GameManager::BackupKey, "initialLanguageSetup", "music",    "notification",
                                     "notificationTime",     "rated",                "whatsNew", "whatsNewVersion",
                                     "calmMode"};
    // Each child's progress, language, explanations and picture, and which child plays.
    for (const std::string& key : Profiles::StoredKeys()) {
        keys.push_back(key);
    }
    return keys;
}
