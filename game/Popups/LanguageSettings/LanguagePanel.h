#pragma once
#include <array>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "game/AppLanguageType.h"

class LanguageButton;
namespace zb {
class Text;
}

// The row of language buttons, one for each language of the table (Languages), shared by the settings popup
// and the first-start language popup.
class LanguagePanel : public zb::Component {
public:
    std::array<LanguageButton*, AppLanguageCount> Buttons{};  // by AppLanguageType
    zb::Text* LanguageTitle = nullptr;
    zb::Action<> OnLanguageChanged;  // after the language has changed

    // Bound to the language's button: makes it the game's language.
    void Choose(AppLanguageType language);

    void OnEnable() override;

private:
    void UpdateUI();
};
