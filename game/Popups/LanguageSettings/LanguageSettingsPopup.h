#pragma once
#include "engine/core/Sequence.h"
#include "game/Popups/BasePopup.h"

class LanguagePanel;
namespace zb {
class Text;
}

// The first-start popup: the bee introduces herself and asks for a language; "Start" closes it. She says the
// prompt as it opens, and again in each language chosen, at the frame after the choice.
class LanguageSettingsPopup : public BasePopup {
public:
    zb::Text* TextTitle = nullptr;
    zb::Text* TextMessage = nullptr;
    zb::Text* BtnClose = nullptr;
    ::LanguagePanel* LanguagePanel = nullptr;

    void Show() override;
    void OnCloseClicked();

    // The popup shows itself when it first comes to life (unless it is being shown already).
    void Awake() override;

private:
    void UpdateUI();
    zb::Sequence SayPrompt();
    bool showing = false;
};
