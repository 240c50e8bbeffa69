#pragma once
#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace zb {
class Element;
}

// Base of every popup: showing it hides the part of the screen it covers (Scene), hiding it brings that back,
// and the opener hears about both.
class BasePopup : public zb::Component {
public:
    zb::Element* Scene = nullptr;  // what the popup covers; set by the scene, may be null
    zb::Action<> OnClose;          // after the popup has been hidden
    zb::Action<> OnShow;           // after the popup has been shown

    // Makes the popup active and Scene inactive, then raises OnShow.
    virtual void Show();
    // Makes Scene active and the popup inactive, then raises OnClose.
    virtual void Hide();

    bool IsShown() const;
    std::string DumpState() const override;
};
