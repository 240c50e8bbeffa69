#include "game/UI/Screens/GameScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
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

void SetLook(zb::Button* button, bool visible, bool enabled) {
    if (!button) {
        return;
    }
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

void GameScreenController::HideButton(zb::Button* button) {
    if (button) {
        button->Interactable = false;
        button->GetElement()->SetActive(false);
    }
}

bool GameScreenController::IsFirstLevelOfFirstDeck() {
    const DeckItem& deck = Decks::GetCurrentDeck();
    return deck.Type() == DeckTypes::ForestAnimals && deck.Level() == 1;
}

bool GameScreenController::AllDecksCompleted() {
    return Decks::GetCompletedDecks().size() == GameManager::Progress().Decks().size();
}

void GameScreenController::Init() {
    BaseScreenController::Init();
    if (MainCamera* rig = Rig()) {
        rig->FromProgressToGameStart = [this] {
            if (GameScreen) {
                GameScreen->SetActive(true);
            }
            HideButton(BtnQuestion);
            if (IsFirstLevelOfFirstDeck()) {
                HideButton(BtnBack);
            } else {
                ShowNormal(BtnBack);
            }
            if (Bee && Bee->CurrentDeckCard) {
                Bee->CurrentDeckCard->SetCurrentDeckBackImage();
            }
            if (CurrentDeckName) {
                CurrentDeckName->SetText(Decks::GetDeckNameByType(static_cast<int>(Decks::GetCurrentDeck().Type())).Name);
            }
        };
        rig->FromProgressToGameCharacterAppear = [this] {
            if (Bee) {
                Bee->StartAnimation(Bee::MEET);
            }
        };
        rig->FromProgressToGameEnd = [this] {
            if (SharedBranch) {
                SharedBranch->SetActive(true);
            }
            if (!AllDecksCompleted()) {
                SetActive(true);
            }
        };
        rig->FromGameToLevel = [this] {
            if (GameScreen) {
                GameScreen->SetActive(false);
            }
            if (SharedBranch) {
                SharedBranch->SetActive(false);
            }
            if (Floor) {
                Floor->SetActive(false);
            }
            if (GameController) {
                GameController->MoveTo({1020.0f, 0.0f});
                GameController->StartPairsGame(Decks::GetCurrentDeck().CurrentCardId() - 1);
            }
        };
    }
    if (Bee) {
        Bee->OnGoPlay = [this] {
            if (MainCamera* rig = Rig()) {
                rig->StartAnimation(MainCamera::StartLevel);
            }
            if (CurrentDeckBox) {
                CurrentDeckBox->SetInteger("AnimState", 2);
            }
        };
        Bee->OnEnd = [this] { StopCharacterMode(); };
    }
    if (GameController) {
        GameController->OnGameStart = [this] {
            SetActive(true);
            if (!(IsFirstLevelOfFirstDeck() && !GameController->IsMiniamesMode)) {
                ShowNormal(BtnBack);
            }
            ShowNormal(BtnQuestion);
        };
        GameController->OnQuestionStart = [this] { ShowDimmed(BtnQuestion); };
        GameController->OnQuestionEnd = [this] { ShowNormal(BtnQuestion); };
        GameController->OnGameResult = [this](bool success) {
            if (GameController->IsMiniamesMode) {
                return;
            }
            if (success) {
                GameController->RequestLevelCompleted = true;
                GameManager::OnLevelComplete();
            }
            if (BtnBack && BtnBack->GetElement()->IsActiveSelf()) {
                ShowDimmed(BtnBack);
            } else if (BtnBack) {
                BtnBack->Interactable = false;
            }
        };
        GameController->OnGameFinished = [this] {
            if (!GameController->IsMiniamesMode) {
                if (!IsFirstLevelOfFirstDeck()) {
                    ShowNormal(BtnBack);
                }
                StopCharacterMode();
                return;
            }
            ShowNormal(BtnBack);
            HideButton(BtnQuestion);
            if (PopupMinigames) {
                PopupMinigames->Show();
            }
        };
    }
    if (PopupMinigames) {
        PopupMinigames->OnShow = [this] {
            SetActive(true);
            HideButton(BtnQuestion);
        };
    }
    if (MinigamesLocker) {
        MinigamesLocker->OnShow = [this] { HideButton(BtnBack); };
    }
    if (PopupCompetition) {
        PopupCompetition->OnShow = [this] {
            HideButton(BtnBack);
            HideButton(BtnQuestion);
        };
        PopupCompetition->OnClose = [this] {
            ShowNormal(BtnBack);
            if (PopupMinigames) {
                PopupMinigames->Show();
            }
        };
    }
}

void GameScreenController::OnMinigamesLockerClose() { ShowNormal(BtnBack); }

void GameScreenController::SetActive(bool active) {
    GetElement()->SetActive(active);
    StartAnimation(active ? ShowPanels : HidePanels);
}

void GameScreenController::OnShowEnd() {
    if (GameController && GameController->IsMiniamesMode) {
        BaseScreenController::OnShowEnd();
    }
}

void GameScreenController::OnQuestionClicked() {
    if (GameController) {
        GameController->OnQuestionClicked();
    }
}

void GameScreenController::OnBackClicked() {
    if (GameController && GameController->IsMiniamesMode) {
        if (GameController->IsGameRunning()) {
            GameController->StopGames();
            HideButton(BtnQuestion);
            if (PopupMinigames) {
                PopupMinigames->Show();
            }
        } else {
            // The menu closes and the game screen goes with it: its hidden buttons would otherwise still take
            // the touches meant for the progress screen below. A menu already closed is not closed again.
            StartAnimation(Hided);
            GetElement()->SetActive(false);
            if (PopupMinigames && PopupMinigames->IsShown()) {
                PopupMinigames->Hide();
            }
        }
    } else {
        StopCharacterMode();
    }
    if (AudioController::CharacterAudioSource) {
        AudioController::CharacterAudioSource->Stop();
    }
}

void GameScreenController::StopCharacterMode() {
    StartAnimation(Hided);
    if (GameScreen) {
        GameScreen->SetActive(false);
    }
    GetElement()->SetActive(false);
    if (SharedBranch) {
        SharedBranch->SetActive(false);
    }
    if (Floor) {
        Floor->SetActive(true);
    }
    if (GameController) {
        GameController->StopGames();
    }
    if (MainCamera* rig = Rig()) {
        rig->StartAnimation(MainCamera::GameToProgress);
    }
}
