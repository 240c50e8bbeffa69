/*
 * Declares a popup with a title and five message texts, whose pointers are set from outside and
 * must be in place before OnEnable.
 */
#pragma once
#include "game/Popups/BasePopup.h"

namespace zb {
class Text;
}

// Announces what an update brought.
class PopupWhatsNew : public BasePopup {
public:
    zb::Text* TextTitile = nullptr;
    zb::Text* TextMessage1 = nullptr;
    zb::Text* TextMessage2 = nullptr;
    zb::Text* TextMessage3 = nullptr;
    zb::Text* TextMessage4 = nullptr;
    zb::Text* TextMessage5 = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnCancelClicked();
};
