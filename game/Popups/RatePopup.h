#pragma once
#include "game/Popups/PopupLocker.h"

namespace zb {
class Text;
}

// Asks for a rating; the app market's page opens behind the parental gate.
class RatePopup : public PopupLocker {
public:
    zb::Text* BtnClose = nullptr;
    zb::Text* BtnRate = nullptr;
    zb::Text* TextTitile = nullptr;
    zb::Text* TextMessage = nullptr;

    void Awake() override;
    void OnEnable() override;
    // Remembers that the child chose to rate (whatever happens at the gate), then shows the gate.
    void OnRateClicked();
    void OnCancelClicked();

    // "market://details?id=" + the package identifier.
    static std::string MarketAddress();
};
