/*
 * Fills the popup's texts and plays the spoken prompt, on opening and after each language change
 * reported by the panel.
 */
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
    // Set before the base call, so that an Awake raised while the popup is being shown doesn't
    // start a second Show inside this one.
    showing = true;
    BasePopup::Show();
    if (LanguagePanel != nullptr) {
        LanguagePanel->OnLanguageChanged = [this] {
            UpdateUI();
            // A prompt still waiting for its frame is dropped, so two quick choices don't queue
            // two prompts.
            StopSequence("SayPrompt");
            StartSequence("SayPrompt", SayPrompt());
        };
    }
    UpdateUI();
    AudioController::PlayCharacter(AudioController::LanguageDiscription());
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
}

zb::Sequence LanguageSettingsPopup::SayPrompt() {
    // At the next frame: the language just chosen may still be fetching its voices (the web page holds the
    // frames until they are in).
    co_await zb::NextFrame();
    AudioController::PlayCharacter(AudioController::LanguageDiscription());
}
