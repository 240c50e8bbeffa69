#pragma once

namespace zb {
class Element;
}
class MainCamera;

// The camera rig: "Cameras" (CameraController) holding "MainCamera" (Camera, Animator on "AnimationState",
// MainCamera) and, below the rig, "HUD": what stays fixed on the screen wherever the rig looks (the game
// screen's buttons, the popups, the version label). The three screens lie side by side in one space; the rig's
// clips travel between them and report their milestones.
class CameraRigBuilder {
public:
    // Centres of the screens in the world (y is 540 for all).
    static constexpr float MainX = 960.0f;
    static constexpr float ProgressX = 3360.0f;
    static constexpr float GameX = 6000.0f;
    // The games' parent lies so that a level board (dispatcher at local x 1020) is centred on the game screen
    // and a competition board (local x 510) half a screen to its left.
    static constexpr float GamesX = GameX - 1020.0f;
    static constexpr float CompetitionX = GamesX + 510.0f;

    static MainCamera* Build(zb::Element& parent);
    static void AddClips(zb::Element& rig, MainCamera& camera);
};
