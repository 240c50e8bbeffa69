#pragma once
#include "game/Popups/PopupLocker.h"

namespace zb {
class Text;
}

// About the maker, with three ways out behind the parental gate: the maker's apps page, a mail to support and
// the privacy page.
class InfoPopup : public PopupLocker {
public:
    enum class RequestAction { SITE = 0, EMAIL = 1, PRIVACY = 3 };

    zb::Text* BtnClose = nullptr;
    zb::Text* BtnPrivacy = nullptr;
    zb::Text* TextTitle = nullptr;
    zb::Text* TextMessage = nullptr;
    zb::Text* TextMoreApps = nullptr;
    zb::Text* TextSuggestions = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnSiteClicked();
    void OnEmailClicked();
    void OnPrivacyClicked();
    void OnCancelClicked();

    // The address each action opens, in the current language.
    static std::string AddressFor(RequestAction action);

private:
    void Request(RequestAction action);
    void OnGatePassed();

    RequestAction requestAction = RequestAction::SITE;
};
