#pragma once
#include <memory>

#include "engine/core/Sequence.h"
#include "game/Popups/PopupLocker.h"

class ChildrenPanel;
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
// Calm mode and the children of the device are a parent's: their buttons open the parental gate (in place of
// the content, "Padding/Menu"); only a passed gate turns calm mode over or opens the page of children
// ("Padding/Children", a ChildrenPanel), whose close button comes back to the settings.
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
    ::ChildrenPanel* ChildrenPanel = nullptr;
    zb::Text* TextChildrenTitle = nullptr;
    zb::Text* BtnClose = nullptr;

    // Set when a child was added or removed while the popup was open (the title screen then shows the
    // children again and loads the record of the child playing); cleared at each opening.
    bool ChildrenChanged = false;

    static constexpr float ErrorMessageSeconds = 5.0f;

    void Show() override;
    void OnMusicClicked();
    // The calm switch: shows the gate; passing it turns calm mode over and saves it.
    void OnCalmClicked();
    // The children button: shows the gate; passing it opens the page of children.
    void OnChildrenClicked();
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
    void OnGatePassed();

    enum class Asked { Calm, Children };
    Asked asked = Asked::Calm;  // what the gate is up for

    int notificationTime = 38;
};
