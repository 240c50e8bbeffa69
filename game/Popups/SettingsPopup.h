#pragma once
#include <memory>

#include "engine/core/Sequence.h"
#include "game/Popups/PopupLocker.h"

class LanguagePanel;
class NotificationController;
namespace zb {
class Button;
class Image;
class Sprite;
class Text;
}

// The settings: background music on or off, the daily reminder on or off with its half-hour of the day, the
// language, and calm mode. Everything it shows is read back from the saved settings each time it opens.
// Calm mode is a parent's choice: its switch opens the parental gate (in place of the content,
// "Padding/Menu"), and only a passed gate turns it over.
class SettingsPopup : public PopupLocker {
public:
    ::NotificationController* NotificationController = nullptr;
    zb::Text* TextNotificationTime = nullptr;
    zb::Image* NotificationButton = nullptr;
    zb::Image* MusicButton = nullptr;
    zb::Image* CalmButton = nullptr;
    zb::Button* ButtonLeft = nullptr;
    zb::Button* ButtonRight = nullptr;
    std::shared_ptr<zb::Sprite> ActiveButton;
    std::shared_ptr<zb::Sprite> DisableButton;
    zb::Element* ErrorMessage = nullptr;
    zb::Element* ReminderRow = nullptr;  // left out where the device has no reminders (a browser page)
    zb::Element* NotificationSettingsControls = nullptr;
    zb::Text* TextTitle = nullptr;
    zb::Text* TextReminderTitile = nullptr;
    zb::Text* TextNotificationErrorTitile = nullptr;
    zb::Text* TextSoundTitile = nullptr;
    zb::Text* TextCalmTitle = nullptr;
    ::LanguagePanel* LanguagePanel = nullptr;
    zb::Text* BtnClose = nullptr;

    static constexpr float ErrorMessageSeconds = 5.0f;

    void Show() override;
    void OnMusicClicked();
    // The calm switch: shows the gate; passing it turns calm mode over and saves it.
    void OnCalmClicked();
    void OnNotificationClicked();
    void OnLeftClick();
    void OnRightClick();
    void OnCloseClicked();

    int NotificationTime() const { return notificationTime; }
    // "19:00" for slot 38, "01:30" for slot 3.
    static std::string TimeText(int time);

private:
    void UpdateTime();
    void UpdateMusicButton();
    void UpdateCalmButton();
    void UpdateNotificationPanel();
    void UpdateUI();
    zb::Sequence ShowErrorMessage();

    int notificationTime = 38;
};
