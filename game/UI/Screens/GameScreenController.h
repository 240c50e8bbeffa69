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

    void Init() override;
    void SetActive(bool active) override;
    void OnShowEnd() override;

    // Bound to the buttons.
    void OnQuestionClicked();
    void OnBackClicked();

    // The minigames menu raises this when its parental gate closes (its OnLockerClose).
    void OnMinigamesLockerClose();

    // Button looks: shown and normal, shown and dimmed, hidden.
    static void ShowNormal(zb::Button* button);
    static void ShowDimmed(zb::Button* button);
    static void HideButton(zb::Button* button);

private:
    void StopCharacterMode();
    static bool IsFirstLevelOfFirstDeck();
    static bool AllDecksCompleted();
};
