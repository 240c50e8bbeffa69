#pragma once
#include "game/Popups/BasePopup.h"

class Locker;

// A popup whose way out of the game waits behind the parental gate. It shows either its content
// ("Padding/Menu") or the gate, never both.
class PopupLocker : public BasePopup {
public:
    ::Locker* Locker = nullptr;  // found by Init among the popup's descendants

    // Enters the content state: finds the content and the gate, closes the gate, and sends the gate's close
    // button back to the content (a wrong pick keeps the gate up). The subclass sets the gate's OnCorrectAnswer
    // after this.
    void Init();
    // Hides the content and shows the gate (the button that leads out of the game).
    void SwitchToLock();
    // Shows the content and closes the gate.
    void SwitchToMenu();

    bool IsLocked() const;

private:
    zb::Element* menu = nullptr;
};
