/*
 * Checks the settings popup and the language popup by calling their handlers and reading back the
 * widgets, the saved settings, the scheduled reminders and the sounds. The fixture builds the
 * popup by hand on an inactive element, gives it its texts, images and buttons, and sets the
 * reminder clock to a fixed noon so that fire times can be compared as full dates. Show comes
 * before the click handlers, since it fills the widgets from the saved state. Popup,
 * SettingsContoller and the shared recording service have to agree after a click, so a test often
 * compares all three.
 */
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "game/NotificationController.h"
#include "game/Popups/LanguageSettings/LanguageButton.h"
#include "game/Popups/LanguageSettings/LanguagePanel.h"
#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"
#include "game/Popups/SettingsPopup.h"
#include "game/SettingsContoller.h"
#include "tests/game/popups/PopupTestScene.h"

namespace {
zb::Text* AddText(zb::Element& parent, const std::string& name) {
    return parent.CreateChild(name)->AddComponent<zb::Text>();
}

// Builds a panel with one button per language. The order of the names fixes which button stands
// for which language: the tests read English at index 1 and Polish at index 2. The names array
// must have at least as many entries as panel->Buttons, because that size sets the loop.
LanguagePanel* AddLanguagePanel(zb::Element& parent) {
    zb::Element* element = parent.CreateChild("LanguagePanel");
    auto* panel = element->AddComponent<LanguagePanel>();
    panel->LanguageTitle = AddText(*element, "LanguageTitle");
    const char* names[] = {"Українська", "English", "Polski"};
    for (size_t i = 0; i < panel->Buttons.size(); ++i) {
        zb::Element* b = element->CreateChild(names[i]);
        LanguageButton* button = b->AddComponent<LanguageButton>();
        button->Title = AddText(*b, "Title");
        button->Title->SetText(names[i]);
        button->Image = b->CreateChild("Highlight")->AddComponent<zb::Image>();
        panel->Buttons[i] = button;
    }
    return panel;
}
} // namespace

class SettingsPopupTest : public PopupTestScene {
protected:
    void SetUp() override {
        PopupTestScene::SetUp();
        // Noon on 5 January decides the dates expected below: 19:00 and 23:30 are still ahead and
        // fall on the 5th, while 00:00 has already passed and falls on the 6th.
        zb::RecordingNotifications::Shared().SetNow({2027, 1, 5, 12, 0, 0});
        reminders = tree.Root().CreateChild("Notifications")->AddComponent<NotificationController>();
        zb::Element* root = tree.Root().CreateChild("PopupSettings");
        // The popup starts closed: its fields are filled while the element is inactive, and a test
        // opens it with Show.
        root->SetActive(false);
        popup = root->AddComponent<SettingsPopup>();
        popup->Scene = screen;
        popup->NotificationController = reminders;
        // Empty bitmaps are enough, since the tests compare the sprite pointer an image holds with
        // one of these two and do not look at pixels.
        popup->ActiveButton = std::make_shared<zb::Sprite>("UI/ToggleOn", zb::Bitmap{});
        popup->DisableButton = std::make_shared<zb::Sprite>("UI/ToggleOff", zb::Bitmap{});
        popup->TextNotificationTime = AddText(*root, "Time");
        popup->NotificationButton = root->CreateChild("Bell")->AddComponent<zb::Image>();
        popup->MusicButton = root->CreateChild("Music")->AddComponent<zb::Image>();
        popup->ButtonLeft = root->CreateChild("Left")->AddComponent<zb::Button>();
        popup->ButtonRight = root->CreateChild("Right")->AddComponent<zb::Button>();
        popup->ErrorMessage = root->CreateChild("ErrorMessage");
        popup->NotificationSettingsControls = root->CreateChild("Controls");
        popup->ReminderRow = root->CreateChild("Reminder");
        popup->TextTitle = AddText(*root, "TextTitle");
        popup->TextReminderTitile = AddText(*root, "TextReminderTitile");
        popup->TextNotificationErrorTitile = AddText(*root, "TextNotificationErrorTitile");
        popup->TextSoundTitile = AddText(*root, "TextSoundTitile");
        popup->BtnClose = AddText(*root, "BtnClose");
        popup->LanguagePanel = AddLanguagePanel(*root);
    }
    static zb::RecordingNotifications& service() { return zb::RecordingNotifications::Shared(); }
    std::string Time() const { return popup->TextNotificationTime->GetText(); }
    // Also checks that exactly one reminder is pending. EXPECT_EQ does not end the function, so an
    // empty list is handled by returning a default time instead of reading element 0.
    zb::LocalDateTime ScheduledFire() const {
        EXPECT_EQ(service().ScheduledNotifications().size(), 1u);
        return service().ScheduledNotifications().empty() ? zb::LocalDateTime{}
                                                          : service().ScheduledNotifications()[0].Notification.FireTime;
    }

    NotificationController* reminders = nullptr;
    SettingsPopup* popup = nullptr;
};

// A slot is half an hour counted from midnight: slot 3 is 90 minutes, so 01:30, and slot 47 is the
// last of the day, 23:30.
TEST_F(SettingsPopupTest, TimeTextIsTwoDigitHoursAndHalfHours) {
    struct Case {
        int slot;
        const char* text;
    };
    for (Case c : {Case{0, "00:00"}, Case{1, "00:30"}, Case{3, "01:30"}, Case{20, "10:00"}, Case{38, "19:00"},
                   Case{47, "23:30"}}) {
        EXPECT_EQ(SettingsPopup::TimeText(c.slot), c.text);
    }
}

// No time is set here, so the popup shows the one a fresh start holds, 19:00, which is slot 38.
// Opening alone is enough to schedule the reminder.
TEST_F(SettingsPopupTest, OpeningShowsTheSavedTimeAndSchedulesIt) {
    popup->Show();
    EXPECT_EQ(Time(), "19:00");
    EXPECT_EQ(ScheduledFire(), zb::LocalDateTime({2027, 1, 5, 19, 0, 0}));
    EXPECT_EQ(popup->TextTitle->GetText(), "Settings");
    EXPECT_EQ(popup->TextSoundTitile->GetText(), "Melody");
    EXPECT_EQ(popup->TextReminderTitile->GetText(), "Reminder");
    EXPECT_EQ(popup->BtnClose->GetText(), "Close");
    // The scene handed to the popup as Scene is switched off while the popup is open.
    EXPECT_FALSE(screen->IsActiveSelf());
}

// Availability is looked at on every opening, so the row follows a change after Hide and a second
// Show.
TEST_F(SettingsPopupTest, TheReminderRowShowsOnlyWhereTheDeviceHasReminders) {
    service().SetAvailable(false);
    popup->Show();
    EXPECT_FALSE(popup->ReminderRow->IsActiveSelf());
    popup->Hide();
    service().SetAvailable(true);
    popup->Show();
    EXPECT_TRUE(popup->ReminderRow->IsActiveSelf());
}

TEST_F(SettingsPopupTest, SteppingWrapsAroundMidnightAndEveryStepIsSavedAndRescheduled) {
    // Saved before Show, because the popup takes its starting slot from the settings when it
    // opens.
    SettingsContoller::SetNotificationTime(0);
    popup->Show();
    // A step left from slot 0 gives 47, not -1, and the step right from 47 gives 0, not 48.
    popup->OnLeftClick();
    EXPECT_EQ(Time(), "23:30");
    EXPECT_EQ(SettingsContoller::GetNotificationTime(), 47);
    // ScheduledFire expects a single pending reminder, so this also proves that a step replaces
    // the earlier reminder and does not add a second one.
    EXPECT_EQ(ScheduledFire(), zb::LocalDateTime({2027, 1, 5, 23, 30, 0}));
    popup->OnRightClick();
    EXPECT_EQ(Time(), "00:00");
    EXPECT_EQ(SettingsContoller::GetNotificationTime(), 0);
    EXPECT_EQ(ScheduledFire(), zb::LocalDateTime({2027, 1, 6, 0, 0, 0}));
    popup->OnRightClick();
    popup->OnRightClick();
    popup->OnRightClick();
    EXPECT_EQ(Time(), "01:30");
    EXPECT_EQ(SettingsContoller::GetNotificationTime(), 3);
}

// Switching off cancels the pending reminder, and switching on again puts exactly one back.
TEST_F(SettingsPopupTest, ReminderOffDimsTheTimeAndLocksTheStepButtons) {
    popup->Show();
    popup->OnNotificationClicked();
    EXPECT_FALSE(SettingsContoller::GetNotificationState());
    EXPECT_TRUE(service().ScheduledNotifications().empty());
    EXPECT_EQ(popup->NotificationButton->GetSprite(), popup->DisableButton);
    EXPECT_FLOAT_EQ(popup->TextNotificationTime->GetColor().a, 100.0f / 255.0f);
    EXPECT_FALSE(popup->ButtonLeft->Interactable);
    EXPECT_FALSE(popup->ButtonRight->Interactable);

    popup->OnNotificationClicked();
    EXPECT_TRUE(SettingsContoller::GetNotificationState());
    EXPECT_EQ(service().ScheduledNotifications().size(), 1u);
    EXPECT_EQ(popup->NotificationButton->GetSprite(), popup->ActiveButton);
    EXPECT_FLOAT_EQ(popup->TextNotificationTime->GetColor().a, 1.0f);
    EXPECT_TRUE(popup->ButtonLeft->Interactable);
}

TEST_F(SettingsPopupTest, RefusedPermissionShowsTheNoticeForFiveSecondsAndLeavesTheReminderOff) {
    // The refusal is set before Show, because opening the popup with the reminder on is what runs
    // into it.
    service().SetAnswer(zb::NotificationPermission::Denied);
    popup->Show();
    EXPECT_TRUE(popup->ErrorMessage->IsActiveSelf());
    EXPECT_FALSE(popup->NotificationSettingsControls->IsActiveSelf());
    EXPECT_FALSE(SettingsContoller::GetNotificationState());
    EXPECT_EQ(popup->NotificationButton->GetSprite(), popup->DisableButton);
    // At 60 frames a second this is 4 s, with the notice still up. The 61 frames after it make 301
    // in all, just past 5 s, when the notice gives its place back to the controls.
    Frames(4 * 60);
    EXPECT_TRUE(popup->ErrorMessage->IsActiveSelf());
    Frames(61);
    EXPECT_FALSE(popup->ErrorMessage->IsActiveSelf());
    EXPECT_TRUE(popup->NotificationSettingsControls->IsActiveSelf());
}

// The switch acts on the elements that hold the two music sources, so the test reads their active
// flags.
TEST_F(SettingsPopupTest, MusicToggleSilencesBothMusicChannelsAndIsSaved) {
    popup->Show();
    popup->OnMusicClicked();
    EXPECT_FALSE(SettingsContoller::GetMusicState());
    EXPECT_FALSE(AudioController::BackgroundSource->GetElement()->IsActiveSelf());
    EXPECT_FALSE(AudioController::CompetitionSource->GetElement()->IsActiveSelf());
    EXPECT_EQ(popup->MusicButton->GetSprite(), popup->DisableButton);
    popup->OnMusicClicked();
    EXPECT_TRUE(SettingsContoller::GetMusicState());
    EXPECT_TRUE(AudioController::BackgroundSource->GetElement()->IsActiveSelf());
    EXPECT_EQ(popup->MusicButton->GetSprite(), popup->ActiveButton);
}

TEST_F(SettingsPopupTest, LanguageButtonsRetitleThePopupAndIgnoreTheCurrentLanguage) {
    popup->Show();
    LanguagePanel* panel = popup->LanguagePanel;
    EXPECT_EQ(panel->Buttons[1]->Title->GetText(), "<u>English</u>");
    EXPECT_EQ(panel->Buttons[2]->Title->GetText(), "Polski");
    int changes = 0;
    // Replaces the listener the popup installed in Show, so the counter sees just the panel's
    // decision. English is already current, so choosing it must not raise a change.
    panel->OnLanguageChanged = [&] { ++changes; };
    panel->Choose(AppLanguageType::English);
    EXPECT_EQ(changes, 0);
    popup->Show();  // the popup sets its own listener again
    // With the popup's own listener back, one call changes the language, the panel's texts and the
    // popup's title.
    panel->Choose(AppLanguageType::Polish);
    EXPECT_EQ(LanguageController::AppLanguage(), AppLanguageType::Polish);
    EXPECT_EQ(popup->TextTitle->GetText(), "Ustawienia");
    EXPECT_EQ(panel->LanguageTitle->GetText(), "Język");
    // The chosen button is marked in three ways: underline tags, title colour and an opaque
    // highlight. The button that was current before has to lose all three.
    EXPECT_EQ(panel->Buttons[2]->Title->GetText(), "<u>Polski</u>");
    EXPECT_EQ(panel->Buttons[1]->Title->GetText(), "English");
    EXPECT_EQ(panel->Buttons[2]->Title->GetColor(), zb::Color::FromBytes(255, 186, 0));
    EXPECT_EQ(panel->Buttons[1]->Title->GetColor(), zb::Color::FromBytes(243, 243, 243));
    EXPECT_EQ(panel->Buttons[2]->Image->GetColor().a, 1.0f);
    EXPECT_EQ(panel->Buttons[1]->Image->GetColor().a, 0.0f);
}

TEST_F(SettingsPopupTest, LanguagePopupSpeaksThePromptAgainInEachNewLanguage) {
    // A clip is registered for both languages used here, so that the prompt can be played and then
    // matched by its path.
    platform.AddAudio("AudioEN/LanguageDiscription", 2.0f);
    platform.AddAudio("AudioPL/LanguageDiscription", 2.0f);
    zb::Element* root = tree.Root().CreateChild("PopupLanguageSettings");
    root->SetActive(false);
    auto* language = root->AddComponent<LanguageSettingsPopup>();
    language->TextTitle = AddText(*root, "TextTitle");
    language->TextMessage = AddText(*root, "TextMessage");
    language->BtnClose = AddText(*root, "BtnClose");
    language->LanguagePanel = AddLanguagePanel(*root);
    // Drops whatever was played during setup, so the list read after Show holds the prompt alone.
    TakeSounds();

    language->Show();
    EXPECT_EQ(language->BtnClose->GetText(), "Start");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"AudioEN/LanguageDiscription"}) << "spoken once per opening";
    // Said at the next frame, in the language chosen: on the web page its voices come in before that frame.
    language->LanguagePanel->Choose(AppLanguageType::Polish);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
    // One frame is enough although the English clip of 2 s has not run out: the new prompt does
    // not wait for the old one.
    tree.RunFrame(0.02);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"AudioPL/LanguageDiscription"});
    EXPECT_EQ(language->TextTitle->GetText(), "Ustawienia");
    bool closed = false;
    language->OnClose = [&] { closed = true; };
    language->OnCloseClicked();
    EXPECT_TRUE(closed);
}
