/*
 * Shows and changes music, calm mode, the reminder and its time, with the saved settings as the
 * source of what is drawn. Show hangs the callbacks first and then refreshes each control; the
 * click methods that change a setting save it and redraw the matching part. Calm mode and the
 * children page share one gate: the clicked button notes its purpose in asked, and OnGatePassed
 * acts on it. Wired elements and controllers may be null and are tested before use.
 */
#include "game/Popups/SettingsPopup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/LanguageController.h"
#include "game/NotificationController.h"
#include "game/Popups/ChildrenPanel.h"
#include "game/Popups/LanguageSettings/LanguagePanel.h"
#include "game/Popups/Locker.h"
#include "game/SettingsContoller.h"

namespace {
// A day has 48 half-hour slots, 0 to 47; the last is 23:30.
constexpr int lastSlot = 47;

void SetSourceActive(zb::AudioSource* source, bool active) {
    if (source != nullptr && source->GetElement() != nullptr) {
        source->GetElement()->SetActive(active);
    }
}
} // namespace

std::string SettingsPopup::TimeText(int time) {
    // Slot 19 halves to 9 with a remainder of 1, which is padded and printed as 09:30.
    int hours = time / 2;
    std::string text = (hours < 10 ? "0" : "") + std::to_string(hours);
    return text + (time % 2 == 1 ? ":30" : ":00");
}

void SettingsPopup::Show() {
    BasePopup::Show();
    if (ReminderRow != nullptr) {
        ReminderRow->SetActive(zb::Platform::Get().GetNotifications()->IsAvailable());
    }
    // Init sets Locker to the gate it finds, so the answer handler has to be hung after it.
    Init();
    ChildrenChanged = false;
    if (Locker != nullptr) {
        Locker->OnCorrectAnswer = [this] { OnGatePassed(); };
    }
    if (ChildrenPanel != nullptr) {
        ChildrenPanel->Hide();
        // OnGatePassed closes the gate but leaves the menu hidden while the children page shows,
        // so this handler is what brings the menu back.
        ChildrenPanel->OnClose = [this] { SwitchToMenu(); };
        ChildrenPanel->OnChildrenChanged = [this] {
            ChildrenChanged = true;
            UpdateUI();  // the child playing now, and so the language, may be another
        };
    }
    if (LanguagePanel != nullptr) {
        LanguagePanel->OnLanguageChanged = [this] { UpdateUI(); };
    }
    if (NotificationController != nullptr) {
        // Hung before UpdateTime below, which calls the controller's Init, so a permission result
        // arriving from that call finds this handler. A refusal also shows the error message;
        // either way the panel is redrawn from the saved state.
        NotificationController->OnPermissionResult = [this](bool permitted) {
            if (!permitted) {
                StartSequence("ShowErrorMessage", ShowErrorMessage());
            }
            UpdateNotificationPanel();
        };
    }
    // Must be read before UpdateTime, which writes the field back to the settings: otherwise the
    // initial slot 38 would overwrite the saved one.
    notificationTime = SettingsContoller::GetNotificationTime();
    if (ErrorMessage != nullptr) {
        ErrorMessage->SetActive(false);
    }
    if (NotificationSettingsControls != nullptr) {
        NotificationSettingsControls->SetActive(true);
    }
    UpdateTime();
    UpdateMusicButton();
    UpdateCalmButton();
    UpdateNotificationPanel();
    UpdateUI();
}

void SettingsPopup::UpdateTime() {
    if (TextNotificationTime != nullptr) {
        TextNotificationTime->SetText(TimeText(notificationTime));
    }
    SettingsContoller::SetNotificationTime(notificationTime);
    if (NotificationController != nullptr) {
        NotificationController->Init();
    }
}

void SettingsPopup::OnLeftClick() {
    // Wraps at midnight: from slot 0, 00:00, a step left goes to 47, 23:30.
    notificationTime = notificationTime == 0 ? lastSlot : notificationTime - 1;
    UpdateTime();
}

void SettingsPopup::OnRightClick() {
    notificationTime = notificationTime == lastSlot ? 0 : notificationTime + 1;
    UpdateTime();
}

void SettingsPopup::OnMusicClicked() {
    bool on = !SettingsContoller::GetMusicState();
    SettingsContoller::SetMusicState(on);
    SetSourceActive(AudioController::BackgroundSource, on);
    SetSourceActive(AudioController::CompetitionSource, on);
    UpdateMusicButton();
}

void SettingsPopup::UpdateMusicButton() {
    if (MusicButton != nullptr) {
        MusicButton->SetSprite(SettingsContoller::GetMusicState() ? ActiveButton : DisableButton);
    }
}

void SettingsPopup::OnCalmClicked() {
    asked = Asked::Calm;
    SwitchToLock();
}

void SettingsPopup::OnChildrenClicked() {
    asked = Asked::Children;
    SwitchToLock();
}

void SettingsPopup::OnGatePassed() {
    if (asked == Asked::Children && ChildrenPanel != nullptr) {
        if (Locker != nullptr) {
            Locker->Close();
        }
        ChildrenPanel->Show();
        return;
    }
    // The calm button's click only raises the gate; the setting is turned over here, and the
    // button is redrawn before the menu returns.
    SettingsContoller::SetCalmModeState(!SettingsContoller::GetCalmModeState());
    UpdateCalmButton();
    SwitchToMenu();
}

void SettingsPopup::UpdateCalmButton() {
    if (CalmButton != nullptr) {
        CalmButton->SetSprite(SettingsContoller::GetCalmModeState() ? ActiveButton : DisableButton);
    }
}

void SettingsPopup::OnNotificationClicked() {
    if (SettingsContoller::GetNotificationState()) {
        if (NotificationController != nullptr) {
            NotificationController->CancelNotifications();
        } else {
            SettingsContoller::SetNotificationState(false);
        }
        UpdateNotificationPanel();
    } else {
        // Saved before the controller's Init runs. With a controller the panel is not redrawn here
        // but in the OnPermissionResult handler; without one there is no such callback, so it is
        // redrawn at once.
        SettingsContoller::SetNotificationState(true);
        if (NotificationController != nullptr) {
            NotificationController->Init();
        } else {
            UpdateNotificationPanel();
        }
    }
}

void SettingsPopup::UpdateNotificationPanel() {
    bool on = SettingsContoller::GetNotificationState();
    if (NotificationButton != nullptr) {
        NotificationButton->SetSprite(on ? ActiveButton : DisableButton);
    }
    if (TextNotificationTime != nullptr) {
        // White at 100/255 opacity, about 39%, dims the time while the reminder is off.
        TextNotificationTime->SetColor(on ? zb::Color(1, 1, 1, 1) : zb::Color(1, 1, 1, 100.0f / 255.0f));
    }
    if (ButtonLeft != nullptr) {
        ButtonLeft->Interactable = on;
    }
    if (ButtonRight != nullptr) {
        ButtonRight->Interactable = on;
    }
}

zb::Sequence SettingsPopup::ShowErrorMessage() {
    if (ErrorMessage != nullptr) {
        ErrorMessage->SetActive(true);
    }
    if (NotificationSettingsControls != nullptr) {
        NotificationSettingsControls->SetActive(false);
    }
    // The message and the controls take turns in view: the sequence is suspended here for
    // ErrorMessageSeconds, then the swap is reversed.
    co_await zb::Wait(ErrorMessageSeconds);
    if (ErrorMessage != nullptr) {
        ErrorMessage->SetActive(false);
    }
    if (NotificationSettingsControls != nullptr) {
        NotificationSettingsControls->SetActive(true);
    }
}

void SettingsPopup::OnCloseClicked() { Hide(); }

// Also run when the language or the set of children changes, so the titles follow without
// reopening the popup.
void SettingsPopup::UpdateUI() {
    if (TextTitle != nullptr) {
        TextTitle->SetText(LanguageController::SettingsTitle());
    }
    if (TextReminderTitile != nullptr) {
        TextReminderTitile->SetText(LanguageController::ReminderTitle());
    }
    if (TextNotificationErrorTitile != nullptr) {
        TextNotificationErrorTitile->SetText(LanguageController::NotificationsErrorTitle());
    }
    if (TextSoundTitile != nullptr) {
        TextSoundTitile->SetText(LanguageController::SoundTitle());
    }
    if (TextCalmTitle != nullptr) {
        TextCalmTitle->SetText(LanguageController::CalmModeTitle());
    }
    if (TextChildrenTitle != nullptr) {
        TextChildrenTitle->SetText(LanguageController::ChildrenTitle());
    }
    if (BtnClose != nullptr) {
        BtnClose->SetText(LanguageController::CloseTitle());
    }
}
