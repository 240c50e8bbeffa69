/*
 * Switches a popup and the element it covers in opposite directions, and raises the matching event
 * last, so listeners find both already in their new state.
 */
#include "game/Popups/BasePopup.h"

#include "engine/core/Element.h"

void BasePopup::Show() {
    GetElement()->SetActive(true);
    if (Scene != nullptr) {
        Scene->SetActive(false);
    }
    OnShow.Invoke();
}

void BasePopup::Hide() {
    if (Scene != nullptr) {
        Scene->SetActive(true);
    }
    GetElement()->SetActive(false);
    OnClose.Invoke();
}

bool BasePopup::IsShown() const { return GetElement() != nullptr && GetElement()->IsActiveSelf(); }

std::string BasePopup::DumpState() const { return std::string("Popup shown=") + (IsShown() ? "1" : "0"); }
