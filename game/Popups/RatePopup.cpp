/*
 * Asks for a rating and opens the store page once the gate is passed. Enabling fills the texts and
 * hangs the gate's answer handler; the rate button records the choice and raises the gate, and a
 * correct answer opens the market address and hides the popup.
 */
#include "game/Popups/RatePopup.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/LinkSettings.h"
#include "game/Popups/Locker.h"
#include "game/SettingsContoller.h"

void RatePopup::Awake() {
    CheckWiring("RatePopup", {{"BtnClose", BtnClose}, {"BtnRate", BtnRate}, {"TextTitile", TextTitile},
                              {"TextMessage", TextMessage}});
}

void RatePopup::OnEnable() {
    // Has to come first: it finds the Locker that gets its handler below.
    Init();
    BtnClose->SetText(LanguageController::CloseTitle());
    BtnRate->SetText(LanguageController::RateTitle());
    TextTitile->SetText(LanguageController::RateTitle());
    TextMessage->SetText(LanguageController::RateText());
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
