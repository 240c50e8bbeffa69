#pragma once
#include <memory>

#include "engine/core/Sequence.h"
#include "game/Popups/BasePopup.h"

class LanguagePanel;
class NotificationController;
namespace zb {
class Button;
class Image;
class Sprite;
class Text;
}

// The settings: background music on or off, the daily reminder on or off with its half-hour of the day, and
// the language. Everything it shows is read back from the saved settings each time it opens.
class SettingsPopup : public BasePopup {
public:
    ::NotificationController* NotificationController = nullptr;
    zb::Text* TextNotificationTime = nullptr;
    zb::Image* NotificationButton = nullptr;
    zb::Image* MusicButton = nullptr;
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
    ::LanguagePanel* LanguagePanel = nullptr;
    zb::Text* BtnClose = nullptr;

    static constexpr float ErrorMessageSeconds = 5.0f;

    void Show() override;
    void OnMusicClicked();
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
    void UpdateNotificationPanel();
    void UpdateUI();
    zb::Sequence ShowErrorMessage();

    int notificationTime = 38;
};
