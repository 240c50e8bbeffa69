#pragma once

namespace zb {
class Element;
class SceneTree;
}
class GameController;

// The game's one scene: the three screens side by side in one world, the camera rig that travels between
// them with the screen-fixed HUD below it (game screen buttons, popups, version label), the services
// (GameManager, AudioController, NotificationController) and the games. Built whole while detached, then
// attached, so every component wakes with its references in place.
//
//   UI                    UIController
//     GameManager         GameManager
//     AudioController     AudioController; BackgroundAS, EffectsAS, CompetitionAS, CharacterAS, MagicEffectsAS
//     NotificationController
//     World               MainScenery, MainScreen, ProgressScenery, ProgressPanel, ProgressScreen, GameArea,
//                         GameScenery, SharedBranch, Floor
//     Cameras             CameraController
//       MainCamera        Camera, Animator, MainCamera
//         HUD             GamesStage/Games (GameController), GameScreen, Popups, Version
class GameScene {
public:
    static void Build(zb::SceneTree& tree);

private:
    static void BuildAudio(zb::Element& parent);
    // The games on their stage, under the dispatcher's element.
    static GameController* BuildGames(zb::Element& hud);
};
