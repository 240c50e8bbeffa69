#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"

#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/LanguageController.h"
#include "game/Popups/LanguageSettings/LanguagePanel.h"

void LanguageSettingsPopup::Awake() {
    if (!showing) {
        Show();
    }
}

void LanguageSettingsPopup::Show() {
    showing = true;
    BasePopup::Show();
    if (LanguagePanel != nullptr) {
        LanguagePanel->OnLanguageChanged = [this] { UpdateUI(); };
    }
    UpdateUI();
    showing = false;
}

void LanguageSettingsPopup::OnCloseClicked() { Hide(); }

void LanguageSettingsPopup::UpdateUI() {
    if (TextTitle != nullptr) {
        TextTitle->SetText(LanguageController::SettingsTitle());
    }
    if (TextMessage != nullptr) {
        TextMessage->SetText(LanguageController::LanguageSelectionDiscription());
    }
    if (BtnClose != nullptr) {
        BtnClose->SetText(LanguageController::StartTitle());
    }
    AudioController::PlayCharacter(AudioController::LanguageDiscription());
}
