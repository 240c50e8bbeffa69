#pragma once
#include <string>

#include "game/AppLanguageType.h"

// Every text of the game's screens and popups in each of the game's languages (Languages), handed out in the
// current language. Card and deck names live in the deck catalogue (Decks). Some texts carry the label's rich-text
// markup (<color=#FFBA00>, <u>, <b>); it is part of the text.
class LanguageController {
public:
    // The interface language, stored as the preference "language". When the stored value is not a language
    // (first start, or anything outside the table's rows) it is chosen from the device's language (by the
    // rows' device codes: Ukrainian for Ukrainian and Russian, Polish for Polish, English otherwise), stored,
    // and the first-start language choice is asked for again ("initialLanguageSetup" cleared).
    static AppLanguageType AppLanguage();
    // Stores the value as it is.
    static void SetAppLanguage(AppLanguageType language);
    // The language chosen for a device language code ("uk", "ru", "pl", "de", "pl-PL" ...).
    static AppLanguageType LanguageForSystem(const std::string& systemLanguage);

    static const std::string& AppName();
    static std::string AppDescription();
    static const std::string& MoreGamesTitle();
    static const std::string& MiniGamesTitle();
    static const std::string& WhereGameTitle();
    static const std::string& WhoIsItGameTitle();
    static const std::string& FindGameTitle();
    static const std::string& CompetitionGameTitle();
    static const std::string& RateTitle();
    static const std::string& RateText();
    static const std::string& ShareTitle();
    static const std::string& ShareText();
    static const std::string& SettingsTitle();
    static const std::string& ReminderTitle();
    static const std::string& SoundTitle();
    static const std::string& CalmModeTitle();  // the settings' calm-mode row (a parent's setting)
    // The parent's page of children in the settings: its title, the prompt for a new child's picture, the two
    // questions before a child is removed, and their buttons.
    static const std::string& ChildrenTitle();
    static const std::string& NewChildText();
    static const std::string& RemoveChildText();
    static const std::string& RemoveChildSureText();
    static const std::string& RemoveTitle();
    static const std::string& KeepTitle();
    static const std::string& LanguageTitle();
    static const std::string& InfoTitle();
    static const std::string& InfoText();
    static std::string MoreAppsText();
    static std::string SuggestionsText();
    static const std::string& PrivacyTitle();
    static const std::string& StartTitle();
    static const std::string& AttantionTitle();
    static const std::string& AttantionText();
    static const std::string& PlayTitle();
    static const std::string& PlayWithFriendTitle();
    static const std::string& PlayWithCharacterTitle();
    static const std::string& PlayerTitle();
    static const std::string& WinnerTitle();
    static const std::string& SelectTitle();
    static const std::string& TheSmartestTitle();
    static const std::string& CloseTitle();
    static const std::string& NotificationsErrorTitle();
    static const std::string& NotificationsTitle();
    static const std::string& NotificationsMessage();
    static const std::string& WhatsNewTitle();
    static const std::string& WhatsNewMessage1();
    static const std::string& WhatsNewMessage2();
    static const std::string& WhatsNewMessage3();
    static const std::string& WhatsNewMessage4();
    static const std::string& WhatsNewMessage5();
    static const std::string& LanguageSelectionDiscription();
};
