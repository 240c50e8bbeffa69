/*
 * Changes the game's language on a button press and marks the button whose index equals the
 * current language's value.
 */
#include "game/Popups/LanguageSettings/LanguagePanel.h"

#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/Popups/LanguageSettings/LanguageButton.h"

void LanguagePanel::OnEnable() { UpdateUI(); }

void LanguagePanel::Choose(AppLanguageType language) {
    // Picking the language already in use raises nothing.
    if (LanguageController::AppLanguage() == language) {
        return;
    }
    LanguageController::SetAppLanguage(language);
    // The language is set first, since UpdateUI reads it back and listeners may do the same.
    OnLanguageChanged.Invoke();
    UpdateUI();
}

void LanguagePanel::UpdateUI() {
    const size_t current = static_cast<size_t>(LanguageController::AppLanguage());
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i] != nullptr) {
            Buttons[i]->SetState(i == current);
        }
    }
    if (LanguageTitle != nullptr) {
        LanguageTitle->SetText(LanguageController::LanguageTitle());
    }
}
