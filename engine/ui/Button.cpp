/*
 * Turns pointer callbacks into a pressed state and clicks, and shows that state as a tint and a
 * draw scale. Down and up change pressCount and show the result at once; LateUpdate shows it
 * again, which picks up changes to public fields such as Interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Element.h"
#include "engine/graphics/Graphic.h"

namespace zb {

void Button::Awake() {
    if (TargetGraphic == nullptr) {
        TargetGraphic = GetElement()->GetComponent<Graphic>();
    }
    ShowState();
}

void Button::OnDisable() {
    // InputSystem sends no up to a disabled handler, so a count kept here would leave the button
    // looking pressed.
    pressCount = 0;
    ShowState();
}

void Button::LateUpdate() { ShowState(); }

void Button::ShowState() {
    if (GetElement() != nullptr) {
        GetElement()->DrawScale = DrawScale();
    }
    if (TargetGraphic == nullptr && GetElement() != nullptr) {
        TargetGraphic = GetElement()->GetComponent<Graphic>();  // the graphic may come after the button
    }
    if (TargetGraphic == nullptr) {
        return;
    }
    if (!Interactable) {
        TargetGraphic->SetStateTint(DisabledTint);
    } else if (IsPressed()) {
        TargetGraphic->SetStateTint(PressedTint);
    } else {
        TargetGraphic->SetStateTint(NormalTint);
    }
}

void Button::Click() {
    if (Interactable && IsActiveAndEnabled()) {
        OnClick.Invoke();
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    clickEligible = Interactable;
    if (Interactable) {
        // Counted, as two fingers may hold the button: when one lifts, 2 becomes 1 and it stays
        // pressed.
        ++pressCount;
    }
    ShowState();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (pressCount > 0) {
        --pressCount;
    }
    ShowState();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Pressed while it could not be used: releasing it later is no click.
    if (clickEligible) {
        Click();
    }
}

void Button::AddFocusTargets(std::vector<Element*>& out) const {
    if (Interactable) {
        out.push_back(GetElement());
    }
}

std::string Button::DumpState() const { return std::string("Button interactable=") + (Interactable ? "1" : "0"); }

} // namespace zb
