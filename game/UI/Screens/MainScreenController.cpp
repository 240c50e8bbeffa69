#include "game/UI/Screens/MainScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Text.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/LanguageController.h"
#include "game/Popups/BasePopup.h"
#include "game/SettingsContoller.h"

namespace {

void SetActiveIf(zb::Element* element, bool active) {
    if (element) {
        element->SetActive(active);
    }
}

} // namespace

void MainScreenController::Init() {
    BaseScreenController::Init();
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetInteger("AnimationState", i % 2 == 0 ? 0 : 1);
    }
    SetButtonsInteractable(true);
    if (MainCamera* rig = CameraController::MainCamera) {
        rig->FromProgressToMain.Add(this, &MainScreenController::OnCameraBackFromProgress);
        rig->FromMainToProgress.Add(this, &MainScreenController::OnCameraArrivedAtProgress);
    }
}

void MainScreenController::OnCameraBackFromProgress() { SetActive(true); }

void MainScreenController::OnCameraArrivedAtProgress() {
    UpdateLanguage();
    SetActiveIf(MainScreen, false);
}

void MainScreenController::SetActive(bool active) {
    UpdateLanguage();
    GetElement()->SetActive(active);
    SetActiveIf(MainScreen, active);
    StartAnimation(active ? ShowPanels : HidePanels);
}

void MainScreenController::OnStartClicked() {
    StartAnimation(HidePanels);
    if (MainCamera* rig = CameraController::MainCamera) {
        rig->StartAnimation(MainCamera::MainToProgress);
    }
}

void MainScreenController::SetBarsActive(bool active) {
    SetActiveIf(TopPanel, active);
    SetActiveIf(BottomPanel, active);
}

void MainScreenController::OnRateClicked() {
    if (!PopupRate) {
        return;
    }
    PopupRate->Show();
    SetBarsActive(false);
    PopupRate->OnClose = [this] {
        SetActiveIf(MainScreen, true);
        SetBarsActive(true);
    };
}

void MainScreenController::OnShareClicked() {
    if (!PopupShare) {
        return;
    }
    PopupShare->Show();
    SetBarsActive(false);
    PopupShare->OnClose = [this] { SetBarsActive(true); };
}

void MainScreenController::OnSettingsClicked() {
    if (!PopupSettings) {
        return;
    }
    PopupSettings->Show();
    SetBarsActive(false);
    PopupSettings->OnClose = [this] {
        UpdateLanguage();
        SetBarsActive(true);
    };
}

void MainScreenController::OnInfoClicked() {
    if (!PopupInfo) {
        return;
    }
    PopupInfo->Show();
    SetBarsActive(false);
    PopupInfo->OnClose = [this] { SetBarsActive(true); };
}

void MainScreenController::ShowLanguageSettingsPopup() {
    if (!PopupLanguageSettings) {
        // No language popup in this scene: the choice is the device's, and the start goes on.
        SettingsContoller::SetInitialLanguageSetupState(true);
        OnPopupLanguageSettingsClose.Invoke();
        return;
    }
    PopupLanguageSettings->Show();
    SetBarsActive(false);
    PopupLanguageSettings->OnClose = [this] {
        UpdateLanguage();
        SetActiveIf(MainScreen, true);
        SetBarsActive(true);
        SettingsContoller::SetInitialLanguageSetupState(true);
        OnPopupLanguageSettingsClose.Invoke();
    };
}

void MainScreenController::UpdateLanguage() {
    if (TextStart) {
        TextStart->SetText(LanguageController::StartTitle());
    }
    const AppLanguageType language = LanguageController::AppLanguage();
    SetActiveIf(LogoUk, language == AppLanguageType::Ukrainian);
    SetActiveIf(LogoEn, language != AppLanguageType::Ukrainian);
    SetActiveIf(TitleUk, language == AppLanguageType::Ukrainian);
    SetActiveIf(TitleEn, language == AppLanguageType::English);
    SetActiveIf(TitlePl, language == AppLanguageType::Polish);
}
