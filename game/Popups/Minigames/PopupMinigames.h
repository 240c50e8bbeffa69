#pragma once
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "game/Popups/BasePopup.h"

namespace zb {
class Element;
class Image;
class Sprite;
class Text;
}
class GamesDispatcher;
class Locker;
class MenuItem;
class PopupCompetition;

// The minigames menu: where-is, who-is-it, find-all and competition to play freely with the current deck's
// cards met so far, and the maker's other games behind the parental gate. One entry shines every 3 seconds.
class PopupMinigames : public BasePopup {
public:
    enum MinigameType { WHERE_IS = 0, WHO_IS_IT = 1, FIND = 2, COMPETITION = 3, MORE_GAMES = 4 };

    std::vector<MenuItem*> GameItems;
    zb::Element* Menu = nullptr;
    GamesDispatcher* GameController = nullptr;
    ::PopupCompetition* PopupCompetition = nullptr;
    ::Locker* Locker = nullptr;
    zb::Action<> OnLockerClose;  // whenever the gate is left, whatever the outcome

    zb::Text* TextTitile = nullptr;
    zb::Text* WhereGameTitile = nullptr;
    zb::Text* WhoIsItGameTitile = nullptr;
    zb::Text* FindGameTitile = nullptr;
    zb::Text* CompetitionGameTitile = nullptr;
    zb::Text* TextMoreGames = nullptr;
    zb::Image* AlphabetImage = nullptr;

    static constexpr float defaultShineAnimationDelay = 3.0f;
    // Where the game dispatcher stands while a minigame plays.
    static constexpr float GamePositionX = 510.0f;
    static constexpr float GamePositionY = 0.0f;

    void Awake() override;
    void Show() override;
    // Bound to the five entries with their MinigameType.
    void OnCliked(int type);

    float ShineDelay() const { return shineAnimationDelay; }
    void Update() override;
    std::string DumpState() const override;

private:
    void SwitchToMenu();
    void ResetItems();

    float shineAnimationDelay = defaultShineAnimationDelay;
};
