#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/ScrollSnap.h"

using namespace zb;

namespace {

// Five panels 420 apart in a carousel across the middle of a 1920x1080 window (canvas units are pixels),
// touched through the real input pipeline, one 1/60 s frame at a time.
class ScrollSnapTest : public ::testing::Test {
protected:
    SceneTree tree;
    InputSystem input;
    ScrollSnap* snap = nullptr;
    std::vector<int> selected;

    void SetUp() override {
        Time::Reset();
        Element* cameraElement = tree.Root().CreateChild("Camera");
        cameraElement->Position = {960, 540};
        cameraElement->AddComponent<Camera>();
        Element* carousel = tree.Root().CreateChild("Carousel");
        carousel->Position = {960, 540};
        carousel->Size = {1800, 500};
        carousel->AddComponent<Graphic>();
        snap = carousel->AddComponent<ScrollSnap>();
        snap->Content = carousel->CreateChild("Content");
        for (int i = 0; i < 5; ++i) {
            Element* panel = snap->Content->CreateChild("Panel" + std::to_string(i));
            panel->Size = {300, 300};
            panel->AddComponent<Graphic>();
        }
        snap->OnPanelSelected.Add(this, &ScrollSnapTest::OnSelected);
        tree.InputPhase = [this] { input.Dispatch(tree); };
        Frames(1);
    }
    void OnSelected(int index) { selected.push_back(index); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.RunFrame(1 / 60.0);
        }
    }
    // A touch that goes down at the centre, moves `dx` in `steps` frames, waits `hold` frames and lets go.
    void Drag(float dx, int steps, int hold = 0) {
        Vector2 at{960, 540};
        input.PushPointerDown(0, at);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.PushPointerMove(0, {at.x + dx * static_cast<float>(i) / static_cast<float>(steps), at.y});
            Frames(1);
        }
        Frames(hold);
        input.PushPointerUp(0, {at.x + dx, at.y});
        Frames(1);
    }
    void Settle() { Frames(90); }
};

TEST_F(ScrollSnapTest, LaysPanelsOutInARowAndShrinksTheSides) {
    EXPECT_EQ(snap->PanelCount(), 5);
    EXPECT_EQ(snap->CenteredPanel(), 0);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(2)->Position.x, 840.0f);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(0)->Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(1)->Scale.x, snap->SideScale);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(4)->Alpha, 0.0f);  // four panels away: faded out
    EXPECT_TRUE(selected.empty());  // where it starts is not a change
}

TEST_F(ScrollSnapTest, ReleasedDragsSettleOnTheNearestPanel) {
    struct Case {
        float dx;
        int expected;
    };
    // Slow drags held still before release, each from where the last one settled (panels 420 apart): less
    // than half a spacing goes back, more goes on; past the last panel it comes back to it.
    for (Case c : {Case{-150, 0}, Case{-260, 1}, Case{-500, 2}, Case{-1300, 4}, Case{+400, 3}}) {
        Drag(c.dx, 30, 10);
        Settle();
        EXPECT_EQ(snap->CenteredPanel(), c.expected) << "drag " << c.dx;
        EXPECT_TRUE(snap->IsSettled()) << "drag " << c.dx;
        EXPECT_NEAR(snap->ScrollPosition(), static_cast<float>(c.expected), 0.01f) << "drag " << c.dx;
    }
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 4, 3}));
}

TEST_F(ScrollSnapTest, TheRowFollowsTheFingerFromWhereItWentDown) {
    input.PushPointerDown(0, {960, 540});
    Frames(1);
    input.PushPointerMove(0, {860, 540});
    Frames(1);
    EXPECT_TRUE(snap->IsDragging());
    EXPECT_FLOAT_EQ(snap->Content->Position.x, -100.0f);
    input.PushPointerMove(0, {1060, 540});  // beyond the first panel: only part of the way
    Frames(1);
    EXPECT_FLOAT_EQ(snap->Content->Position.x, 100.0f * snap->EdgeResistance);
    input.PushPointerUp(0, {1060, 540});
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 0);
    EXPECT_FLOAT_EQ(snap->Content->Position.x, 0.0f);
}

TEST_F(ScrollSnapTest, AFlingTurnsAtLeastOnePanelInItsDirection) {
    Drag(-60, 3);  // short and quick: not half a panel, but a fling
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 1);
    Drag(+60, 3);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 0);
    Drag(+60, 3);  // nothing before the first panel
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 0);
    Drag(-400, 3);  // a hard fling carries further, but not past the last panel
    Settle();
    EXPECT_GE(snap->CenteredPanel(), 2);
    Drag(-2000, 3);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 4);
    EXPECT_TRUE(snap->IsSettled());
}

TEST_F(ScrollSnapTest, GoToPanelGlidesThereReportingEachPanelOnce) {
    snap->GoToPanel(3);
    EXPECT_EQ(snap->TargetPanel(), 3);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 3);
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3}));
    snap->GoToPanel(99);  // clamped to the last panel
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 4);
    snap->GoToPanel(-5, false);  // at once
    EXPECT_EQ(snap->CenteredPanel(), 0);
    EXPECT_FLOAT_EQ(snap->Content->Position.x, 0.0f);
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 4, 0}));
    snap->GoToPanel(0);  // already there: nothing to report
    Settle();
    EXPECT_EQ(selected.size(), 5u);
}

TEST_F(ScrollSnapTest, ATapOnASidePanelBringsItToTheCentre) {
    input.PushTap({960 + 420, 540});  // panel 1, to the right of the centre
    Frames(1);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 1);
    EXPECT_EQ(selected, (std::vector<int>{1}));
}

TEST_F(ScrollSnapTest, PanelsThatTakeNoTouchesAreFoundUnderTheTap) {
    // Pictures that let touches through (a deck card's): the tap lands on the carousel itself.
    for (size_t i = 0; i < snap->Content->ChildCount(); ++i) {
        snap->Content->GetChild(i)->GetComponent<Graphic>()->RaycastTarget = false;
    }
    input.PushTap({960 - 420, 540});  // left of the first panel: nothing there
    Frames(1);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 0);
    input.PushTap({960 + 420, 540});
    Frames(1);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 1);
    input.PushTap({960 + 840, 540});  // panel 3 is beyond the carousel's side, hidden: not a target
    Frames(1);
    Settle();
    EXPECT_EQ(snap->CenteredPanel(), 1);
    EXPECT_EQ(selected, (std::vector<int>{1}));
}

TEST_F(ScrollSnapTest, NoPanelShowsBeyondTheCarouselsSides) {
    // The carousel is 1800 wide; side panels are 300 x 0.8 = 240 wide, so one 840 from the centre would
    // reach 960, past the side at 900, and is hidden; one 420 away is wholly inside and fully shown.
    snap->GoToPanel(2, false);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(0)->Alpha, 0.0f);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(1)->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(2)->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(3)->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(snap->Content->GetChild(4)->Alpha, 0.0f);
    // While the row glides, a panel nearing a side fades rather than crossing it.
    snap->GoToPanel(3);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        for (size_t i = 0; i < snap->Content->ChildCount(); ++i) {
            const Element* panel = snap->Content->GetChild(i);
            float outer = std::fabs(panel->Position.x + snap->Content->Position.x) + 150.0f * panel->Scale.x;
            if (outer > 900.0f) {
                EXPECT_FLOAT_EQ(panel->Alpha, 0.0f) << "panel " << i << " frame " << frame;
            }
        }
    }
    snap->EdgeFade = 0.0f;  // no window: only the distance fade of VisiblePanels
    snap->LayOut();
    EXPECT_FLOAT_EQ(snap->Content->GetChild(1)->Alpha, 1.0f);
}

TEST_F(ScrollSnapTest, DragsAreMeasuredInTheCarouselsOwnScale) {
    snap->GetElement()->Scale = {0.5f, 0.5f};  // as an opening clip might leave it for a moment
    input.PushPointerDown(0, {960, 540});
    Frames(1);
    input.PushPointerMove(0, {860, 540});
    Frames(1);
    EXPECT_FLOAT_EQ(snap->Content->Position.x, -200.0f);
    input.PushPointerUp(0, {860, 540});
    Frames(1);
}

} // namespace
