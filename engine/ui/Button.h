#pragma once
#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IPointerHandler.h"

namespace zb {

class Graphic;

// A push button. A click is a touch that goes down and comes up over the same button while it is
// interactable; OnClick runs then (the scene binds it: `button->OnClick = [popup] { popup->OnCloseClicked(); };`).
//
// A button that is not interactable still covers what lies under it but does nothing, and its TargetGraphic
// (by default the Graphic on the same element) shows DisabledTint. That tint is white unless the scene sets
// one: the game dims its buttons itself (colour alpha 100/255) where a dimmed look is meant, and screens switch
// all their buttons off during every transition, which must not flash them dim. While held a button shows
// PressedTint and its subtree is drawn scaled by PressedScale about the pivot: the button writes its element's
// DrawScale (drawing and touches only; Element::Scale is left to animators).
class Button : public Component, public IPointerHandler {
public:
    bool Interactable = true;
    Action<> OnClick;
    // A Back button (a popup's close, a screen's way back): Back (Escape, a phone's or a browser's back)
    // presses the topmost one a finger could reach (InputSystem::PressBack).
    bool AnswersBack = false;

    Graphic* TargetGraphic = nullptr;  // found on Awake when not set
    Color NormalTint{1, 1, 1, 1};
    Color PressedTint{0.85f, 0.85f, 0.85f, 1};
    Color DisabledTint{1, 1, 1, 1};
    static constexpr Color DimmedTint{1, 1, 1, 100.0f / 255.0f};  // the game's dimmed look, for DisabledTint
    float PressedScale = 0.94f;

    bool IsPressed() const { return pressCount > 0; }
    // The extra drawing scale of the subtree now (1 when not pressed).
    float DrawScale() const { return IsPressed() && Interactable ? PressedScale : 1.0f; }
    // Clicks it now, as a touch would (the driver, the computer opponent): only when interactable and active.
    void Click();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    // Itself, while it can be used.
    void AddFocusTargets(std::vector<Element*>& out) const override;
    std::string DumpState() const override;

private:
    // Shows the button's state: the tint of its TargetGraphic and its element's DrawScale.
    void ShowState();
    int pressCount = 0;
    bool clickEligible = false;
};

} // namespace zb
