/*
 * Shows the information texts and sends each of the three links through the parental gate. A click
 * goes to Request, which switches to the gate and keeps the chosen action; a right answer calls
 * OnGatePassed, which opens the address for that action and hides the popup. OnEnable fills the
 * captions and connects the gate.
 */
#include "game/Popups/InfoPopup.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/Popups/Locker.h"
#include "game/Popups/MailLink.h"
#include "game/LinkSettings.h"

namespace {
bool IsUkrainian() { return LanguageController::AppLanguage() == AppLanguageType::Ukrainian; }
} // namespace

void InfoPopup::Awake() {
    // OnEnable uses these six texts without a null check, so each must be wired.
    CheckWiring("InfoPopup", {{"BtnClose", BtnClose}, {"BtnPrivacy", BtnPrivacy}, {"TextTitle", TextTitle},
                              {"TextMessage", TextMessage}, {"TextMoreApps", TextMoreApps},
                              {"TextSuggestions", TextSuggestions}});
}

void InfoPopup::OnEnable() {
    Init();
    BtnClose->SetText(LanguageController::CloseTitle());
    BtnPrivacy->SetText(LanguageController::PrivacyTitle());
    TextTitle->SetText(LanguageController::InfoTitle());
    TextMessage->SetText(LanguageController::InfoText());
    TextMoreApps->SetText(LanguageController::MoreAppsText());
    TextSuggestions->SetText(LanguageController::SuggestionsText());
    if (Locker != nullptr) {
        Locker->OnCorrectAnswer = [this] { OnGatePassed(); };
    }
}

void InfoPopup::OnSiteClicked() { Request(RequestAction::SITE); }
void InfoPopup::OnEmailClicked() { Request(RequestAction::EMAIL); }
void InfoPopup::OnPrivacyClicked() { Request(RequestAction::PRIVACY); }
void InfoPopup::OnCancelClicked() { Hide(); }

void InfoPopup::Request(RequestAction action) {
    SwitchToLock();
    // Read only in OnGatePassed, so the address is built in the language in use at that moment.
    requestAction = action;
}

std::string InfoPopup::AddressFor(RequestAction action) {
    bool ukrainian = IsUkrainian();
    switch (action) {
    case RequestAction::PRIVACY:
        return LinkSettings::PrivacyPage(ukrainian);
    case RequestAction::EMAIL:
        return MailLink::Build(LinkSettings::SupportMail(ukrainian), ukrainian);
    case RequestAction::SITE:
    // A value without its own case, such as 2, leads to the apps page.
    default:
        return LinkSettings::AppsPage(ukrainian);
    }
}

void InfoPopup::OnGatePassed() {
    zb::Platform::Get().OpenURL(AddressFor(requestAction));
    Hide();
}
