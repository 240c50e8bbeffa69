#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace zb {
class Animator;
class Button;
}

// The common frame of the three screens: a screen animation with four states (driven by "AnimationState")
// and the switching of the screen's buttons, which work only between the end of the show animation and the
// next animation request.
class BaseScreenController : public zb::Component {
public:
    enum AnimationType { ShowPanels = 0, HidePanels = 1, Showed = 2, Hided = 3 };

    // Finds the screen's animator and every button below it (inactive ones too), and disables the buttons.
    virtual void Init();
    // Called by the show animation at its end: the buttons work from now on.
    virtual void OnShowEnd();
    // Called by the hide animation at its end: the screen goes inactive.
    virtual void OnHideEnd();
    virtual void SetActive(bool active) = 0;

    void StartAnimation(AnimationType animationType);
    void SetButtonsInteractable(bool interactable);

    zb::Animator* GetAnimator() const { return animator; }
    const std::vector<zb::Button*>& Buttons() const { return buttons; }

protected:
    zb::Animator* animator = nullptr;
    std::vector<zb::Button*> buttons;
};
