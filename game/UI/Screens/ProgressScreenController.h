#pragma once
#include "engine/core/Action.h"
#include "engine/core/Sequence.h"
#include "game/UI/Screens/BaseScreenController.h"

namespace zb {
class Element;
class Text;
}
class BasePopup;
class GamesDispatcher;
class ProgressPanel;

// The hub between the screens and the level sequence of a deck: Continue decides what the current level
// plays (a pairs level on the game screen, a competition at levels 4, 8 and 12, the deck chooser once the deck
// is done), the path greets the child after a won level, the deck-finish sequence awards the cup, and on the
// very first visit the child is taken into the first level without a press.
class ProgressScreenController : public BaseScreenController {
public:
    ::ProgressPanel* ProgressPanel = nullptr;
    BasePopup* Encyclopedia = nullptr;
    BasePopup* PopupDecks = nullptr;
    BasePopup* PopupRate = nullptr;
    BasePopup* PopupMinigames = nullptr;
    GamesDispatcher* GameController = nullptr;  // the game dispatcher
    zb::Element* ButtonsPanel = nullptr;
    zb::Text* TextStart = nullptr;

    // The deck chooser's two openings. The scene sets them once the chooser exists; unset, the plain popup
    // opens (or nothing, without one).
    zb::Action<int> ShowDecks;
    zb::Action<int> ShowDecksWin;

    void Awake() override;
    void Init() override;
    void SetActive(bool active) override;

    // Bound to the buttons.
    void OnContinueClicked();
    void OnHomeClicked();
    void OnMinigamesClicked();
    void OnEncyclopediaClicked();
    void OnDecksClicked();

    void UpdateProgress();
    // Another child's record was loaded on the title screen: the path becomes that child's current deck's.
    void OnChildChanged();

private:
    void ProcessContinueClickRequest();
    void StartCompetition();
    void ShowRatePopup();
    void ShowProgressScreen();
    void OnArrivedFromMain();
    void OnBackFromGame();
    void OpenDeckChooser(bool win);
    zb::Sequence StartDeckFinishFlow();
    zb::Sequence FirstStart();

    bool isContinueClickRequest = false;
};
