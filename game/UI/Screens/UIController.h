#pragma once
#include "engine/core/Component.h"

namespace zb {
class Text;
}
class GameScreenController;
class MainScreenController;
class NotificationController;
class PopupWhatsNew;
class ProgressScreenController;

// Brings the scene to life once every component exists: the version label, the three screens initialised
// (title, progress, game) with only the title showing, and the language: on the very first start the language
// popup opens and the daily reminder starts only once the child has chosen. After an update (the game's
// version differs from the one stored at the previous start) the what's-new popup shows once; never on the
// very first start, and not for a store that has never recorded a version (nothing to compare with).
class UIController : public zb::Component {
public:
    ::NotificationController* NotificationController = nullptr;
    ::PopupWhatsNew* PopupWhatsNew = nullptr;
    zb::Text* version = nullptr;
    zb::Text* fps = nullptr;

    void Start() override;
    // Whether the game opens on the language popup (the very first start) rather than on the title alone.
    static bool OpensOnLanguageChoice();
    // The three screens, as the scene builds them (Start initialises them).
    void SetScreens(MainScreenController* main, ProgressScreenController* progress, GameScreenController* game) {
        mainScreenController = main;
        progressScreenController = progress;
        gameScreenController = game;
    }

    MainScreenController* MainScreen() const { return mainScreenController; }
    ProgressScreenController* ProgressScreen() const { return progressScreenController; }
    GameScreenController* GameScreen() const { return gameScreenController; }

private:
    // Start's work; what it stores (a first start's language, the version seen) is saved once, at its end.
    void StartScreens();
    void InitNotifications();
    void OfferWhatsNew(bool firstStart);
    MainScreenController* mainScreenController = nullptr;
    ProgressScreenController* progressScreenController = nullptr;
    GameScreenController* gameScreenController = nullptr;
};
