#pragma once

namespace zb {
class Element;
}
class Bee;
class CurrentDeckCard;
class GameScreenController;

// The game screen as the scene stores it. In the world, centred at (CameraRigBuilder::GameX, 540):
//
//   GameArea                      honeycomb behind the level and competition boards (always shown)
//   GameScenery                   the GameScreen field: meadow, the bee's stage
//     Background, CurrentDeckBox (Animator "AnimState"; 2 sinks it when play starts),
//     Bee (Bee + Animator "AnimState", every value 0..38; parts Body, BodyWave, BodyCast, WingLeft,
//     WingRight, Wand), BigCard (CurrentDeckCard + Animator "AnimState"; Back, Front)
//   SharedBranch                  the honey branch across the top
//   Floor                         the grass along the bottom
// On the screen (a child of the HUD), the panels of the controller:
//   GameScreen                    GameScreenController + Animator("AnimationState", rests in Showed)
//     Panels/BtnBack -> OnBackClicked, Panels/BtnQuestion -> OnQuestionClicked
class GameScreenBuilder {
public:
    static GameScreenController* Build(zb::Element& world, zb::Element& hud);
    static Bee* BuildBee(zb::Element& parent, CurrentDeckCard* card);
    static CurrentDeckCard* BuildBigCard(zb::Element& parent);
};
