/*
 * Steers the progress screen by reacting to button presses, closing popups and camera moves. Init
 * hooks up the handlers, so it has to run before a camera move or a popup can bring the screen
 * back. Leaving usually means starting a camera animation, and the return comes later through
 * OnArrivedFromMain or OnBackFromGame. UpdateProgress is the shared refresh; it works from the
 * current deck and from GameController->RequestLevelCompleted, so OnBackFromGame refreshes first
 * and clears that flag afterwards. A Continue press during the greeting waits in
 * isContinueClickRequest until the greeting ends.
 */
#include "game/UI/Screens/ProgressScreenController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/Games/GamesDispatcher.h"
#include "game/LanguageController.h"
#include "game/Popups/BasePopup.h"
#include "game/SettingsContoller.h"
#include "game/UI/LevelCup.h"
#include "game/UI/LevelPoint.h"
#include "game/UI/Screens/ProgressPanel.h"

namespace {

MainCamera* Rig() { return CameraController::MainCamera; }

// Does nothing when there is no camera, so callers need no check of their own.
void StartCamera(MainCamera::AnimationType type) {
    if (MainCamera* rig = Rig()) {
        rig->StartAnimation(type);
    }
}

// A missing clip counts as 0 seconds, so the deck-finish sequence carries on without the
// recording.
float LengthOf(const std::shared_ptr<zb::AudioClip>& clip) { return clip ? clip->Length() : 0.0f; }

} // namespace

void ProgressScreenController::Awake() {
    // The deck chooser may come as ShowDecks/ShowDecksWin instead of PopupDecks.
    CheckWiring("ProgressScreenController", {{"ProgressPanel", ProgressPanel}, {"Encyclopedia", Encyclopedia},
                                             {"PopupRate", PopupRate}, {"PopupMinigames", PopupMinigames},
                                             {"GameController", GameController}, {"ButtonsPanel", ButtonsPanel},
                                             {"TextStart", TextStart}});
}

void ProgressScreenController::Init() {
    BaseScreenController::Init();
    UpdateProgress();
    if (MainCamera* rig = Rig()) {
        rig->FromMainToProgress.Add(this, &ProgressScreenController::OnArrivedFromMain);
        rig->FromMainToProgressAppear = [this] {
            // Nobody waves while the path comes into view; the first wave counts from the arrival.
            ProgressPanel->GetElement()->SetActive(true);
            ProgressPanel->RestartHelloCountdown();
            UpdateProgress();
        };
        rig->FromProgressToGame = [this] {
            ProgressPanel->GetElement()->SetActive(false);
        };
        rig->FromGameToProgress = [this] { OnBackFromGame(); };
    }
    Encyclopedia->OnClose = [this] {
        GetElement()->SetActive(true);
        StartAnimation(Showed);
        ButtonsPanel->SetActive(true);
        UpdateProgress();
    };
    if (PopupDecks) {
        PopupDecks->OnClose = [this] { ShowProgressScreen(); };
    }
    // Besides what the encyclopedia's handler restores, this one switches the path panel on again,
    // which undoes FromProgressToGame or OnHomeClicked if either has run.
    PopupMinigames->OnClose = [this] {
        GetElement()->SetActive(true);
        StartAnimation(Showed);
        ButtonsPanel->SetActive(true);
        ProgressPanel->GetElement()->SetActive(true);
        UpdateProgress();
    };
    // Picks up a Continue press that OnContinueClicked put off; with none pending, the end of the
    // greeting starts nothing.
    ProgressPanel->OnHiAnimationEnd = [this] {
        if (isContinueClickRequest) {
            ProcessContinueClickRequest();
        }
    };
}

// Hiding refreshes the path too, so even SetActive(false) can correct and save the deck's
// completion flag. The buttons are switched on explicitly because the first-start and deck-finish
// paths leave them off.
void ProgressScreenController::SetActive(bool active) {
    GetElement()->SetActive(active);
    TextStart->SetText(LanguageController::PlayTitle());
    StartAnimation(active ? ShowPanels : HidePanels);
    if (active) {
        ButtonsPanel->SetActive(true);
    }
    UpdateProgress();
}

// Keeps the completion flag in step with the level: level 13 with the flag unset sets it, level 12
// with the flag set clears it. Only a mismatch is saved, so repeated refreshes of an unchanged
// deck do not save again.
void ProgressScreenController::UpdateProgress() {
    DeckItem& deck = Decks::GetCurrentDeck();
    if (deck.Level() > 12 && !deck.IsCompleted()) {
        deck.SetIsCompleted(true);
        GameManager::SaveGameProgress();
    } else if (deck.Level() <= 12 && deck.IsCompleted()) {
        deck.SetIsCompleted(false);
        GameManager::SaveGameProgress();
    }
    if (ProgressPanel->Title) {
        ProgressPanel->Title->SetText(Decks::GetDeckNameByType(static_cast<int>(deck.Type())).Name);
    }
    // The path is told whether a level has just been won, so a caller that clears
    // RequestLevelCompleted must do it after this call.
    ProgressPanel->UpdateProgressPath(GameController->RequestLevelCompleted);
}

void ProgressScreenController::OnContinueClicked() {
    StartAnimation(HidePanels);
    // Leaving now would cut the greeting short, so the press is only remembered and
    // OnHiAnimationEnd carries it out.
    if (ProgressPanel->IsHiAnimation) {
        isContinueClickRequest = true;
    } else {
        ProcessContinueClickRequest();
    }
}

void ProgressScreenController::ProcessContinueClickRequest() {
    isContinueClickRequest = false;
    const DeckItem& deck = Decks::GetCurrentDeck();
    // The finished deck is tested first: level 13 gives 13 % 4 = 1 and would otherwise start
    // another pairs level. When as many decks are completed as exist, there is none left to choose
    // and the minigames open instead.
    if (deck.IsCompleted() || deck.Level() > 12) {
        if (Decks::GetCompletedDecks().size() == GameManager::Progress().Decks().size()) {
            OnMinigamesClicked();
        } else {
            OnDecksClicked();
        }
    } else if (deck.Level() % 4 != 0) {
        GameController->IsMiniamesMode = false;
        StartCamera(MainCamera::ProgressToGame);
    } else {
        StartCompetition();
    }
}

// Starts the camera at once but the competition only when the path panel reports that it is
// hidden. The handler is assigned before Hide, so it is in place however soon the panel calls it.
void ProgressScreenController::StartCompetition() {
    for (LevelPoint* point : ProgressPanel->LevelPoints) {
        point->SetState(4, false);
    }
    StartCamera(MainCamera::ProgressToCompetition);
    ProgressPanel->OnHide = [this] {
        GameController->IsMiniamesMode = false;
        GameController->MoveTo({510.0f, 0.0f});
        // Levels 4, 8 and 12 give indexes 0, 1 and 2 into CharacterPoints. Level 0 would give -1,
        // which wraps to a huge size_t, fails the size check below and leaves KID as the opponent,
        // as does a list that is too short.
        const size_t index = static_cast<size_t>(Decks::GetCurrentDeck().Level() / 4 - 1);
        CharacterCard::CharacterType opponent = CharacterCard::KID;
        if (index < ProgressPanel->CharacterPoints.size()) {
            opponent = ProgressPanel->CharacterPoints[index]->Type;
        }
        GameController->StartCompetitionGame(CharacterCard::BEE, opponent, false);
    };
    ProgressPanel->Hide();
}

void ProgressScreenController::OnHomeClicked() {
    StartAnimation(Hided);
    ProgressPanel->GetElement()->SetActive(false);
    StartCamera(MainCamera::ProgressToMain);
}

void ProgressScreenController::OnMinigamesClicked() {
    GetElement()->SetActive(false);
    PopupMinigames->Show();
}

void ProgressScreenController::OnEncyclopediaClicked() {
    GetElement()->SetActive(false);
    Encyclopedia->Show();
}

void ProgressScreenController::OnDecksClicked() {
    GetElement()->SetActive(false);
    OpenDeckChooser(false);
}

void ProgressScreenController::OpenDeckChooser(bool win) {
    const int type = static_cast<int>(Decks::GetCurrentDeck().Type());
    const zb::Action<int>& opening = win ? ShowDecksWin : ShowDecks;
    if (opening.IsSet()) {
        opening.Invoke(type);
    } else if (PopupDecks) {
        PopupDecks->Show();
    }
}

void ProgressScreenController::ShowRatePopup() {
    if (SettingsContoller::GetRatedState()) {
        return;
    }
    PopupRate->Show();
    GetElement()->SetActive(false);
    PopupRate->OnClose = [this] {
        GetElement()->SetActive(true);
        StartAnimation(Showed);
        ButtonsPanel->SetActive(true);
        UpdateProgress();
    };
}

// Runs when PopupDecks closes, where the current deck may have changed. As in OnChildChanged,
// SetProgressPath therefore comes before the refresh; the other popups' handlers leave it out.
void ProgressScreenController::ShowProgressScreen() {
    GetElement()->SetActive(true);
    ProgressPanel->GetElement()->SetActive(true);
    StartAnimation(Showed);
    ButtonsPanel->SetActive(true);
    ProgressPanel->SetProgressPath();
    UpdateProgress();
}

void ProgressScreenController::OnChildChanged() {
    ProgressPanel->SetProgressPath();
    UpdateProgress();
}

void ProgressScreenController::OnArrivedFromMain() {
    ProgressPanel->RestartHelloCountdown();
    const DeckItem& deck = Decks::GetCurrentDeck();
    // The test looks at the deck's state and not at a stored "seen" mark, so the automatic start
    // repeats on each arrival while this deck is current and still at level 1.
    if (deck.Type() == DeckTypes::ForestAnimals && deck.Level() == 1) {
        GetElement()->SetActive(true);
        TextStart->SetText(LanguageController::PlayTitle());
        UpdateProgress();
        // With the buttons off, Continue cannot be pressed during the two seconds before
        // FirstStart moves the camera itself.
        ButtonsPanel->SetActive(false);
        StartSequence("FirstStart", FirstStart());
    } else {
        SetActive(true);
    }
}

zb::Sequence ProgressScreenController::FirstStart() {
    co_await zb::Wait(2.0);
    StartAnimation(HidePanels);
    GameController->IsMiniamesMode = false;
    StartCamera(MainCamera::ProgressToGame);
}

void ProgressScreenController::OnBackFromGame() {
    ProgressPanel->GetElement()->SetActive(true);
    const DeckItem& deck = Decks::GetCurrentDeck();
    // This must be read before any refresh: UpdateProgress marks a level 13 deck completed, after
    // which the test would fail and the cup sequence would be skipped.
    if (deck.Level() == 13 && !deck.IsCompleted()) {
        GetElement()->SetActive(true);
        ButtonsPanel->SetActive(false);
        UpdateProgress();
        GameController->RequestLevelCompleted = false;
        StartSequence("StartDeckFinishFlow", StartDeckFinishFlow());
        return;
    }
    // Refreshes the path while RequestLevelCompleted is still set; the flag is cleared below so
    // that later refreshes do not treat the same win as new.
    SetActive(true);
    if (!GameController->RequestLevelCompleted) {
        return;
    }
    GameController->RequestLevelCompleted = false;
    const int level = Decks::GetCurrentDeck().Level();
    // The level has already moved on: winning the competition at level 4 leaves 5, and 5 % 4 = 1,
    // so no greeting follows a competition. Winning level 2 leaves 3, and the path greets the
    // child.
    if (level % 4 != 1) {
        ProgressPanel->ShowHelloAnimation();
        AudioController::PlayCharacter(AudioController::LoadVoice("LevelSuccess_" + std::to_string(zb::Random::Range(1, 4))));
    }
    // Level 5 means the deck's first competition was just won. The rating is offered only when the
    // number of such decks is even: with 2 it may open, with 3 it does not.
    if (level == 5 && Decks::GetDecksWithFirstCompetitionCompleted().size() % 2 == 0) {
        ShowRatePopup();
    }
}

zb::Sequence ProgressScreenController::StartDeckFinishFlow() {
    DeckItem& deck = Decks::GetCurrentDeck();
    // UpdateProgress has normally set this already; it has to be true before the completed decks
    // are counted below, so that the count includes this deck.
    deck.SetIsCompleted(true);
    GameManager::SaveGameProgress();
    if (ProgressPanel->LevelCup) {
        ProgressPanel->LevelCup->StartWinAnimation();
    }
    auto cupWin = AudioController::CupWin();
    AudioController::PlayCharacter(cupWin);
    // Each wait lasts as long as its clip, so the second recording does not start over the first.
    co_await zb::Wait(LengthOf(cupWin));
    auto cupOf = zb::Resources::LoadAudioClip(Decks::CupOfClipPath(static_cast<int>(deck.Type())));
    AudioController::PlayCharacter(cupOf);
    co_await zb::Wait(LengthOf(cupOf) + 0.5);
    const size_t completed = Decks::GetCompletedDecks().size();
    const size_t all = GameManager::Progress().Decks().size();
    // The count includes the deck just finished: the sixth still gets the win opening, while the
    // seventh gets the plain one with a spoken prompt, unless it is the last. With no deck left to
    // choose, the camera moves to the game instead.
    if (completed <= 6) {
        GetElement()->SetActive(false);
        OpenDeckChooser(true);
    } else if (completed < all) {
        GetElement()->SetActive(false);
        AudioController::PlayCharacter(AudioController::ChooseNewDeck());
        OpenDeckChooser(false);
    } else {
        StartAnimation(Hided);
        StartCamera(MainCamera::ProgressToGame);
    }
}
