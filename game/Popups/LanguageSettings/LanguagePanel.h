#pragma once
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "game/AppLanguageType.h"

class LanguageButton;
namespace zb {
class Text;
}

// The three language buttons shared by the settings popup and the first-start language popup.
class LanguagePanel : public zb::Component {
public:
    LanguageButton* BtnEn = nullptr;
    LanguageButton* BtnUk = nullptr;
    LanguageButton* BtnPl = nullptr;
    zb::Text* LanguageTitle = nullptr;
    zb::Action<> OnLanguageChanged;  // after the language has changed

    void OnEnglishClicked();
    void OnUkraineClicked();
    void OnPolishClicked();

    void OnEnable() override;

private:
    void Choose(AppLanguageType language);
    void UpdateUI();
};
