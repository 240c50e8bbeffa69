#pragma once
#include "engine/core/Component.h"

namespace zb {
class Text;
}
class GameScreenController;
class MainScreenController;
class NotificationController;
class ProgressScreenController;

// Brings the scene to life once every component exists: the version label, the three screens initialised
// (title, progress, game) with only the title showing, and the language: on the very first start the language
// popup opens and the daily reminder starts only once the child has chosen.
class UIController : public zb::Component {
public:
    ::NotificationController* NotificationController = nullptr;
    zb::Text* version = nullptr;
    zb::Text* fps = nullptr;

    void Start() override;

    MainScreenController* MainScreen() const { return mainScreenController; }
    ProgressScreenController* ProgressScreen() const { return progressScreenController; }
    GameScreenController* GameScreen() const { return gameScreenController; }

private:
    void InitNotifications();
    MainScreenController* mainScreenController = nullptr;
    ProgressScreenController* progressScreenController = nullptr;
    GameScreenController* gameScreenController = nullptr;
};
