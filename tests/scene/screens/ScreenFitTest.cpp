// Where the controls land on the display: whole and unstretched on displays from 4:3 to past 21:9, and clear
// of one another where two of them share the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/Games/WhoIsIt/QuestionMark.h"
#include "game/Games/WhoIsIt/WhoIsItGameController.h"
#include "scene/GameScene.h"
#include "scene/screens/CameraRigBuilder.h"
#include "support/FakePlatform.h"

using namespace zb;

namespace {

const std::string Hud = "UI/Cameras/MainCamera/HUD";

// The bounding box of an element's rectangle, in the element's world (canvas units).
Rect WorldBox(const Element& element) {
    const Matrix2D m = element.LocalToWorld();
    const Vector2 lo = element.RectMin(), hi = element.RectMax();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are needed because a rotated rectangle reaches past its own sides: a 100 by
    // 100 square tilted by 15 degrees has a box about 122.5 wide.
    for (Vector2 corner : {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
        const Vector2 p = m.Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Maps two opposite corners of the world box, which is enough while the camera only moves and
// scales. The corners are not put in order again, so a flipped axis would give a negative width or
// height.
Rect ScreenBox(const Element& element, const Camera& camera, Vector2 display) {
    const Rect world = WorldBox(element);
    const Vector2 a = camera.WorldToScreen({world.x, world.y}, display);
    const Vector2 b = camera.WorldToScreen({world.x + world.width, world.y + world.height}, display);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The comparisons are strict, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Text for failure messages: the corner, then width by height.
std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Measures where controls land for a display size the test picks. The camera controller asks a
// hook for the size, and the fixture answers with its own field, so a test changes the field, runs
// a frame for the camera to follow, and then compares boxes computed from the elements'
// transforms.
class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        Prefs::SetInt("initialLanguageSetup", 1);
        previousDisplay = CameraController::DisplaySize;
        // The lambda reads the field at each call, so later changes to it take effect without
        // setting the hook again. It is installed before the build, so the scene never sees
        // another size.
        CameraController::DisplaySize = [this] { return display; };
        GameScene::Build(tree);
        tree.RunFrame(0.02);
        rig = CameraController::MainCamera->GetElement();
        camera = rig->GetComponent<Camera>();
    }
    // The hook is static and outlives the fixture. Left in place, it would hold a pointer to a
    // destroyed object when the next test builds a scene.
    void TearDown() override { CameraController::DisplaySize = previousDisplay; }

    Element* At(const std::string& path) { return tree.Root().Find(path); }

    // Every button below `root`, shown or not, except the panels of a carousel (they scroll out of view).
    static std::vector<Element*> Controls(Element& root) {
        std::vector<Element*> controls;
        for (Button* button : root.GetComponentsInChildren<Button>(true)) {
            bool scrolled = false;
            // The search starts at the button's parent and goes on to the top of the tree, beyond
            // the given root, so a carousel at any height above the button excludes it.
            for (Element* e = button->GetElement()->GetParent(); e && !scrolled; e = e->GetParent()) {
                scrolled = e->GetComponent<ScrollSnap>() != nullptr;
            }
            if (!scrolled) {
                controls.push_back(button->GetElement());
            }
        }
        return controls;
    }

    FakePlatform platform;
    std::function<Vector2()> previousDisplay;
    Vector2 display{1920, 1080};
    SceneTree tree;
    Element* rig = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ScreenFit, EveryControlIsWholeAndUnstretchedOnEveryDisplayShape) {
    // Width over height goes from 1.33 (1024 by 768) to 3.56 (3840 by 1080), with shapes on both
    // sides of each limit where bands begin.
    const Vector2 displays[] = {{1024, 768},  {1920, 1200}, {1280, 720},  {1920, 1080}, {2340, 1080},
                                {2400, 1080}, {2520, 1080}, {2560, 1080}, {3440, 1440}, {3840, 1080}};
    struct Place {
        const char* screen;
        float x;
        std::vector<std::string> roots;
    };
    const Place places[] = {
        {"title", CameraRigBuilder::MainX, {"UI/World/MainScreen"}},
        {"progress", CameraRigBuilder::ProgressX, {"UI/World/ProgressScreen"}},
        {"game", CameraRigBuilder::GameX, {Hud + "/GameScreen", Hud + "/GamesStage", Hud + "/Popups"}},
    };
    for (Vector2 size : displays) {
        display = size;
        tree.RunFrame(0.02);  // the camera follows the display
        const std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        // What shows of the picture: its viewport, within the display.
        const Rect view = camera->PixelRect(display);
        // The overlap of the viewport and the display, since the viewport may reach past the
        // edges. A viewport from -50 to 1050 on a display 1024 wide would show 0 to 1024.
        const Rect visible{std::max(view.x, 0.0f), std::max(view.y, 0.0f),
                           std::min(view.x + view.width, size.x) - std::max(view.x, 0.0f),
                           std::min(view.y + view.height, size.y) - std::max(view.y, 0.0f)};
        // Bands above and below only narrower than 16:9, left and right only wider than 21:9.
        const float aspect = size.x / size.y;
        // Between 16:9 and 21:9 both checks apply, so 2340 by 1080 (2.17) must be filled
        // completely, while 1920 by 1200 (1.6) is checked for width only and 2560 by 1080 (2.37)
        // for height only. The small slack keeps the exact limits, such as 1280 by 720, inside
        // despite rounding.
        if (aspect >= 16.0f / 9.0f - 1e-4f) {
            EXPECT_GE(visible.height, size.y - 0.5f) << at;
        }
        if (aspect <= 7.0f / 3.0f + 1e-4f) {
            EXPECT_GE(visible.width, size.x - 0.5f) << at;
        }
        for (const Place& place : places) {
            // Puts the rig straight at the place its move would end. The boxes are read from the
            // transforms, so no further frame is run.
            rig->Position = {place.x, 540};
            for (const std::string& path : place.roots) {
                Element* root = At(path);
                ASSERT_NE(root, nullptr) << path;
                std::vector<Element*> checked = Controls(*root);
                // For popups the panel itself must fit as well as its buttons. A popup without a
                // Padding child is checked by its buttons alone.
                if (path == Hud + "/Popups") {
                    for (size_t i = 0; i < root->ChildCount(); ++i) {
                        if (Element* panel = root->GetChild(i)->Find("Padding")) {
                            checked.push_back(panel);
                        }
                    }
                }
                for (Element* control : checked) {
                    const Rect box = ScreenBox(*control, *camera, display);
                    const Rect world = WorldBox(*control);
                    const std::string what = at + " " + place.screen + " " + control->Name + " " + Show(box);
                    EXPECT_GE(box.x, visible.x - 0.5f) << what;
                    EXPECT_GE(box.y, visible.y - 0.5f) << what;
                    EXPECT_LE(box.x + box.width, visible.x + visible.width + 0.5f) << what;
                    EXPECT_LE(box.y + box.height, visible.y + visible.height + 0.5f) << what;
                    // The shape on the display may differ from the shape in the world by 0.5
                    // percent: for a control of 200 by 100 the ratio must be 2 within 0.01.
                    // Controls without height are left out, since the ratio would divide by zero.
                    if (world.height > 0 && box.height > 0) {
                        EXPECT_NEAR(box.width / box.height, world.width / world.height,
                                    0.005f * world.width / world.height)
                            << what;
                    }
                }
            }
        }
    }
}

TEST_F(ScreenFit, NoQuestionMarkOfWhoIsItLiesUnderTheGameScreensButtons) {
    Element* back = At(Hud + "/GameScreen/Panels/BtnBack");
    Element* question = At(Hud + "/GameScreen/Panels/BtnQuestion");
    auto* game = tree.Root().GetComponentInChildren<WhoIsItGameController>(true);
    ASSERT_TRUE(back && question && game);
    // With no marks the loops below would check nothing and the test would pass.
    ASSERT_FALSE(game->QuestionMarks.empty());
    // A board stands where a level or a minigame puts the games; the stage keeps it in the middle.
    for (float dispatcherX : {1020.0f, 510.0f}) {
        game->GetElement()->GetParent()->Position = {dispatcherX, 0};
        game->GetElement()->SetActive(true);
        tree.RunFrame(0.02);
        for (QuestionMark* mark : game->QuestionMarks) {
            Element* element = mark->GetElement();
            // Shown at full size and tilted either way as far as its clips go.
            for (float tilt : {-15.0f, 0.0f, 15.0f}) {
                // Set after the frame and measured before another one, so no animation can replace
                // the size and tilt being tried.
                element->Scale = {1, 1};
                element->Rotation = tilt;
                const Rect box = WorldBox(*element);
                // Both boxes are in canvas units of the same world, so the result does not depend
                // on the display size.
                for (Element* button : {back, question}) {
                    EXPECT_FALSE(Overlap(box, WorldBox(*button)))
                        << element->Name << " tilted " << tilt << " " << Show(box) << " under " << button->Name << " "
                        << Show(WorldBox(*button));
                }
            }
        }
    }
}

} // namespace
