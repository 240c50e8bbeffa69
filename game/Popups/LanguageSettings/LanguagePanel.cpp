#include "game/Popups/LanguageSettings/LanguagePanel.h"

#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/Popups/LanguageSettings/LanguageButton.h"

void LanguagePanel::OnEnglishClicked() { Choose(AppLanguageType::English); }
void LanguagePanel::OnUkraineClicked() { Choose(AppLanguageType::Ukrainian); }
void LanguagePanel::OnPolishClicked() { Choose(AppLanguageType::Polish); }

void LanguagePanel::OnEnable() { UpdateUI(); }

void LanguagePanel::Choose(AppLanguageType language) {
    if (LanguageController::AppLanguage() == language) {
        return;
    }
    LanguageController::SetAppLanguage(language);
    OnLanguageChanged.Invoke();
    UpdateUI();
}

void LanguagePanel::UpdateUI() {
    AppLanguageType language = LanguageController::AppLanguage();
    if (BtnEn != nullptr) {
        BtnEn->SetState(language == AppLanguageType::English);
    }
    if (BtnUk != nullptr) {
        BtnUk->SetState(language == AppLanguageType::Ukrainian);
    }
    if (BtnPl != nullptr) {
        BtnPl->SetState(language == AppLanguageType::Polish);
    }
    if (LanguageTitle != nullptr) {
        LanguageTitle->SetText(LanguageController::LanguageTitle());
    }
}
