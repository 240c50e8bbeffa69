#pragma once
#include "game/UI/Screens/BaseScreenController.h"

namespace zb {
class Text;
class Animator;
class Button;
class Element;
}
class BasePopup;
class Bee;
class GamesDispatcher;
class Locker;

// The stage of every level and every minigame: the bee opens a level here, then the dispatcher's games run
// in front of it. It reports a won level to the progress record and sends the camera back when a level ends.
// Back is hidden through the whole first level of the first deck.
class GameScreenController : public BaseScreenController {
public:
    BasePopup* PopupMinigames = nullptr;    // the minigames menu
    BasePopup* PopupCompetition = nullptr;  // its competition set-up
    Locker* MinigamesLocker = nullptr;      // its parental gate
    GamesDispatcher* GameController = nullptr;  // the game dispatcher
    zb::Element* GameScreen = nullptr;
    zb::Animator* CurrentDeckBox = nullptr;
    zb::Text* CurrentDeckName = nullptr;    // the current deck's name on its box
    zb::Element* SharedBranch = nullptr;
    zb::Element* Floor = nullptr;
    zb::Button* BtnBack = nullptr;
    zb::Button* BtnQuestion = nullptr;
    ::Bee* Bee = nullptr;

    void Awake() override;
    // Binds the handlers below to the camera's moves, the bee, the dispatcher and the minigames menus.
    void Init() override;
    void SetActive(bool active) override;
    void OnShowEnd() override;

    // Bound to the buttons.
    void OnQuestionClicked();
    void OnBackClicked();

    // The minigames menu raises this when its parental gate closes (its OnLockerClose).
    void OnMinigamesLockerClose();

private:
    // The camera's move from the progress screen: the stage opens with the current deck's box (Back hidden
    // through the first level of the first deck), the stage is reached, then the level's games start.
    void OpenStageForLevel();
    void OnArrivedAtStage();
    void StartLevelGames();
    // The bee has named the card: the camera moves to the level and the deck box steps aside.
    void OnBeeSaysGoPlay();
    // The dispatcher's games: the buttons follow them; a won level is reported to the progress record.
    void OnGameStarted();
    void OnGameResult(bool success);
    void OnGameFinished();
    // The minigames menu and its competition set-up hide the buttons they cover.
    void OnMinigamesMenuShown();
    void OnCompetitionSetUpShown();
    void OnCompetitionSetUpClosed();
    void StopCharacterMode();

    // Button looks: shown and normal, shown and dimmed, hidden.
    static void ShowNormal(zb::Button* button);
    static void ShowDimmed(zb::Button* button);
    static void HideButton(zb::Button* button);
    static bool IsFirstLevelOfFirstDeck();
    static bool AllDecksCompleted();
};
