#include "game/UI/Screens/UIController.h"

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/NotificationController.h"
#include "game/SettingsContoller.h"
#include "game/UI/Screens/GameScreenController.h"
#include "game/UI/Screens/MainScreenController.h"
#include "game/UI/Screens/ProgressScreenController.h"

void UIController::Start() {
    if (version) {
        version->SetText("ZBD: " + zb::Platform::Get().VersionLabel());
    }
    mainScreenController = GetElement()->GetComponentInChildren<MainScreenController>(true);
    progressScreenController = GetElement()->GetComponentInChildren<ProgressScreenController>(true);
    gameScreenController = GetElement()->GetComponentInChildren<GameScreenController>(true);
    if (mainScreenController) {
        mainScreenController->Init();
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
        progressScreenController->SetActive(false);
    }
    if (gameScreenController) {
        gameScreenController->SetActive(false);
    }
    if (NotificationController) {
        NotificationController->OnDebugInfo = [](std::string) {};
    }
    if (SettingsContoller::GetInitialLanguageSetupState() || !mainScreenController) {
        InitNotifications();
    } else {
        mainScreenController->OnPopupLanguageSettingsClose = [this] { InitNotifications(); };
        mainScreenController->ShowLanguageSettingsPopup();
    }
}

void UIController::InitNotifications() {
    if (NotificationController) {
        NotificationController->Init();
    }
}
