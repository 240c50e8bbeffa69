/*
 * Checks how the picture is fitted to displays of different shapes, and how the main camera
 * reports its movements. The first two tests call the static size calculations with plain numbers.
 * The rest build a small rig with a replaceable display size, so a resize is just a new value
 * followed by a frame. Movement tests start animations or call the milestone methods directly,
 * then look at the flag, the animator or the order of callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"

using namespace zb;

TEST(CameraViewport, KeepsSixteenByNineWithBandsOrOverflow) {
    struct Case {
        float width, height;
        Rect expected;
    };
    // The full width is used and the height follows from 16:9: 1024 wide needs 576 of 768 pixels,
    // which is 0.75, with half of the rest, 0.125, below. Wider displays give heights above 1 and
    // a negative y. Height stops growing at 1.3125, so at 2500x1000 the picture is 1312.5 pixels
    // high and 2333.3 wide, or 0.9333 of the width.
    const Case cases[] = {
        {1024, 768, {0, 0.125f, 1, 0.75f}},                       // 4:3, bands above and below
        {1920, 1080, {0, 0, 1, 1}},                                // 16:9
        {2000, 1000, {0, -0.0625f, 1, 1.125f}},                    // 2:1 reaches past top and bottom
        {2520, 1080, {0, -0.15625f, 1, 1.3125f}},                  // 21:9, the deepest crop
        {2500, 1000, {0.0333334f, -0.15625f, 0.9333333f, 1.3125f}},  // 2.5:1, that crop with bands left and right
    };
    for (const Case& c : cases) {
        Rect r = CameraController::ViewportFor(c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6) << at;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6) << at;
        EXPECT_NEAR(r.width, c.expected.width, 1e-6) << at;
        EXPECT_NEAR(r.height, c.expected.height, 1e-6) << at;
        // Never stretched: the picture keeps the canvas's shape in pixels.
        EXPECT_NEAR(r.width * c.width / (r.height * c.height), 1920.0f / 1080.0f, 1e-4) << at;
    }
}

TEST(CameraViewport, LayersShrinkOnlyWhileTheCropHidesWhatTheyNeed) {
    struct Case {
        float width, height, visible, scaleFor900;
    };
    // Visible height is 1080 divided by the viewport height once that passes 1: 2400x1080 gives
    // 1.25, so 864 units remain. A layer needing 900 is then scaled by 864 / 900 = 0.96. At
    // 2000x1000 there are 960 units, enough for the layer, so the scale stays 1 and never rises
    // above it here. 3840x1080 equals 2520x1080 because the crop has reached its limit.
    const Case cases[] = {
        {1024, 768, 1080, 1},  {1920, 1080, 1080, 1}, {2000, 1000, 960, 1},
        {2400, 1080, 864, 0.96f}, {2520, 1080, 822.857f, 0.914286f}, {3840, 1080, 822.857f, 0.914286f},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(CameraController::VisibleHeightFor(c.width, c.height), c.visible, 0.01f) << at;
        EXPECT_NEAR(CameraController::LayerScaleFor(c.width, c.height, 900), c.scaleFor900, 1e-4f) << at;
    }
}

class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        // The size source is set before the controller exists, so the first viewport is already
        // worked out from this display. The lambda reads the member at each call, so changing
        // display is enough to simulate a resize.
        CameraController::DisplaySize = [this] { return display; };
        auto owned = std::make_unique<Element>("Cameras");
        controller = owned->AddComponent<CameraController>();
        Element* rig = owned->CreateChild("MainCamera");
        camera = rig->AddComponent<Camera>();
        rig->AddComponent<Animator>("AnimationState", -1);
        mainCamera = rig->AddComponent<MainCamera>();
        tree.Root().AddChild(std::move(owned));
    }
    // DisplaySize is static and its lambda holds this fixture's address, so it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { CameraController::DisplaySize = {}; }

    Vector2 display{1024, 768};
    SceneTree tree;
    CameraController* controller = nullptr;
    Camera* camera = nullptr;
    MainCamera* mainCamera = nullptr;
};

TEST_F(CameraRig, PublishesTheRigAndReappliesOnlyWhenTheDisplayChanges) {
    EXPECT_EQ(CameraController::MainCamera, mainCamera);
    // No frame has run yet, so the viewport was applied when the rig joined the tree.
    EXPECT_FLOAT_EQ(camera->Viewport.height, 0.75f);
    // Later counts are compared with this one, so the test does not depend on how many times
    // set-up applied the viewport.
    const int applied = controller->AppliedCount();
    tree.RunFrame(0.016);
    tree.RunFrame(0.016);
    EXPECT_EQ(controller->AppliedCount(), applied);  // an unchanged display does nothing

    display = {1920, 1080};  // the window is resized
    tree.RunFrame(0.016);
    EXPECT_EQ(controller->AppliedCount(), applied + 1);
    EXPECT_FLOAT_EQ(camera->Viewport.height, 1.0f);
    EXPECT_FLOAT_EQ(camera->Viewport.y, 0.0f);
}

TEST_F(CameraRig, MovementFlagFollowsTheTripsToAndFromTheGames) {
    struct Step {
        MainCamera::AnimationType type;
        bool moving;
    };
    // One camera runs all rows without a reset, so their order matters. ProgressToGame and
    // ProgressToCompetition raise the flag from false, and GameToProgress lowers it. StartLevel,
    // ProgressToMain and EndLevel are met with it already up, so their rows show that they do not
    // lower it.
    const Step steps[] = {{MainCamera::MainToProgress, false}, {MainCamera::ProgressToGame, true},
                          {MainCamera::StartLevel, true},      {MainCamera::ProgressToMain, true},
                          {MainCamera::GameToProgress, false}, {MainCamera::ProgressToCompetition, true},
                          {MainCamera::EndLevel, true},        {MainCamera::GameToProgress, false}};
    for (const Step& step : steps) {
        mainCamera->StartAnimation(step.type);
        EXPECT_EQ(mainCamera->IsInMovementState, step.moving) << step.type;
        EXPECT_EQ(mainCamera->GetAnimator()->GetInteger("AnimationState"), step.type);
    }
}

// Both listeners write to one shared list, so the order of calls across different callbacks can be
// compared.
struct Listener {
    std::vector<std::string>* heard;
    void Arrived() { heard->push_back("arrived"); }
};

TEST_F(CameraRig, MilestonesRaiseTheirCallbacksInOrder) {
    std::vector<std::string> heard;
    Listener first{&heard}, second{&heard};
    // This event takes several listeners and calls each of them, while the two below hold a single
    // function.
    mainCamera->FromMainToProgress.Add(&first, &Listener::Arrived);
    mainCamera->FromMainToProgress.Add(&second, &Listener::Arrived);
    mainCamera->FromProgressToGameEnd = [&] { heard.push_back("gameEnd"); };
    mainCamera->FromProgressToGame = [&] { heard.push_back("game"); };
    // One milestone raises two callbacks, and "gameEnd" has to come before "game".
    mainCamera->OnProgressToGameEnd();
    mainCamera->OnMoveFromMainToProgressEnd();
    mainCamera->OnStartLevelEnd();  // nobody listens: skipped
    EXPECT_EQ(heard, (std::vector<std::string>{"gameEnd", "game", "arrived", "arrived"}));
}
