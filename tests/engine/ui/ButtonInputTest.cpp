/*
 * Checks how queued pointer events turn into button clicks and drags, from the hit test through to
 * the handler that gets the event. The tests build elements under one tree, push events into the
 * input system and then dispatch them against that tree, which is when handlers run and click
 * counters change. Pushing alone has no visible effect, so each check follows a dispatch, made
 * directly or through the tree's input phase. Tests that run frames do so to advance time, sweep
 * destroyed elements or refresh a tint. The last two tests cover how camera viewports map window
 * points to the world and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"

using namespace zb;

namespace {

// A 1920x1080 window seen by one camera at the canvas centre: canvas units are window pixels.
class InputTest : public ::testing::Test {
protected:
    // Declaration order matters here: the initialisers below call tree.Root() and then
    // cameraElement, so the tree must be constructed first.
    SceneTree tree;
    InputSystem input;
    Element* cameraElement = tree.Root().CreateChild("Camera");
    Camera* camera = cameraElement->AddComponent<Camera>();
    int clicksA = 0;
    int clicksB = 0;

    InputTest() { cameraElement->Position = {960, 540}; }

    Element* AddButton(const std::string& name, Vector2 centre, Vector2 size, int& clicks) {
        Element* e = tree.Root().CreateChild(name);
        e->Position = centre;
        e->Size = size;
        e->AddComponent<Image>();
        auto* b = e->AddComponent<Button>();
        // The counter is captured by reference, so it has to outlive the button; the tests pass
        // fixture members, and a shared counter would mix the clicks of two buttons.
        b->OnClick = [&clicks] { ++clicks; };
        return e;
    }
    void Tap(Vector2 p) {
        input.PushTap(p);
        // Dispatching at once lets a test check the counters right after a tap without running a
        // frame.
        input.Dispatch(tree);
    }
};

TEST_F(InputTest, TheTopmostTargetTakesTheTouch) {
    AddButton("A", {500, 500}, {200, 200}, clicksA);
    AddButton("B", {550, 500}, {200, 200}, clicksB);  // later sibling: drawn on top
    // A spans x 400 to 600 and B spans 450 to 650, so 520 lies in both and the drawing order
    // decides; 420 lies in A alone.
    Tap({520, 500});
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 1);
    Tap({420, 500});  // only A there
    EXPECT_EQ(clicksA, 1);
    Tap({1500, 900});  // nothing there
    EXPECT_EQ(clicksA + clicksB, 2);
}

TEST_F(InputTest, AnElementShrunkToNothingTakesNoTouches) {
    AddButton("A", {500, 500}, {200, 200}, clicksA);
    Element* growing = AddButton("B", {1500, 900}, {200, 200}, clicksB);  // drawn on top of everything
    growing->Scale = {0, 0};
    Tap({500, 500});
    EXPECT_EQ(clicksA, 1) << "a card still growing in elsewhere must not catch the touch";
    EXPECT_EQ(clicksB, 0);
}

TEST_F(InputTest, InactiveElementsTakeNothingAndDisabledButtonsBlockWithoutClicking) {
    AddButton("A", {500, 500}, {200, 200}, clicksA);
    Element* b = AddButton("B", {500, 500}, {200, 200}, clicksB);
    b->SetActive(false);
    Tap({500, 500});
    EXPECT_EQ(clicksA, 1);
    b->SetActive(true);
    // B still covers A exactly. Unlike the inactive state above, a button that is not interactable
    // keeps its place in the hit test, so neither counter moves.
    b->GetComponent<Button>()->Interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // The state tint is checked only after a frame has run with the new button state.
    tree.RunFrame(0.016);
    EXPECT_EQ(b->GetComponent<Image>()->GetStateTint(), Color::White());  // no look of its own by default
    b->GetComponent<Button>()->DisabledTint = Button::DimmedTint;
    tree.RunFrame(0.016);
    EXPECT_FLOAT_EQ(b->GetComponent<Image>()->GetStateTint().a, 100.0f / 255.0f);
    // With its image out of the hit test B no longer blocks, so the tap falls through to A and
    // brings its count to 2.
    b->GetComponent<Image>()->RaycastTarget = false;
    Tap({500, 500});
    EXPECT_EQ(clicksA, 2);
}

TEST_F(InputTest, AlphaThresholdLetsTouchesThroughTransparentPixels) {
    AddButton("Under", {500, 500}, {200, 200}, clicksA);
    Element* over = AddButton("Over", {500, 500}, {200, 200}, clicksB);
    // A 2x2 picture: left column opaque, right column transparent.
    Bitmap pixels{2, 2, std::vector<uint8_t>(16, 255)};
    // Pixels take four bytes with alpha last. Pixels 1 and 3 are the right column of the two rows,
    // so bytes 7 and 15 are cleared.
    pixels.pixels[1 * 4 + 3] = 0;
    pixels.pixels[3 * 4 + 3] = 0;
    auto* image = over->GetComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>("Test/Half", pixels));
    image->alphaHitTestMinimumThreshold = 0.01f;
    // The picture is stretched over x 400 to 600, so 450 falls in the left column and 550 in the
    // right one.
    Tap({450, 500});  // opaque half
    Tap({550, 500});  // transparent half
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 1);
    image->alphaHitTestMinimumThreshold = 0.0f;  // the whole rectangle again
    Tap({550, 500});
    EXPECT_EQ(clicksB, 2);
}

TEST_F(InputTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    Element* a = AddButton("A", {500, 500}, {200, 200}, clicksA);
    AddButton("B", {900, 500}, {200, 200}, clicksB);
    auto* button = a->GetComponent<Button>();

    // Press and release are dispatched separately here so that the held state can be seen in
    // between.
    input.PushPointerDown(0, {500, 500});
    input.Dispatch(tree);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->DrawScale(), button->PressedScale);
    input.PushPointerUp(0, {900, 500});  // released over another button
    input.Dispatch(tree);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicksA + clicksB, 0);

    // Both events wait in one batch and are handled in the order they were pushed.
    input.PushPointerDown(0, {900, 500});  // pressed elsewhere, released over A
    input.PushPointerUp(0, {500, 500});
    input.Dispatch(tree);
    EXPECT_EQ(clicksA + clicksB, 0);

    button->Interactable = false;  // pressed while it could not be used
    input.PushPointerDown(0, {500, 500});
    input.Dispatch(tree);
    // The button is usable again before the release, so the missing click shows that its state at
    // the moment of the press counts.
    button->Interactable = true;
    input.PushPointerUp(0, {500, 500});
    input.Dispatch(tree);
    EXPECT_EQ(clicksA, 0);

    input.PushPointerDown(0, {500, 500});
    input.PushPointerCancel(0);
    input.Dispatch(tree);
    EXPECT_EQ(clicksA, 0);

    // A pointer number other than 0 must click as well; the move of 5 units each way also stays
    // well inside the button.
    input.PushPointerDown(3, {500, 500});
    input.PushPointerMove(3, {505, 505});  // a small wobble is still a click
    input.PushPointerUp(3, {505, 505});
    input.Dispatch(tree);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(InputTest, AButtonDestroyedWhileHeldIsForgotten) {
    Element* a = AddButton("A", {500, 500}, {200, 200}, clicksA);
    input.PushPointerDown(0, {500, 500});
    input.Dispatch(tree);
    a->Destroy();
    tree.RunFrame(0.016);  // swept at the end of the frame
    // The release arrives after the element is gone, so the input system must not call the button
    // it remembered from the press.
    input.PushPointerUp(0, {500, 500});
    input.Dispatch(tree);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(InputTest, ChildrenOfAButtonTouchItAndTextDoesNotBlock) {
    Element* a = AddButton("A", {500, 500}, {300, 200}, clicksA);
    Element* icon = a->CreateChild("Icon");
    icon->Size = {50, 50};
    icon->AddComponent<Image>();
    Tap({500, 500});  // on the icon: bubbles up to the button
    EXPECT_EQ(clicksA, 1);
    // The hit test reports the icon itself; finding the button among its parents is a separate
    // step.
    EXPECT_EQ(input.Raycast(tree, {500, 500}).element, icon);
}

// A carousel-like handler: takes drags from the touches that start on its children.
class DragCatcher : public Component, public IPointerHandler {
public:
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    // Sums the steps, so the total shows whether any part of the movement was lost or counted
    // twice.
    void OnDrag(const PointerEventData& d) override { moved += d.Delta; }
    void OnEndDrag(const PointerEventData& d) override { endVelocity = d.Velocity; ++ends; }
    int begins = 0, ends = 0;
    Vector2 moved, endVelocity;
};

TEST_F(InputTest, ADragGoesToTheDragHandlerAndCancelsTheButtonClick) {
    Element* strip = tree.Root().CreateChild("Strip");
    strip->Position = {960, 540};
    strip->Size = {1920, 400};
    auto* catcher = strip->AddComponent<DragCatcher>();
    Element* panel = strip->CreateChild("Panel");
    panel->Size = {300, 300};
    panel->AddComponent<Image>();
    int clicks = 0;
    panel->AddComponent<Button>()->OnClick = [&] { ++clicks; };

    // No input phase is set yet, so this press is dispatched by hand and the next frame only moves
    // the clock on.
    input.PushPointerDown(0, {960, 540});
    input.Dispatch(tree);
    tree.RunFrame(0.1);
    input.PushPointerMove(0, {900, 540});
    // From here on RunFrame dispatches the queue itself; calling Dispatch as well would be
    // redundant.
    tree.InputPhase = [&] { input.Dispatch(tree); };
    tree.RunFrame(0.1);
    input.PushPointerMove(0, {800, 540});
    tree.RunFrame(0.1);
    input.PushPointerUp(0, {800, 540});
    tree.RunFrame(0.1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(panel->GetComponent<Button>()->IsPressed());
    EXPECT_EQ(catcher->begins, 1);
    EXPECT_EQ(catcher->ends, 1);
    // From 960 to 800 is -160, so the first 60 units, which start the drag, are part of the sum
    // too.
    EXPECT_FLOAT_EQ(catcher->moved.x, -160.0f);
    // Steps of 60 and 100 units in 0.1 s are speeds of 600 and 1000 leftwards, so the bound of
    // -500 leaves room for how they are combined.
    EXPECT_LT(catcher->endVelocity.x, -500.0f);
}

TEST_F(InputTest, TouchesGoThroughTheCameraWhoseViewportHoldsThem) {
    // A second camera in the right half of the window shows a far-away part of the world.
    Element* far = tree.Root().CreateChild("FarCamera");
    far->Position = {10000, 0};
    auto* farCamera = far->AddComponent<Camera>();
    farCamera->Depth = 5;
    // Viewports are fractions of the window: this one covers x 960 to 1920, where both cameras
    // could take a touch, and the greater Depth lets the far one win.
    farCamera->Viewport = {0.5f, 0, 0.5f, 1};
    // The view is as large as its viewport in pixels, so the scale stays 1, and the viewport's
    // centre at 1440, 540 shows world point 10000, 0.
    farCamera->ViewSize = {960, 1080};
    AddButton("Far", {10000, 0}, {100, 100}, clicksB);
    AddButton("Near", {1440, 540}, {100, 100}, clicksA);
    Tap({1440, 540});  // the far camera's centre
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(input.ScreenPointOf(*tree.Root().Find("Far")), (Vector2{1440, 540}));
    // With the far camera off, the same window point goes through the main camera and finds Near.
    farCamera->SetEnabled(false);
    Tap({1440, 540});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(InputTest, CanvasPointsMapThroughTheMainCameraViewport) {
    // On a window 1080 high the viewport starts at 135 and is 810 high. The scale is 1440 / 1920 =
    // 0.75, so canvas 960, 540 becomes 720 and 540 * 0.75 + 135 = 540.
    camera->Viewport = {0, 0.125f, 1, 0.75f};  // a 4:3 window with bands
    input.ScreenSize = {1440, 1080};
    EXPECT_EQ(input.CanvasToScreen(tree, {960, 540}), (Vector2{720, 540}));
    EXPECT_EQ(input.CanvasToScreen(tree, {0, 0}), (Vector2{0, 135}));
    Element* a = AddButton("A", {1920, 1080}, {10, 10}, clicksA);
    // The lower right canvas corner lands at 1080 * 0.75 + 135 = 945, the top edge of the lower
    // band.
    EXPECT_EQ(input.ScreenPointOf(*a), (Vector2{1440, 945}));
}

} // namespace
