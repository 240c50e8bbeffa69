/*
 * Runs the title screen and the choice of the child who plays. Start hides the panels and sends
 * the camera to the progress screen; the camera's callbacks switch the title picture off on
 * arrival and the whole screen on again on return. Popups take the bars' place until their OnClose
 * handler restores them. Choosing another child, here or in the settings, goes through LoadChild,
 * which reloads the record before telling the listeners.
 */
#include "game/UI/Screens/MainScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"
#include "game/Popups/BasePopup.h"
#include "game/Popups/SettingsPopup.h"
#include "game/Profiles.h"
#include "game/SettingsContoller.h"

void MainScreenController::Awake() {
    // The language popup is optional: without it the device's language is the game's.
    CheckWiring("MainScreenController", {{"MainScreen", MainScreen}, {"TopPanel", TopPanel},
                                         {"BottomPanel", BottomPanel}, {"PopupRate", PopupRate},
                                         {"PopupShare", PopupShare}, {"PopupSettings", PopupSettings},
                                         {"PopupInfo", PopupInfo}, {"TextStart", TextStart}});
    // A logo and a title are required for each language, because UpdateLanguage uses both arrays
    // without null checks.
    for (size_t i = 0; i < Titles.size(); ++i) {
        CheckWiring("MainScreenController", {{"Logos", Logos[i]}, {"Titles", Titles[i]}});
    }
    // The children's pictures are right from the first frame (the screen is initialised later, at Start).
    UpdateChildren();
}

void MainScreenController::Init() {
    BaseScreenController::Init();
    // Neighbouring cards get opposite states (0, 1, 0, 1), so they do not move in step.
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetInteger("AnimationState", i % 2 == 0 ? 0 : 1);
    }
    // The base Init has just disabled the buttons and no show animation is requested here, so
    // OnShowEnd cannot be relied on to enable them.
    SetButtonsInteractable(true);
    UpdateChildren();
    if (MainCamera* rig = CameraController::MainCamera) {
        rig->FromProgressToMain.Add(this, &MainScreenController::OnCameraBackFromProgress);
        rig->FromMainToProgress.Add(this, &MainScreenController::OnCameraArrivedAtProgress);
    }
}

void MainScreenController::OnCameraBackFromProgress() { SetActive(true); }

// The title picture stays on during the camera's move and goes off only at its end, so it does not
// vanish in view.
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
    // This disables the buttons, so Start cannot be tapped again while the camera moves.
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
        auto* settings = dynamic_cast<SettingsPopup*>(PopupSettings);
        // The record is reloaded before UpdateLanguage below, so the title follows the child now
        // playing. A popup of another type simply skips the reload.
        if (settings != nullptr && settings->ChildrenChanged) {
            LoadChild();
        }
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
        // The event is raised inside the call here, but only on closing when there is a popup.
        // Listeners must therefore be bound before ShowLanguageSettingsPopup is called.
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
    // The language's number is the index into both arrays, so one logo and its title show
    // together; a number outside them would leave all of them off.
    for (size_t i = 0; i < Titles.size(); ++i) {
        Logos[i]->SetActive(i == current);
        Titles[i]->SetActive(i == current);
    }
}

void MainScreenController::OnChildClicked(int place) {
    const std::vector<int> children = Profiles::Children();
    // A place outside the row is ignored, and so is the child already playing, whose record needs
    // no reload. The negative test must come before the cast to size_t.
    if (place < 0 || place >= static_cast<int>(children.size()) || children[static_cast<size_t>(place)] == Profiles::Current()) {
        return;
    }
    Profiles::Choose(children[static_cast<size_t>(place)]);
    LoadChild();
    UpdateLanguage();
}

// The order matters: listeners of OnChildChanged read the record, so it must be loaded before the
// event is raised.
void MainScreenController::LoadChild() {
    GameManager::LoadProgress();
    UpdateChildren();
    OnChildChanged.Invoke();
}

void MainScreenController::UpdateChildren() {
    const std::vector<int> children = Profiles::Children();
    // With one child or none there is nothing to choose, so the decorative cards stay.
    const bool several = children.size() > 1;
    if (Children != nullptr) {
        Children->SetActive(several);
    }
    if (Cards != nullptr) {
        Cards->SetActive(!several);
    }
    const int playing = Profiles::Current();
    // Four children stand closer together: at 330 apart their x is -495, -165, 165 and 495, while
    // three stand at -400, 0 and 400.
    const float spacing = children.size() > 3 ? 330.0f : 400.0f;
    // The row is limited by the buttons wired in the scene; children beyond them get no picture.
    for (size_t i = 0; i < ChildButtons.size(); ++i) {
        zb::Element* button = ChildButtons[i];
        const bool shown = i < children.size();
        button->SetActive(shown);
        if (!shown) {
            continue;
        }
        // The row is centred whatever the number of children.
        button->Position.x = (static_cast<float>(i) - static_cast<float>(children.size() - 1) / 2.0f) * spacing;
        const bool chosen = children[i] == playing;
        if (auto* picture = button->Find("Picture"); picture != nullptr) {
            if (auto* image = picture->GetComponent<zb::Image>(); image != nullptr) {
                image->SetSprite(Profiles::PicturePath(Profiles::Picture(children[i])));
            }
        }
        // Both marks are optional, and they are switched off as well as on, so the previously
        // chosen child loses them.
        for (const char* part : {"Glow", "Mark"}) {
            if (zb::Element* element = button->Find(part); element != nullptr) {
                element->SetActive(chosen);
            }
        }
        button->Scale = chosen ? zb::Vector2{1.12f, 1.12f} : zb::Vector2{1.0f, 1.0f};
    }
}
