#include "game/UI/Screens/MainScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Text.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/LanguageController.h"
#include "game/Popups/BasePopup.h"
#include "game/SettingsContoller.h"

void MainScreenController::Awake() {
    // The language popup is optional: without it the device's language is the game's.
    CheckWiring("MainScreenController", {{"MainScreen", MainScreen}, {"TopPanel", TopPanel},
                                         {"BottomPanel", BottomPanel}, {"PopupRate", PopupRate},
                                         {"PopupShare", PopupShare}, {"PopupSettings", PopupSettings},
                                         {"PopupInfo", PopupInfo}, {"TextStart", TextStart}});
    for (size_t i = 0; i < Titles.size(); ++i) {
        CheckWiring("MainScreenController", {{"Logos", Logos[i]}, {"Titles", Titles[i]}});
    }
}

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
    MainScreen->SetActive(false);
}

void MainScreenController::SetActive(bool active) {
    UpdateLanguage();
    GetElement()->SetActive(active);
    MainScreen->SetActive(active);
    StartAnimation(active ? ShowPanels : HidePanels);
}

void MainScreenController::OnStartClicked() {
    StartAnimation(HidePanels);
    if (MainCamera* rig = CameraController::MainCamera) {
        rig->StartAnimation(MainCamera::MainToProgress);
    }
}

void MainScreenController::SetBarsActive(bool active) {
    TopPanel->SetActive(active);
    BottomPanel->SetActive(active);
}

void MainScreenController::OnRateClicked() {
    PopupRate->Show();
    SetBarsActive(false);
    PopupRate->OnClose = [this] {
        MainScreen->SetActive(true);
        SetBarsActive(true);
    };
}

void MainScreenController::OnShareClicked() {
    PopupShare->Show();
    SetBarsActive(false);
    PopupShare->OnClose = [this] { SetBarsActive(true); };
}

void MainScreenController::OnSettingsClicked() {
    PopupSettings->Show();
    SetBarsActive(false);
    PopupSettings->OnClose = [this] {
        UpdateLanguage();
        SetBarsActive(true);
    };
}

void MainScreenController::OnInfoClicked() {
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
        MainScreen->SetActive(true);
        SetBarsActive(true);
        SettingsContoller::SetInitialLanguageSetupState(true);
        OnPopupLanguageSettingsClose.Invoke();
    };
}

void MainScreenController::UpdateLanguage() {
    TextStart->SetText(LanguageController::StartTitle());
    const size_t current = static_cast<size_t>(LanguageController::AppLanguage());
    for (size_t i = 0; i < Titles.size(); ++i) {
        Logos[i]->SetActive(i == current);
        Titles[i]->SetActive(i == current);
    }
}
