/*
 * Switches a popup between its menu and the gate by toggling which is active. Init must run before
 * the switches have anything to act on, since it finds both; a popup lacking one logs an error,
 * and the later methods test for null.
 */
#include "game/Popups/PopupLocker.h"

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "game/Popups/Locker.h"

void PopupLocker::Init() {
    menu = GetElement()->Find("Padding/Menu");
    if (menu != nullptr) {
        menu->SetActive(true);
    } else {
        zb::Log::Error("popup '" + GetElement()->GetPath() + "' has no Padding/Menu");
    }
    Locker = GetElement()->GetComponentInChildren<::Locker>(true);
    if (Locker == nullptr) {
        zb::Log::Error("popup '" + GetElement()->GetPath() + "' has no parental gate");
        return;
    }
    Locker->Close();
    Locker->OnWrongAnswer = nullptr;  // a wrong pick keeps the gate up, paused
    Locker->OnClose = [this] { SwitchToMenu(); };
}

void PopupLocker::SwitchToLock() {
    if (menu != nullptr) {
        menu->SetActive(false);
    }
    if (Locker != nullptr) {
        Locker->Show();
    }
}

void PopupLocker::SwitchToMenu() {
    if (menu != nullptr) {
        menu->SetActive(true);
    }
    if (Locker != nullptr) {
        Locker->Close();
    }
}

// No separate flag is kept: the state is the gate element's own active flag.
bool PopupLocker::IsLocked() const { return Locker != nullptr && Locker->GetElement()->IsActiveSelf(); }
