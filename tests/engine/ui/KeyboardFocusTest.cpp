/*
 * Checks moving a keyboard focus over the buttons of a scene, tapping the focused one and drawing
 * a ring round it. Keys and touches are queued in the input system and delivered by the tree's
 * input phase, so nothing happens until a frame runs. The focus works from a list of targets that
 * a touch could reach at that moment, which is why covering, fading or disabling a button moves
 * it. The first key after a touch, or in a new scene, only shows the focus; later keys move it or
 * tap. Clicks are counted by button name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/ScrollSnap.h"

using namespace zb;

namespace {

using Key = KeyPress::Key;

// A 1920x1080 window seen by one camera at the canvas centre (canvas units are window pixels), buttons on
// it, the focus ring last; keys and touches go through the input system one 1/60 s frame at a time.
class KeyboardFocusTest : public ::testing::Test {
protected:
    SceneTree tree;
    InputSystem input;
    std::map<std::string, int> clicks;
    FocusRing* ring = nullptr;

    // Runs before each test, and is also called by hand where a test rebuilds its scene. It adds a
    // camera every time, so the earlier one has to be destroyed first.
    void SetUp() override {
        Time::Reset();
        Element* cameraElement = tree.Root().CreateChild("Camera");
        cameraElement->Position = {960, 540};
        cameraElement->AddComponent<Camera>();
        tree.InputPhase = [this] { input.Dispatch(tree); };
    }

    // The centre is relative to the parent, so buttons in a popup are placed from the popup's
    // middle. The name is captured by value and is also the key of the click counter, so two
    // buttons of one name would share a count. An entry appears on the first click, which lets
    // tests use clicks.empty() to mean that nothing was tapped.
    Element* AddButton(const std::string& name, Vector2 centre, Vector2 size = {200, 120}, Element* parent = nullptr) {
        Element* e = (parent != nullptr ? parent : &tree.Root())->CreateChild(name);
        e->Position = centre;
        e->Size = size;
        e->AddComponent<Image>();
        e->AddComponent<Button>()->OnClick = [this, name] { ++clicks[name]; };
        return e;
    }
    // A popup: a backdrop over the whole window that takes every touch, and its own buttons.
    Element* AddPopup(const std::string& name) {
        Element* popup = tree.Root().CreateChild(name);
        popup->Position = {960, 540};
        popup->Size = {1920, 1080};
        popup->AddComponent<Image>();
        return popup;
    }
    // Called after the buttons so that the ring is the last sibling and drawn on top. Its element
    // starts inactive, and the tests expect the focus to switch it on; until this call the ring
    // field is null.
    void AddRing() {
        Element* element = tree.Root().CreateChild("Ring");
        ring = element->AddComponent<FocusRing>();
        element->SetActive(false);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.RunFrame(1 / 60.0);
        }
    }
    // The frame delivers the key, so the focus and the click counts are up to date when this
    // returns.
    void Press(Key key, bool shift = false) {
        input.PushKey({key, shift});
        Frames(1);
    }
    void Touch(Vector2 at) {
        input.PushTap(at);
        Frames(1);
    }
    // The placeholder stands for a hidden focus as well as for having no target at all.
    std::string Focused() {
        Element* focused = input.Focus().Focused(tree);
        return focused != nullptr ? focused->Name : "<none>";
    }
    // Keeps the order of the target list, so comparisons check the Tab order as well as which
    // targets there are.
    std::vector<std::string> TargetNames() {
        std::vector<std::string> names;
        for (const KeyboardFocus::Target& target : input.Focus().Targets(tree)) {
            names.push_back(target.element->Name);
        }
        return names;
    }
};

TEST_F(KeyboardFocusTest, TabGoesInReadingOrderAndWrapsRoundBothWays) {
    // Two rows, out of order in the tree and a little uneven in height, as buttons laid out by hand are.
    AddButton("TopMiddle", {900, 200});
    AddButton("BottomRight", {1300, 640});
    AddButton("TopLeft", {300, 215});
    AddButton("BottomLeft", {600, 600});
    AddButton("TopRight", {1500, 190});
    // Heights of 215, 200 and 190 count as one row. Sorting by height alone would put TopRight
    // first and TopLeft last of the three.
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"TopLeft", "TopMiddle", "TopRight", "BottomLeft", "BottomRight"}));

    EXPECT_EQ(Focused(), "<none>");
    Press(Key::Tab);  // the first key only shows the ring
    EXPECT_EQ(Focused(), "TopLeft");
    std::vector<std::string> forward;
    // Five presses over five targets end where they began, which shows the wrap forwards; the
    // Shift+Tab below then wraps backwards from the first to the last.
    for (int i = 0; i < 5; ++i) {
        Press(Key::Tab);
        forward.push_back(Focused());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"TopMiddle", "TopRight", "BottomLeft", "BottomRight", "TopLeft"}));
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "BottomRight");
    EXPECT_TRUE(clicks.empty()) << "moving the focus taps nothing";
}

TEST_F(KeyboardFocusTest, ShiftTabAsTheFirstKeyStartsFromTheLast) {
    AddButton("A", {300, 200});
    AddButton("B", {900, 200});
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(KeyboardFocusTest, NothingATouchCouldNotReachIsATarget) {
    struct Case {
        const char* what;
        std::function<void(Element& spoiled)> spoil;
    };
    // Each case breaks one condition for being touched. At x 2300 the 200 wide button is wholly
    // past the window's edge at 1920; at 1960 it still shows from 1860 to 1920, but its centre is
    // out. An alpha of 0.3 is enough to drop a target even though it is not fully invisible.
    const Case cases[] = {
        {"inactive", [](Element& e) { e.SetActive(false); }},
        {"a parent inactive", [](Element& e) { e.GetParent()->SetActive(false); }},
        {"not interactable", [](Element& e) { e.GetComponent<Button>()->Interactable = false; }},
        {"the button switched off", [](Element& e) { e.GetComponent<Button>()->SetEnabled(false); }},
        {"faded out", [](Element& e) { e.GetParent()->Alpha = 0.0f; }},
        {"mostly faded", [](Element& e) { e.Alpha = 0.3f; }},
        {"shrunk to nothing", [](Element& e) { e.Scale = {0, 0}; }},
        {"outside the window", [](Element& e) { e.Position = {2300, 540}; }},
        {"half outside, centre out", [](Element& e) { e.Position = {1960, 540}; }},
        {"its picture taking no touches", [](Element& e) { e.GetComponent<Image>()->RaycastTarget = false; }},
        {"under something drawn later", [this](Element& e) {
             Element* cover = tree.Root().CreateChild("Cover");
             // The position is local to the box, so it is taken to world space through the parent.
             // The cover spans x 760 to 1160, which hides the whole spoiled button and leaves
             // Kept, ending at x 400, free.
             cover->Position = e.GetParent()->LocalToWorld().Apply(e.Position);
             cover->Size = {400, 300};
             cover->AddComponent<Image>();
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene per case: the camera, one target kept and one spoiled.
        for (size_t i = 0; i < tree.Root().ChildCount(); ++i) {
            // Destroyed elements stay in the tree until the end of a frame, so the indices hold
            // during this loop and the frame after it does the removal.
            tree.Root().GetChild(i)->Destroy();
        }
        Frames(1);
        SetUp();
        clicks.clear();
        // The box gives the cases that deactivate or fade a parent something to act on without
        // touching Kept.
        Element* box = tree.Root().CreateChild("Box");
        AddButton("Kept", {300, 300});
        Element* spoiled = AddButton("Spoiled", {960, 540}, {200, 120}, box);
        c.spoil(*spoiled);
        std::vector<std::string> names = TargetNames();
        EXPECT_EQ(names, std::vector<std::string>{"Kept"}) << c.what;
        // The first Tab shows the focus and the second would move to Spoiled if it were a target;
        // with Kept alone it wraps back to it.
        Press(Key::Tab);
        Press(Key::Tab);
        EXPECT_EQ(Focused(), "Kept") << c.what;
        Press(Key::Enter);
        EXPECT_EQ(clicks["Spoiled"], 0) << c.what;
        EXPECT_EQ(clicks["Kept"], 1) << c.what;
        // The input system is shared by all the cases, so the focus is hidden to make the next
        // case's first Tab show it again rather than move it.
        input.Focus().Hide(tree);
    }
}

TEST_F(KeyboardFocusTest, APictureWithAnEmptyMiddleIsReachedBesideIt) {
    Element* ring = AddButton("Ring", {960, 540}, {200, 200});
    // Transparent in the middle, opaque round it, taking touches only where it is drawn.
    Bitmap pixels{3, 3, std::vector<uint8_t>(36, 255)};
    // Pixel 4 is the middle of the 3x3 picture, so its alpha is byte 4 * 4 + 3 = 19. On the button
    // it covers about x 927 to 993, which includes the centre.
    pixels.pixels[4 * 4 + 3] = 0;
    auto* image = ring->GetComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>("Test/Ring", pixels));
    image->alphaHitTestMinimumThreshold = 0.5f;
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Ring");
    // A tap at the exact centre would meet alpha 0, below the threshold of 0.5, so the click can
    // only come from a point on the opaque border.
    Press(Key::Enter);
    EXPECT_EQ(clicks["Ring"], 1);
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestTargetThatWayAndStopAtTheEdge) {
    // A board of three columns and two rows.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Gives names from a0 to b2, the letter for the row and the digit for the column, at x
            // 500, 950 and 1400 and y 300 and 700.
            AddButton(std::string(1, static_cast<char>('a' + row)) + std::to_string(column),
                      {500.0f + 450.0f * column, 300.0f + 400.0f * row});
        }
    }
    Press(Key::Right);  // shows the ring on the first
    EXPECT_EQ(Focused(), "a0");
    // A move with nothing further that way leaves the focus in place, unlike Tab, which wraps:
    // Right and Down on b2 both stay on b2.
    const std::pair<Key, const char*> moves[] = {{Key::Right, "a1"}, {Key::Down, "b1"}, {Key::Right, "b2"},
                                                 {Key::Right, "b2"}, {Key::Down, "b2"},  {Key::Up, "a2"},
                                                 {Key::Left, "a1"},  {Key::Left, "a0"},  {Key::Up, "a0"}};
    for (const auto& [key, expected] : moves) {
        Press(key);
        EXPECT_EQ(Focused(), expected);
    }
}

TEST_F(KeyboardFocusTest, EnterAndSpaceTapTheFocusedTargetOnceTheRingShows) {
    AddButton("A", {300, 300});
    AddButton("B", {900, 300});
    Press(Key::Enter);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(clicks.empty()) << "the first key only shows where the focus is";
    Press(Key::Enter);
    Press(Key::Tab);
    Press(Key::Space);
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(clicks["B"], 1);
    // Key taps go through a pointer number of their own, which must not be left held after the
    // tap.
    EXPECT_FALSE(input.IsPointerDown(InputSystem::KeyPointer)) << "a key's tap lets go at once";
}

TEST_F(KeyboardFocusTest, ATouchHidesTheRingAndTheNextKeyBringsItBackWhereItWas) {
    AddButton("A", {300, 300});
    AddButton("B", {900, 300});
    AddButton("C", {1500, 300});
    AddRing();
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "B");
    EXPECT_TRUE(ring->GetElement()->IsActiveSelf());
    Touch({1500, 300});  // the touch plays as ever
    EXPECT_EQ(clicks["C"], 1);
    EXPECT_EQ(Focused(), "<none>");
    EXPECT_FALSE(ring->GetElement()->IsActiveSelf());
    Touch({100, 1000});  // on nothing: still no ring
    EXPECT_FALSE(ring->GetElement()->IsActiveSelf());
    // Hiding keeps the remembered target, so this Enter shows B again without tapping it, even
    // though the last touches were elsewhere.
    Press(Key::Enter);
    EXPECT_EQ(Focused(), "B");
    EXPECT_EQ(clicks["B"], 0);
    EXPECT_TRUE(ring->GetElement()->IsActiveSelf());
}

TEST_F(KeyboardFocusTest, TheRingGoesRoundTheTargetAndFollowsItAsItMoves) {
    Element* a = AddButton("A", {400, 300}, {200, 100});
    AddRing();
    Press(Key::Tab);
    ASSERT_EQ(ring->Target(), a);
    Element* r = ring->GetElement();
    // The gap and the three line widths lie outside the target on each side, hence twice this sum
    // in the expected sizes.
    const float grow = ring->Gap + ring->OuterInk + ring->FillWidth + ring->InnerInk;
    EXPECT_EQ(r->Position, (Vector2{400, 300}));
    EXPECT_EQ(r->Size, (Vector2{200 + 2 * grow, 100 + 2 * grow}));
    a->Position = {700, 500};
    // Doubling the scale makes the target 400 by 200, while the ring's own gap and lines keep
    // their width.
    a->Scale = {2, 2};
    Frames(1);
    EXPECT_EQ(r->Position, (Vector2{700, 500}));
    EXPECT_EQ(r->Size, (Vector2{400 + 2 * grow, 200 + 2 * grow}));
    Touch({1800, 1000});
    EXPECT_FALSE(r->IsActiveSelf());
    EXPECT_EQ(input.PressHandlerAt(tree, {700, 500}), a->GetComponent<Button>()) << "the ring takes no touches";
}

TEST_F(KeyboardFocusTest, APopupOverTheFocusTakesItFromItsFirstTargetAndGivesItBackWhenItGoes) {
    AddButton("Left", {300, 900});
    AddButton("Middle", {960, 900});
    AddButton("Right", {1600, 900});
    Press(Key::Tab);
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Right");
    Element* popup = AddPopup("Popup");
    // Relative to the popup's centre, this puts the two buttons at window x 660 and 1260.
    AddButton("Yes", {-300, 0}, {200, 120}, popup);
    AddButton("No", {300, 0}, {200, 120}, popup);
    // No key is pressed: with the focus showing, a frame alone has to notice that Right is
    // covered.
    Frames(1);
    EXPECT_EQ(Focused(), "Yes");
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"Yes", "No"})) << "the screen under the popup is out of reach";
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Yes");

    // A second popup over the first, then both go, one after the other.
    Element* inner = AddPopup("Inner");
    AddButton("Ok", {0, 0}, {200, 120}, inner);
    Frames(1);
    EXPECT_EQ(Focused(), "Ok");
    // The focus goes back one popup at a time, from Ok to Yes and then to Right, so each earlier
    // place has to be remembered.
    inner->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "Yes");
    popup->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "Right");
}

TEST_F(KeyboardFocusTest, AUsedUpTargetHandsTheFocusToTheNearestOne) {
    AddButton("Far", {200, 300});
    Element* used = AddButton("Used", {1200, 300});
    AddButton("Near", {1500, 300});
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Used");
    Press(Key::Enter);  // a card turned: it takes no more taps
    // Used stands at x 1200, so Near is 300 units away and Far is 1000.
    used->GetComponent<Button>()->Interactable = false;
    Frames(1);
    EXPECT_EQ(Focused(), "Near");
    // Being usable again does not draw the focus back, in contrast to a popup that closes.
    used->GetComponent<Button>()->Interactable = true;
    Frames(1);
    EXPECT_EQ(Focused(), "Near") << "the focus stays where it went";
}

TEST_F(KeyboardFocusTest, WithNothingToFocusTheRingWaitsForTheFirstTarget) {
    Element* a = AddButton("A", {300, 300});
    AddRing();
    a->GetComponent<Button>()->Interactable = false;  // a screen between two animations
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "<none>");
    EXPECT_FALSE(ring->GetElement()->IsActiveSelf());
    a->GetComponent<Button>()->Interactable = true;
    // The earlier Tab is still in effect, so the focus appears with the first frame that has a
    // target and needs no second key.
    Frames(1);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(ring->GetElement()->IsActiveSelf());
}

TEST_F(KeyboardFocusTest, ARemovedTargetIsLeftWithoutFollowingIt) {
    Element* a = AddButton("A", {300, 300});
    AddButton("B", {900, 300});
    AddRing();
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "A");
    a->Destroy();
    Frames(1);  // removed at the end of this frame; the next one moves on
    Frames(1);
    EXPECT_EQ(Focused(), "B");
    // The focus was showing all along, so this Enter taps B at once instead of only revealing it.
    Press(Key::Enter);
    EXPECT_EQ(clicks["B"], 1);
}

TEST_F(KeyboardFocusTest, BackTapsTheTopmostBackButtonATouchCouldReach) {
    Element* screenBack = AddButton("ScreenBack", {150, 150});
    screenBack->GetComponent<Button>()->AnswersBack = true;
    AddButton("Play", {960, 800});
    int unanswered = 0;
    // Called when Back finds no button marked AnswersBack that a touch could reach.
    input.OnBackUnanswered = [&unanswered] { ++unanswered; };

    Element* popup = AddPopup("Popup");
    AddButton("Close", {0, 300}, {200, 120}, popup)->GetComponent<Button>()->AnswersBack = true;
    AddButton("Ok", {0, 0}, {200, 120}, popup);
    clicks.clear();
    Frames(1);
    Press(Key::Escape);
    EXPECT_EQ(clicks["Close"], 1) << "the popup's own close";
    EXPECT_EQ(clicks["ScreenBack"], 0) << "under the popup";

    popup->SetActive(false);
    // The request is queued like a key and answered in the next frame.
    input.PressBack();  // the entry a phone's or a browser's back uses
    Frames(1);
    EXPECT_EQ(clicks["ScreenBack"], 1);
    EXPECT_EQ(Focused(), "<none>") << "Back moves no focus";

    // The popup is inactive and the screen's own button is disabled, so no Back button is left.
    // Play is reachable but not marked, so it must not be tapped instead.
    screenBack->GetComponent<Button>()->Interactable = false;
    Press(Key::Escape);
    EXPECT_EQ(unanswered, 1);
    EXPECT_EQ(clicks["ScreenBack"], 1);
    EXPECT_EQ(clicks["Play"], 0);
    EXPECT_EQ(unanswered, 1);
}

TEST_F(KeyboardFocusTest, ACarouselOffersItsSidePanelsAndEnterBringsOneToTheCentre) {
    Element* carousel = tree.Root().CreateChild("Carousel");
    carousel->Position = {960, 540};
    carousel->Size = {1800, 500};
    // The carousel and its panels have no Button; the side panels become targets through the
    // ScrollSnap.
    carousel->AddComponent<Graphic>();
    auto* snap = carousel->AddComponent<ScrollSnap>();
    snap->Content = carousel->CreateChild("Content");
    for (int i = 0; i < 5; ++i) {
        Element* panel = snap->Content->CreateChild("Panel" + std::to_string(i));
        panel->Size = {300, 300};
        panel->AddComponent<Graphic>();
    }
    // The panels are given no positions here, so a frame has to run before the targets are read.
    Frames(1);
    std::vector<std::string> names = TargetNames();
    // The centred panel is no target, nor those faded out towards the carousel's sides.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel1"}));
    Press(Key::Tab);
    Press(Key::Enter);
    // Sixty frames are one second, time for the tapped panel to travel to the centre.
    Frames(60);
    EXPECT_EQ(snap->CenteredPanel(), 1);
    // Panel1 is now centred and no target itself, while its neighbours on both sides are.
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"Panel0", "Panel2"}));
}

} // namespace
