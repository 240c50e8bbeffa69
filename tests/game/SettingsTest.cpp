/*
 * Checks the settings and the app language against the preference store beneath them. Most tests
 * write a key on one side, through the controller or straight into the store, and read it on the
 * other, which pins both the stored number and its meaning. The language tests also set the
 * platform's language and follow how a first read derives a value, stores it and clears the
 * initial setup flag. Preferences are shared between the steps of a test, so the loops over absent
 * keys wipe them on each pass.
 */
#include <string>

#include "GameFixture.h"
#include "game/LanguageController.h"
#include "game/SettingsContoller.h"

namespace {

class Settings : public GameFixture {};

// One on/off setting: its store key, what it reads as without a stored value, and its static
// setter and getter.
struct Flag {
    const char* key;
    bool whenAbsent;
    void (*set)(bool);
    bool (*get)();
};

// Music and notifications are on until switched off; the other flags start as false.
const Flag flags[] = {
    {"whatsNew", false, SettingsContoller::SetWhatsNewState, SettingsContoller::GetWhatsNewState},
    {"rated", false, SettingsContoller::SetRatedState, SettingsContoller::GetRatedState},
    {"competitionExplanation", false, SettingsContoller::SetFirstCompetitionExplanationState,
     SettingsContoller::GetFirstCompetitionExplanationState},
    {"notification", true, SettingsContoller::SetNotificationState, SettingsContoller::GetNotificationState},
    {"music", true, SettingsContoller::SetMusicState, SettingsContoller::GetMusicState},
    {"initialLanguageSetup", false, SettingsContoller::SetInitialLanguageSetupState,
     SettingsContoller::GetInitialLanguageSetupState},
    {"pairExplanation", false, SettingsContoller::SetFirstPairExplanationState,
     SettingsContoller::GetFirstPairExplanationState},
};

} // namespace

TEST_F(Settings, FlagsAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
    for (const Flag& flag : flags) {
        // Wiping first makes the next check see the default and not a value left by the previous
        // flag.
        zb::Prefs::DeleteAll();
        EXPECT_EQ(flag.get(), flag.whenAbsent) << flag.key;
        flag.set(true);
        // The fallback -7 is a value no setter writes here, so a missing key cannot pass for a
        // stored 0 or 1.
        EXPECT_EQ(zb::Prefs::GetInt(flag.key, -7), 1) << flag.key;
        EXPECT_TRUE(flag.get()) << flag.key;
        flag.set(false);
        EXPECT_EQ(zb::Prefs::GetInt(flag.key, -7), 0) << flag.key;
        EXPECT_FALSE(flag.get()) << flag.key;
        // Other numbers read as false even for music and notifications, so their default of true
        // applies to an absent key and not to an odd value.
        for (int other : {2, -1, 100}) {
            zb::Prefs::SetInt(flag.key, other);
            EXPECT_FALSE(flag.get()) << flag.key << " = " << other;
        }
    }
}

TEST_F(Settings, CalmModeFollowsTheDeviceUntilAParentChooses) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool deviceWish;
        bool calm;
    };
    // An absent key follows the device. Once a key exists the device no longer counts: "1" is
    // calm, and both "0" and "2" are not, even when the device asks for reduced motion.
    for (Case c : {Case{nullptr, false, false}, Case{nullptr, true, true}, Case{"1", false, true},
                   Case{"1", true, true}, Case{"0", true, false}, Case{"0", false, false}, Case{"2", true, false}}) {
        zb::Prefs::DeleteAll();
        platform.reducedMotion = c.deviceWish;
        if (c.stored != nullptr) {
            zb::Prefs::SetInt("calmMode", std::stoi(c.stored));
        }
        EXPECT_EQ(SettingsContoller::GetCalmModeState(), c.calm)
            << (c.stored ? c.stored : "absent") << " device " << c.deviceWish;
        EXPECT_EQ(zb::Prefs::HasKey("calmMode"), c.stored != nullptr) << "reading never writes the key";
    }
    // With the device wish off, the 1 stored next can come only from the setter.
    platform.reducedMotion = false;
    SettingsContoller::SetCalmModeState(true);
    EXPECT_EQ(zb::Prefs::GetInt("calmMode", -7), 1);
    SettingsContoller::SetCalmModeState(false);
    EXPECT_EQ(zb::Prefs::GetInt("calmMode", -7), 0);
}

// Slots run from 0 to 47, the half hours of a day, and 38 is the default. A value out of range
// becomes 0 and is not moved to the nearer end, so 48 gives 0 and not 47.
TEST_F(Settings, NotificationTimeIsAHalfHourSlot) {
    EXPECT_EQ(SettingsContoller::GetNotificationTime(), 38);
    struct Case {
        int set;
        int stored;
    };
    for (Case c : {Case{47, 47}, Case{0, 0}, Case{48, 0}, Case{-1, 0}, Case{13, 13}}) {
        SettingsContoller::SetNotificationTime(c.set);
        EXPECT_EQ(zb::Prefs::GetInt("notificationTime", -7), c.stored) << c.set;
        EXPECT_EQ(SettingsContoller::GetNotificationTime(), c.stored) << c.set;
    }
    // Written past the setter, so this shows that the getter checks the range as well.
    zb::Prefs::SetInt("notificationTime", 99);
    EXPECT_EQ(SettingsContoller::GetNotificationTime(), 0);
}

TEST_F(Settings, NothingIsCached) {
    EXPECT_TRUE(SettingsContoller::GetMusicState());
    // Changing the store behind the controller's back must show at the next read; a cached value
    // would still be true.
    zb::Prefs::SetInt("music", 0);
    EXPECT_FALSE(SettingsContoller::GetMusicState());
    zb::Prefs::SetInt("language", 2);
    EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::Polish);
    zb::Prefs::SetInt("language", 0);
    EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::Ukrainian);
}

TEST_F(Settings, LanguageDerivedFromTheDeviceOnFirstRead) {
    struct Case {
        const char* system;
        AppLanguageType language;
    };
    // Matching ignores case and a region suffix, so "RU" and "pl-PL" are recognised. It does not
    // stop at the first letter: "uz" gives English, not Ukrainian.
    const Case cases[] = {
        {"uk", AppLanguageType::Ukrainian}, {"ru", AppLanguageType::Ukrainian}, {"pl", AppLanguageType::Polish},
        {"en", AppLanguageType::English},   {"de", AppLanguageType::English},   {"", AppLanguageType::English},
        {"pl-PL", AppLanguageType::Polish}, {"RU", AppLanguageType::Ukrainian}, {"uz", AppLanguageType::English},
    };
    for (const Case& c : cases) {
        zb::Prefs::DeleteAll();
        // Set after the wipe, which would otherwise erase it. Starting from 1 proves that the read
        // itself turns the flag to 0.
        SettingsContoller::SetInitialLanguageSetupState(true);
        platform.systemLanguage = c.system;
        EXPECT_EQ(LanguageController::AppLanguage(), c.language) << c.system;
        EXPECT_EQ(zb::Prefs::GetInt("language", -7), static_cast<int>(c.language)) << c.system;
        EXPECT_EQ(zb::Prefs::GetInt("initialLanguageSetup", -7), 0) << c.system;
    }
}

TEST_F(Settings, AStoredLanguageIsKeptAndAnUndefinedOneDerivedAgain) {
    // The device would give Ukrainian, so getting English shows that the stored 1 won. The setup
    // flag also stays set, because nothing was derived.
    platform.systemLanguage = "ru";
    zb::Prefs::SetInt("language", 1);
    SettingsContoller::SetInitialLanguageSetupState(true);
    EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::English);
    EXPECT_TRUE(SettingsContoller::GetInitialLanguageSetupState());
    for (int stored : {5, -1, 3}) {
        zb::Prefs::SetInt("language", stored);
        // Raised again on each pass, since the derivation in the previous pass cleared it.
        SettingsContoller::SetInitialLanguageSetupState(true);
        EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::Ukrainian) << stored;
        EXPECT_EQ(zb::Prefs::GetInt("language", -7), 0);
        EXPECT_FALSE(SettingsContoller::GetInitialLanguageSetupState()) << "re-arms the first-start popup";
    }
    // Validation happens on reading: 9 is stored as it is, although undefined values such as 5 are
    // replaced when read.
    LanguageController::SetAppLanguage(static_cast<AppLanguageType>(9));
    EXPECT_EQ(zb::Prefs::GetInt("language", -7), 9) << "the setter stores what it is given";
}
