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
// and the two bars of buttons that open the rate, share, settings and info popups. When the device has more
// than one child (Profiles), big pictures of the children take the cards' place: the child taps its own,
// which then glows with a star, and plays as that child (its record, its language).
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
    zb::Element* Cards = nullptr;     // the decorative cards' row
    zb::Element* Children = nullptr;  // the children's pictures, in the cards' place
    // Four places "Child0".."Child3", each with the children "Glow", "Picture" (the button) and "Mark".
    std::vector<zb::Element*> ChildButtons;
    zb::Action<> OnPopupLanguageSettingsClose;
    // Raised after another child's record has been loaded (the progress screen then shows that child's deck).
    zb::Action<> OnChildChanged;

    void Awake() override;
    void Init() override;
    void SetActive(bool active) override;

    // Bound to the buttons.
    void OnStartClicked();
    void OnRateClicked();
    void OnShareClicked();
    void OnSettingsClicked();
    void OnInfoClicked();
    // A child's picture, by its place in the row.
    void OnChildClicked(int place);

    void ShowLanguageSettingsPopup();

private:
    void UpdateLanguage();
    void UpdateChildren();
    // Loads the record of the child playing now and shows what goes with it.
    void LoadChild();
    void SetBarsActive(bool active);
    void OnCameraBackFromProgress();
    void OnCameraArrivedAtProgress();
};
