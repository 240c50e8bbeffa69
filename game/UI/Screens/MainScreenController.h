#pragma once
#include <array>
#include <vector>

#include "engine/core/Action.h"
#include "game/AppLanguageType.h"
#include "game/UI/Screens/BaseScreenController.h"

namespace zb {
class Animator;
class Element;
class Text;
}
class BasePopup;

// The title screen: logo and title in the current language, a row of gently moving cards, the Start button
// and the two bars of buttons that open the rate, share, settings and info popups.
class MainScreenController : public BaseScreenController {
public:
    zb::Element* MainScreen = nullptr;
    zb::Element* TopPanel = nullptr;
    zb::Element* BottomPanel = nullptr;
    BasePopup* PopupRate = nullptr;
    BasePopup* PopupShare = nullptr;
    BasePopup* PopupSettings = nullptr;
    BasePopup* PopupInfo = nullptr;
    BasePopup* PopupLanguageSettings = nullptr;
    zb::Text* TextStart = nullptr;
    // The maker's logo and the game's title of each language (by AppLanguageType); the current one shows.
    std::array<zb::Element*, AppLanguageCount> Logos{};
    std::array<zb::Element*, AppLanguageCount> Titles{};
    std::vector<zb::Animator*> cards;
    zb::Action<> OnPopupLanguageSettingsClose;

    void Awake() override;
    void Init() override;
    void SetActive(bool active) override;

    // Bound to the buttons.
    void OnStartClicked();
    void OnRateClicked();
    void OnShareClicked();
    void OnSettingsClicked();
    void OnInfoClicked();

    void ShowLanguageSettingsPopup();

private:
    void UpdateLanguage();
    void SetBarsActive(bool active);
    void OnCameraBackFromProgress();
    void OnCameraArrivedAtProgress();
};
