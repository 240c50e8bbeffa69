#pragma once

namespace zb {
class Element;
}
class LanguagePanel;
class LanguageSettingsPopup;
class NotificationController;
class SettingsPopup;

// The settings popup and the first-start language popup as the scene stores them. Both are built inactive
// under `parent` (a full-canvas element centred on the screen); `covered` is the part of the screen each hides
// while it is shown (may be null).
//
//   PopupSettings                         SettingsPopup; backdrop
//     Padding                             the panel, pop-in clip
//       Menu                              the settings (hidden while the gate is up)
//         TextTitle
//         Music/Icon, Music/TextSoundTitile, Music/Toggle (MusicButton) -> OnMusicClicked
//         Calm/Icon, Calm/TextCalmTitle, Calm/Toggle (CalmButton) -> OnCalmClicked (through the gate)
//         Reminder/Icon, Reminder/TextReminderTitile
//         Reminder/Controls               NotificationSettingsControls
//           Toggle (NotificationButton) -> OnNotificationClicked
//           Left (ButtonLeft) -> OnLeftClick, Time/TextNotificationTime, Right (ButtonRight) -> OnRightClick
//         Reminder/ErrorMessage           the notice, inactive; TextNotificationErrorTitile
//         LanguagePanel                   see BuildLanguagePanel
//         Close -> OnCloseClicked         caption BtnClose
//       Locker                            the parental gate (see LockerBuilder), inactive
//
//   PopupLanguageSettings                 LanguageSettingsPopup; backdrop
//     Padding/Bee, TextTitle, TextMessage, LanguagePanel, Close -> OnCloseClicked (caption "Start")
class SettingsPopupsBuilder {
public:
    static SettingsPopup* BuildSettings(zb::Element& parent, zb::Element* covered, NotificationController* reminders);
    static LanguageSettingsPopup* BuildLanguageSettings(zb::Element& parent, zb::Element* covered);

    //   LanguagePanel                     LanguagePanel
    //     LanguageTitle
    //     Btn<Tag> a language (BtnUk ...)  LanguageButton: Highlight (Image), Base (pill + Button), Base/Title
    static LanguagePanel* BuildLanguagePanel(zb::Element& parent, float y);
};
