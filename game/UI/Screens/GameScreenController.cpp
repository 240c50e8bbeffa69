/*
 * Runs the stage shared by level play and minigames. Init ties it to the camera, the bee, the
 * dispatcher and the menus, and their callbacks then drive it. In level play the camera opens the
 * stage, the bee sends the camera on to the games, and StopCharacterMode leads back to the
 * progress screen. In minigames mode the same game callbacks lead back to the minigames menu. The
 * dispatcher's IsMiniamesMode flag chooses the route.
 */
#include "game/UI/Screens/GameScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/graphics/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/Character/Bee.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/GamesDispatcher.h"
#include "game/Popups/BasePopup.h"
#include "game/Popups/Locker.h"
#include "game/UI/CurrentDeckCard.h"

namespace {

// Dimming is an alpha of 100/255, about 0.39, on the button's own graphic; the colour itself is
// kept. A button without a graphic still changes its visibility and whether it can be pressed.
void SetLook(zb::Button* button, bool visible, bool enabled) {
    button->GetElement()->SetActive(visible);
    button->Interactable = enabled;
    if (zb::Graphic* graphic = button->GetElement()->GetComponent<zb::Graphic>()) {
        zb::Color color = graphic->GetColor();
        color.a = enabled ? 1.0f : 100.0f / 255.0f;
        graphic->SetColor(color);
    }
}

MainCamera* Rig() { return CameraController::MainCamera; }

} // namespace

void GameScreenController::ShowNormal(zb::Button* button) { SetLook(button, true, true); }
void GameScreenController::ShowDimmed(zb::Button* button) { SetLook(button, true, false); }

// The alpha is left as it was, so a button hidden while dimmed comes back at full strength only
// through ShowNormal.
void GameScreenController::HideButton(zb::Button* button) {
    button->Interactable = false;
    button->GetElement()->SetActive(false);
}

bool GameScreenController::IsFirstLevelOfFirstDeck() {
    const DeckItem& deck = Decks::GetCurrentDeck();
    return deck.Type() == DeckTypes::ForestAnimals && deck.Level() == 1;
}

// Only the two counts are compared, so the completed list must draw on the same decks as the
// progress record.
bool GameScreenController::AllDecksCompleted() {
    return Decks::GetCompletedDecks().size() == GameManager::Progress().Decks().size();
}

void GameScreenController::Awake() {
    CheckWiring("GameScreenController", {{"PopupMinigames", PopupMinigames},
                                         {"PopupCompetition", PopupCompetition},
                                         {"MinigamesLocker", MinigamesLocker}, {"GameController", GameController},
                                         {"GameScreen", GameScreen}, {"CurrentDeckBox", CurrentDeckBox},
                                         {"CurrentDeckName", CurrentDeckName}, {"SharedBranch", SharedBranch},
                                         {"Floor", Floor}, {"BtnBack", BtnBack}, {"BtnQuestion", BtnQuestion},
                                         {"Bee", Bee}});
}

void GameScreenController::Init() {
    BaseScreenController::Init();
    // The handlers bound here and below capture this without owning it, so the controller must
    // outlive whatever can still call them. Without a camera rig the screen still works, but
    // nothing opens the stage or starts a level through these moves.
    if (MainCamera* rig = Rig()) {
        rig->FromProgressToGameStart = [this] { OpenStageForLevel(); };
        rig->FromProgressToGameCharacterAppear = [this] { Bee->StartAnimation(Bee::MEET); };
        rig->FromProgressToGameEnd = [this] { OnArrivedAtStage(); };
        rig->FromGameToLevel = [this] { StartLevelGames(); };
    }
    Bee->OnGoPlay = [this] { OnBeeSaysGoPlay(); };
    Bee->OnEnd = [this] { StopCharacterMode(); };
    GameController->OnGameStart = [this] { OnGameStarted(); };
    GameController->OnQuestionStart = [this] { ShowDimmed(BtnQuestion); };
    GameController->OnQuestionEnd = [this] { ShowNormal(BtnQuestion); };
    GameController->OnGameResult = [this](bool success) { OnGameResult(success); };
    GameController->OnGameFinished = [this] { OnGameFinished(); };
    PopupMinigames->OnShow = [this] { OnMinigamesMenuShown(); };
    MinigamesLocker->OnShow = [this] { HideButton(BtnBack); };
    PopupCompetition->OnShow = [this] { OnCompetitionSetUpShown(); };
    PopupCompetition->OnClose = [this] { OnCompetitionSetUpClosed(); };
}

void GameScreenController::OpenStageForLevel() {
    GameScreen->SetActive(true);
    HideButton(BtnQuestion);
    if (IsFirstLevelOfFirstDeck()) {
        HideButton(BtnBack);
    } else {
        ShowNormal(BtnBack);
    }
    if (Bee->CurrentDeckCard) {
        Bee->CurrentDeckCard->SetCurrentDeckBackImage();
    }
    CurrentDeckName->SetText(Decks::GetDeckNameByType(static_cast<int>(Decks::GetCurrentDeck().Type())).Name);
}

void GameScreenController::OnArrivedAtStage() {
    SharedBranch->SetActive(true);
    // Once all decks are completed the buttons' screen is not shown on arrival, though the shared
    // branch still is.
    if (!AllDecksCompleted()) {
        SetActive(true);
    }
}

void GameScreenController::StartLevelGames() {
    GameScreen->SetActive(false);
    SharedBranch->SetActive(false);
    Floor->SetActive(false);
    GameController->MoveTo({1020.0f, 0.0f});
    // Layouts count from zero and cards from one: card 1 starts layout 0, card 5 layout 4.
    GameController->StartPairsGame(Decks::GetCurrentDeck().CurrentCardId() - 1);
}

void GameScreenController::OnBeeSaysGoPlay() {
    if (MainCamera* rig = Rig()) {
        rig->StartAnimation(MainCamera::StartLevel);
    }
    CurrentDeckBox->SetInteger("AnimState", 2);
}

void GameScreenController::OnGameStarted() {
    SetActive(true);
    // The deck's level matters only in level play. A minigame shows Back even while the child's
    // current deck is still the first one at level 1.
    if (!(IsFirstLevelOfFirstDeck() && !GameController->IsMiniamesMode)) {
        ShowNormal(BtnBack);
    }
    ShowNormal(BtnQuestion);
}

void GameScreenController::OnGameResult(bool success) {
    // Minigame results change neither the progress record nor the buttons.
    if (GameController->IsMiniamesMode) {
        return;
    }
    if (success) {
        GameController->RequestLevelCompleted = true;
        GameManager::OnLevelComplete();
    }
    // Back is blocked from the result until OnGameFinished. ShowDimmed would switch a hidden Back
    // on, so when it is hidden only its touch is turned off.
    if (BtnBack->GetElement()->IsActiveSelf()) {
        ShowDimmed(BtnBack);
    } else {
        BtnBack->Interactable = false;
    }
}

void GameScreenController::OnGameFinished() {
    if (!GameController->IsMiniamesMode) {
        // This undoes the dimming from OnGameResult before the screen closes.
        if (!IsFirstLevelOfFirstDeck()) {
            ShowNormal(BtnBack);
        }
        StopCharacterMode();
        return;
    }
    ShowNormal(BtnBack);
    HideButton(BtnQuestion);
    PopupMinigames->Show();
}

void GameScreenController::OnMinigamesMenuShown() {
    SetActive(true);
    HideButton(BtnQuestion);
}

void GameScreenController::OnCompetitionSetUpShown() {
    HideButton(BtnBack);
    HideButton(BtnQuestion);
}

void GameScreenController::OnCompetitionSetUpClosed() {
    ShowNormal(BtnBack);
    PopupMinigames->Show();
}

void GameScreenController::OnMinigamesLockerClose() { ShowNormal(BtnBack); }

void GameScreenController::SetActive(bool active) {
    GetElement()->SetActive(active);
    StartAnimation(active ? ShowPanels : HidePanels);
}

void GameScreenController::OnShowEnd() {
    // The base would enable all the buttons at once, including a Question that is dimmed between
    // questions. Level play therefore skips it and relies on ShowNormal in OpenStageForLevel,
    // OnGameStarted and the question callbacks.
    if (GameController->IsMiniamesMode) {
        BaseScreenController::OnShowEnd();
    }
}

void GameScreenController::OnQuestionClicked() { GameController->OnQuestionClicked(); }

// Back has three outcomes: from a running minigame to the minigames menu, from that menu out of
// the game screen, and from a level to the progress screen through StopCharacterMode.
void GameScreenController::OnBackClicked() {
    if (GameController->IsMiniamesMode) {
        if (GameController->IsGameRunning()) {
            GameController->StopGames();
            HideButton(BtnQuestion);
            PopupMinigames->Show();
        } else {
            // The menu closes and the game screen goes with it: its hidden buttons would otherwise still take
            // the touches meant for the progress screen below. A menu already closed is not closed again.
            StartAnimation(Hided);
            GetElement()->SetActive(false);
            if (PopupMinigames->IsShown()) {
                PopupMinigames->Hide();
            }
        }
    } else {
        StopCharacterMode();
    }
    // This follows all the outcomes above, so a character's line does not go on playing after the
    // child has left.
    if (AudioController::CharacterAudioSource) {
        AudioController::CharacterAudioSource->Stop();
    }
}

// The common way out of a level, used by the bee's OnEnd, a finished level and Back. It reverses
// what OnArrivedAtStage and StartLevelGames switched, so Floor comes back on while the stage and
// the shared branch go off. The animation request also disables the buttons, and the camera is
// sent back last, once the games have been told to stop.
void GameScreenController::StopCharacterMode() {
    StartAnimation(Hided);
    GameScreen->SetActive(false);
    GetElement()->SetActive(false);
    SharedBranch->SetActive(false);
    Floor->SetActive(true);
    GameController->StopGames();
    if (MainCamera* rig = Rig()) {
        rig->StartAnimation(MainCamera::GameToProgress);
    }
}
