/*
 * Starts the screens in a fixed order: all are initialised before any is shown or hidden, then
 * notifications and the what's-new popup are settled. The pointers set through SetScreens are
 * optional and checked before use, so a scene lacking one still starts. On a first start,
 * notifications wait for a handler that the title screen calls when its language popup closes.
 */
#include "game/UI/Screens/UIController.h"

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/NotificationController.h"
#include "game/Popups/PopupWhatsNew.h"
#include "game/SettingsContoller.h"
#include "game/UI/Screens/GameScreenController.h"
#include "game/UI/Screens/MainScreenController.h"
#include "game/UI/Screens/ProgressScreenController.h"

void UIController::Start() {
    zb::Prefs::Change([this] { StartScreens(); });
}

bool UIController::OpensOnLanguageChoice() { return !SettingsContoller::GetInitialLanguageSetupState(); }

void UIController::StartScreens() {
    if (version) {
        version->SetText("ZBD: " + zb::Platform::Get().VersionLabel());
    }
    if (mainScreenController) {
        mainScreenController->Init();
        // The progress screen is looked up when the child changes, not when the handler is stored.
        mainScreenController->OnChildChanged = [this] {
            if (progressScreenController) {
                progressScreenController->OnChildChanged();
            }
        };
    }
    if (progressScreenController) {
        progressScreenController->Init();
    }
    if (gameScreenController) {
        gameScreenController->Init();
    }
    if (mainScreenController) {
        mainScreenController->SetActive(true);
    }
    if (progressScreenController) {
        // More than hiding: this also refreshes the path, and can save a corrected completion
        // flag.
        progressScreenController->SetActive(false);
    }
    if (gameScreenController) {
        gameScreenController->SetActive(false);
    }
    if (NotificationController) {
        NotificationController->OnDebugInfo = [](std::string) {};
    }
    // Without a title screen no language popup could open or close, so this counts as an ordinary
    // start and notifications begin at once.
    const bool firstStart = OpensOnLanguageChoice() && mainScreenController;
    if (!firstStart) {
        InitNotifications();
    } else {
        mainScreenController->OnPopupLanguageSettingsClose = [this] { InitNotifications(); };
        mainScreenController->ShowLanguageSettingsPopup();
    }
    OfferWhatsNew(firstStart);
}

void UIController::OfferWhatsNew(bool firstStart) {
    const std::string current = zb::Platform::Get().VersionLabel();
    const std::string known = SettingsContoller::GetWhatsNewVersion();
    if (known == current) {
        return;
    }
    // Stored before the early return, so a first start also records its version and the next start
    // finds them equal. With "A" stored and "B" running, "B" is recorded and announced, and the
    // following start stays silent. A missing popup does not postpone the notice.
    SettingsContoller::SetWhatsNewVersion(current);
    // A store that never recorded a version belongs to a first start (or to a game older than this notice):
    // there is nothing to compare with. Another recorded version is an update, announced once, but not over
    // the language popup of a first start.
    if (firstStart || known.empty() || !PopupWhatsNew) {
        return;
    }
    SettingsContoller::SetWhatsNewState(true);
    PopupWhatsNew->Show();
}

void UIController::InitNotifications() {
    if (NotificationController) {
        NotificationController->Init();
    }
}
