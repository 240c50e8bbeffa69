#include "game/Popups/RatePopup.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/LinkSettings.h"
#include "game/Popups/Locker.h"
#include "game/SettingsContoller.h"

namespace {
void SetText(zb::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}
} // namespace

void RatePopup::OnEnable() {
    Init();
    SetText(BtnClose, LanguageController::CloseTitle());
    SetText(BtnRate, LanguageController::RateTitle());
    SetText(TextTitile, LanguageController::RateTitle());
    SetText(TextMessage, LanguageController::RateText());
    if (Locker != nullptr) {
        Locker->OnCorrectAnswer = [this] {
            zb::Platform::Get().OpenURL(MarketAddress());
            Hide();
        };
    }
}

std::string RatePopup::MarketAddress() { return "market://details?id=" + LinkSettings::Get().PackageId; }

void RatePopup::OnRateClicked() {
    SettingsContoller::SetRatedState(true);
    SwitchToLock();
}

void RatePopup::OnCancelClicked() { Hide(); }
