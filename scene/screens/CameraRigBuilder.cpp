/*
 * Builds the camera rig and the clips that carry it between the screens. Each clip belongs to a
 * MainCamera state value, and its events call back into MainCamera at set moments of the move. The
 * position keys are absolute world places, so each travelling clip expects the rig to be resting
 * already at its first key; started from elsewhere, it would begin with a jump.
 */
#include "scene/screens/CameraRigBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/graphics/Camera.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "scene/look/Palette.h"

using namespace zb;

MainCamera* CameraRigBuilder::Build(Element& parent) {
    Element* cameras = parent.CreateChild("Cameras");
    cameras->AddComponent<CameraController>();
    Element* rig = cameras->CreateChild("MainCamera");
    rig->Position = {MainX, 540};
    rig->Size = {1920, 1080};
    auto* camera = rig->AddComponent<Camera>();
    // Fills whatever no picture covers while the rig is between screens.
    camera->ClearColor = Palette::Honeycomb;
    // At rest on the title screen until the first move is asked for.
    rig->AddComponent<Animator>("AnimationState", -1);
    auto* mainCamera = rig->AddComponent<MainCamera>();
    // Must follow both components: AddClips looks the Animator up on the rig and binds its events
    // to this MainCamera.
    AddClips(*rig, *mainCamera);
    Element* hud = rig->CreateChild("HUD");
    hud->Size = {1920, 1080};
    return mainCamera;
}

void CameraRigBuilder::AddClips(Element& rig, MainCamera& camera) {
    auto* animator = rig.GetComponent<Animator>();
    // The events copy this pointer, so the camera has to outlive the animator's clips.
    MainCamera* c = &camera;
    const float y = 540.0f;
    // In calm mode the moves between screens are over sooner.
    constexpr float CalmSpeed = 1.3f;
    // A clip of no length that holds the title screen's pose; its value matches the state the
    // Animator is created with.
    animator->AddState(-1, "AtMain", 0.0f).Position("", {{0, {MainX, y}}}).Scale("", {{0, 1}});
    // The scale peaks halfway, which widens the view during the journey, and is back at 1 on
    // arrival.
    animator->AddState(MainCamera::MainToProgress, "MainToProgress", 1.4f)
        .Calm(CalmSpeed)
        .Position("", {{0, {MainX, y}}, {1.4f, {ProgressX, y}}}, Ease::InOutCubic)
        .Scale("", {{0, 1}, {0.7f, 1.12f}, {1.4f, 1}}, Ease::InOutQuad)
        .Event(0.7f, [c] { c->OnMainToProgressAppear(); })
        .Event(1.4f, [c] { c->OnMoveFromMainToProgressEnd(); });
    // The rig arrives at 1.6 and stands still until 1.9, so the last event comes 0.3 after the
    // arrival. The character is called at 1.1, while the view is still moving.
    animator->AddState(MainCamera::ProgressToGame, "ProgressToGame", 1.9f)
        .Calm(CalmSpeed)
        .Position("", {{0, {ProgressX, y}}, {1.6f, {GameX, y}}}, Ease::InOutCubic)
        .Scale("", {{0, 1}, {0.8f, 1.12f}, {1.6f, 1}}, Ease::InOutQuad)
        .Event(0.0f, [c] { c->OnProgressToGameStart(); })
        .Event(1.1f, [c] { c->OnCharacterAppear(); })
        .Event(1.6f, [c] { c->OnProgressToGameEnd(); })
        .Event(1.9f, [c] { c->OnMoveFromProgressToGameEnd(); });
    animator->AddState(MainCamera::GameToProgress, "GameToProgress", 1.6f)
        .Calm(CalmSpeed)
        .Position("", {{0, {GameX, y}}, {1.4f, {ProgressX, y}}}, Ease::InOutCubic)
        .Scale("", {{0, 1}, {0.7f, 1.12f}, {1.4f, 1}}, Ease::InOutQuad)
        .Event(1.4f, [c] { c->OnGameToProgress(); })
        .Event(1.6f, [c] { c->OnMoveFromGameToProgressEnd(); });
    animator->AddState(MainCamera::ProgressToMain, "ProgressToMain", 1.4f)
        .Calm(CalmSpeed)
        .Position("", {{0, {ProgressX, y}}, {1.4f, {MainX, y}}}, Ease::InOutCubic)
        .Scale("", {{0, 1}, {0.7f, 1.12f}, {1.4f, 1}}, Ease::InOutQuad)
        .Event(1.4f, [c] { c->OnMoveFromProgressToMainEnd(); });
    // Leans in toward the big card, then the board takes the stage.
    animator->AddState(MainCamera::StartLevel, "StartLevel", 0.9f)
        .Position("", {{0, {GameX, y}}, {0.8f, {GameX + 230, y + 20}}, {0.9f, {GameX, y}}}, Ease::InOutQuad)
        .Scale("", {{0, 1}, {0.8f, 0.82f}, {0.9f, 1}}, Ease::InOutQuad)
        .Event(0.9f, [c] { c->OnStartLevelEnd(); });
    // This clip and the next have no tracks: they only delay their callback by 0.1.
    animator->AddState(MainCamera::EndLevel, "EndLevel", 0.1f).Event(0.1f, [c] { c->OnEndLevelEnd(); });
    animator->AddState(MainCamera::EndLevelToProgress, "EndLevelToProgress", 0.1f)
        .Event(0.1f, [c] { c->OnEndLevelToProgressEnd(); });
    // The two competition moves report no milestones, so nothing in MainCamera is called when they
    // end. The distance is 5490 - 3360 = 2130.
    animator->AddState(MainCamera::ProgressToCompetition, "ProgressToCompetition", 1.6f)
        .Calm(CalmSpeed)
        .Position("", {{0, {ProgressX, y}}, {1.6f, {CompetitionX, y}}}, Ease::InOutCubic)
        .Scale("", {{0, 1}, {0.8f, 1.12f}, {1.6f, 1}}, Ease::InOutQuad);
    animator->AddState(MainCamera::CompetitionToProgress, "CompetitionToProgress", 1.4f)
        .Calm(CalmSpeed)
        .Position("", {{0, {CompetitionX, y}}, {1.4f, {ProgressX, y}}}, Ease::InOutCubic);
}
