/*
 * Drives an Animator on a small scene tree and checks the poses it writes to elements and the
 * events it raises. A test adds clips under state numbers, writes the integer parameter that
 * selects one, and then lets time pass with RunFrame or applies the state at once with Update(0).
 * Most fixture tests share the show clip, whose events append to a log, so the log's order and
 * length tell what was played and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Image.h"

using namespace zb;

namespace {

// These are the values written to the AnimationState parameter. They have gaps and are out of
// order, so a state has to be found by its number and not by its place in the list. IDLE is 0,
// which is also the parameter's default.
enum State { IDLE = 0, SHOW = 5, HIDE = 3 };

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, and card needs tree just as anim needs
    // card, so these lines can't be reordered.
    SceneTree tree;
    Element* card = tree.Root().CreateChild("Card");
    Animator* anim = card->AddComponent<Animator>();
    std::vector<std::string> log;

    // A show clip: scales 0 -> 1 over 0.4 s with events at 0, 0.25 and exactly at the end.
    Clip& AddShow() {
        Clip& c = anim->AddState(SHOW, "Show", 0.4f);
        c.Scale("", {{0, 0}, {0.4f, 1}}, Ease::OutBack);
        // The events are added latest first, so a log in the right order proves that they are
        // raised by time and not by order of adding.
        c.Event(0.4f, [this] { log.push_back("end"); });
        c.Event(0.25f, [this] { log.push_back("mid"); });
        c.Event(0.0f, [this] { log.push_back("start"); });
        return c;
    }
};

TEST_F(AnimatorTest, EventsComeInTimeOrderOncePerPlayIncludingTheEnd) {
    AddShow();
    anim->SetInteger("AnimationState", SHOW);
    // Ten steps of 0.1 s run well past the 0.4 s clip. The event at 0.25 falls between two steps,
    // and the steps after the end must not raise anything again.
    for (int i = 0; i < 10; ++i) {
        tree.RunFrame(0.1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "end"}));
    EXPECT_FLOAT_EQ(card->Scale.x, 1.0f);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimatorTest, OneBigStepRaisesEveryEventPassedInOrder) {
    AddShow();
    anim->SetInteger("AnimationState", SHOW);
    // A single step covers the whole clip, so all three events fall due together and still have to
    // come in time order.
    tree.RunFrame(5.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "end"}));
    tree.RunFrame(5.0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(AnimatorTest, UpdateZeroShowsTheNewStateAtOnce) {
    AddShow();
    // The clip never produces 7, so finding it after SetInteger shows that writing the parameter
    // alone poses nothing.
    card->Scale = {7, 7};
    anim->SetInteger("AnimationState", SHOW);
    EXPECT_FLOAT_EQ(card->Scale.x, 7.0f);  // nothing before the step
    // A step of zero advances no time, yet it switches to the new state, writes its first pose and
    // raises the events at time 0.
    anim->Update(0);
    EXPECT_FLOAT_EQ(card->Scale.x, 0.0f);
    EXPECT_FLOAT_EQ(card->Scale.y, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(anim->CurrentStateName(), "Show");
}

TEST_F(AnimatorTest, PlayCurrentRestartsAndWritingTheSameValueDoesNot) {
    AddShow();
    anim->SetInteger("AnimationState", SHOW);
    tree.RunFrame(1.0);
    // The parameter already holds SHOW, so this write is no change and the finished clip stays
    // finished: the log keeps its three lines.
    anim->SetInteger("AnimationState", SHOW);
    tree.RunFrame(1.0);
    EXPECT_EQ(log.size(), 3u);
    // PlayCurrent restarts without a parameter change. Update(0) then raises "start" for the
    // second time, and the next frame adds the other two, making six.
    anim->PlayCurrent();
    anim->Update(0);
    EXPECT_FLOAT_EQ(card->Scale.x, 0.0f);
    tree.RunFrame(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end"}));
}

TEST_F(AnimatorTest, ChangingTheParameterMidClipStartsTheNewClipFromZero) {
    AddShow();
    Clip& hide = anim->AddState(HIDE, "Hide", 1.0f);
    hide.PositionX("", {{0, 100}, {1, 200}});
    hide.Event(0.0f, [this] { log.push_back("hide start"); });
    anim->SetInteger("AnimationState", SHOW);
    // At 0.1 s only the event at 0 has passed; those at 0.25 and 0.4 are still ahead when the
    // state changes.
    tree.RunFrame(0.1);
    anim->SetInteger("AnimationState", HIDE);
    anim->Update(0);
    EXPECT_FLOAT_EQ(card->Position.x, 100.0f);
    tree.RunFrame(0.5);
    // Update(0) used up no time, so the new clip stands at 0.5 s of 1 s: 100 + 0.5 * 100 = 150.
    EXPECT_NEAR(card->Position.x, 150.0f, 1e-3);
    tree.RunFrame(5.0);
    // The show clip was left before its middle: its later events never come.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "hide start"}));
    EXPECT_EQ(anim->GetInteger("AnimationState"), HIDE);
}

TEST_F(AnimatorTest, EveryEaseLandsExactlyOnItsKeys) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::OutBack, Ease::Step}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // EXPECT_EQ compares floats exactly here, so an ease may not miss its ends by even a
        // rounding error.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        Clip clip("c", 0.3f);
        clip.Rotation("", {{0, 10}, {0.3f, 37.5f}}, ease);
        Element e;
        clip.Apply(e, 0.0f);
        EXPECT_EQ(e.Rotation, 10.0f);
        clip.Apply(e, 0.3f);
        EXPECT_EQ(e.Rotation, 37.5f);
    }
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);  // the overshoot
    EXPECT_EQ(ApplyEase(Ease::Step, 0.99f), 0.0f);
}

TEST_F(AnimatorTest, LoopingClipRaisesItsEventsEveryLoop) {
    int beats = 0;
    anim->AddState(IDLE, "Idle", 1.0f).Looping().Event(1.0f, [&] { ++beats; }).Rotation("", {{0, 0}, {1, 90}});
    tree.RunFrame(0.5);
    EXPECT_NEAR(card->Rotation, 45.0f, 1e-3);
    // The event sits at 1.0, the clip's own length, so it is raised when the ends at 1.0 and 2.0
    // are passed. The remaining 0.5 s of the third loop gives 45 of 90 degrees.
    tree.RunFrame(2.0);  // to 2.5: two ends passed
    EXPECT_EQ(beats, 2);
    EXPECT_NEAR(card->Rotation, 45.0f, 1e-3);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimatorTest, NextStateReturnsAndWritesTheParameterSoTheStateCanBeAskedForAgain) {
    anim->AddState(IDLE, "Idle", 1.0f).Looping();
    // When the clip ends, Then writes IDLE into the parameter too. Were SHOW left there, the
    // second SetInteger below would be no change and nothing would play.
    AddShow().Then(IDLE);
    anim->SetInteger("AnimationState", SHOW);
    tree.RunFrame(1.0);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_EQ(anim->GetInteger("AnimationState"), IDLE);
    anim->SetInteger("AnimationState", SHOW);
    tree.RunFrame(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end"}));
}

TEST_F(AnimatorTest, AStateWrittenByAnEndEventWinsOverNextState) {
    anim->AddState(IDLE, "Idle", 1.0f).Looping();
    anim->AddState(HIDE, "Hide", 1.0f);
    // This extra event shares its time with the clip's end. Its HIDE has to survive the move to
    // IDLE that Then would otherwise make.
    AddShow().Then(IDLE).Event(0.4f, [this] { anim->SetInteger("AnimationState", HIDE); });
    anim->SetInteger("AnimationState", SHOW);
    tree.RunFrame(1.0);
    tree.RunFrame(0.1);
    EXPECT_EQ(anim->CurrentStateName(), "Hide");
}

TEST_F(AnimatorTest, AnEventThatDeactivatesTheElementStopsTheRestOfTheStep) {
    Clip& c = anim->AddState(HIDE, "Hide", 1.0f);
    c.Event(0.5f, [this] { card->SetActive(false); });
    c.Event(0.6f, [this] { log.push_back("after"); });
    anim->SetInteger("AnimationState", HIDE);
    // One step passes both events, but the first switches the element off, so the one at 0.6 must
    // not be raised.
    tree.RunFrame(1.0);
    EXPECT_FALSE(card->IsActiveSelf());
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, ReactivationStartsAfreshFromTheDefaultValue) {
    int idleStarts = 0;
    anim->AddState(IDLE, "Idle", 1.0f).Event(0, [&] { ++idleStarts; });
    AddShow();
    tree.RunFrame(0.1);
    anim->SetInteger("AnimationState", SHOW);
    tree.RunFrame(1.0);
    card->SetActive(false);
    card->SetActive(true);
    EXPECT_EQ(anim->GetInteger("AnimationState"), IDLE);
    anim->SetInteger("AnimationState", SHOW);  // plays again although it was the value before
    tree.RunFrame(1.0);
    // Reactivation puts the parameter back to IDLE, but SHOW is written before a frame runs, so
    // Idle's start event isn't raised a second time. The six log lines are two full plays of the
    // show clip.
    EXPECT_EQ(idleStarts, 1);
    EXPECT_EQ(log.size(), 6u);
}

// A panel switched on by a clip's event after its own animator's turn in the frame is drawn at its clip's
// first pose, not as built (a screen's buttons flashed whole for one frame before fading in).
TEST_F(AnimatorTest, AnElementSwitchedOnLateInTheFrameIsDrawnAtItsFirstPose) {
    Element* panel = tree.Root().CreateChild("Panel");
    auto* panelAnimator = panel->AddComponent<Animator>();
    panelAnimator->AddState(IDLE, "FadeIn", 0.4f).Scale("", {{0, 0}, {0.4f, 1}});
    panel->SetActive(false);
    // Later is created after Panel, so its animator has its turn after Panel's and switches the
    // panel on when that turn has already gone by.
    tree.Root().CreateChild("Later")->AddComponent<Animator>()->AddState(IDLE, "Open", 1.0f).Event(0, [panel] {
        panel->SetActive(true);
    });
    // No pose gives -1, so a render phase that never ran would fail the checks below.
    float drawn = -1.0f;
    tree.RenderPhase = [&] { drawn = panel->Scale.x; };
    tree.RunFrame(0.1);
    EXPECT_FLOAT_EQ(drawn, 0.0f);
    EXPECT_EQ(panelAnimator->CurrentStateName(), "FadeIn");
    tree.RunFrame(0.2);
    // The frame that switched the panel on used none of its clip's time: 0.2 s of 0.4 s gives 0.5.
    EXPECT_FLOAT_EQ(drawn, 0.5f);  // and on from there
}

TEST_F(AnimatorTest, ClipsAnimateDescendantsByPathColourAndActiveFlag) {
    Element* front = card->CreateChild("Front");
    Element* image = front->CreateChild("Image");
    Image* picture = image->AddComponent<Image>();
    Element* spark = card->CreateChild("Spark");
    Clip& c = anim->AddState(SHOW, "Show", 1.0f);
    c.Colour("Front/Image", {{0, Color{1, 1, 1, 0}}, {1, Color{1, 0.5f, 0, 1}}});
    c.Position("Front", {{0, {0, 0}}, {1, {10, -20}}}, Ease::InOutCubic);
    c.Alpha("Front", {{0, 0}, {1, 1}});
    c.Active("Spark", {{0, false}, {0.5f, true}});
    // No element has this path. The track has to be passed over without disturbing the others.
    c.Scale("Missing/Child", {{0, 2}});
    float shine = -1;
    c.Custom("Front", [&shine](Element&, float v) { shine = v; }, {{0, 0}, {1, 0.8f}});
    anim->SetInteger("AnimationState", SHOW);
    anim->Update(0);
    EXPECT_FALSE(spark->IsActiveSelf());
    EXPECT_EQ(picture->GetColor().a, 0.0f);
    // At 0.6 s the key at 0.5 has been passed, so the spark is on before the clip ends.
    tree.RunFrame(0.6);
    EXPECT_TRUE(spark->IsActiveSelf());
    tree.RunFrame(1.0);
    EXPECT_EQ(picture->GetColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(front->Position, (Vector2{10, -20}));
    EXPECT_EQ(front->Alpha, 1.0f);
    EXPECT_EQ(shine, 0.8f);
}

TEST_F(AnimatorTest, UnknownValueKeepsTheCurrentClipAndOtherParametersAreOnlyStored) {
    anim->AddState(IDLE, "Idle", 1.0f).Looping();
    tree.RunFrame(0.1);
    // No state is numbered 42. The value is stored all the same, as the dump shows, while Idle
    // plays on.
    anim->SetInteger("AnimationState", 42);
    anim->SetInteger("Mood", 3);
    tree.RunFrame(0.1);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_EQ(anim->GetInteger("Mood"), 3);
    EXPECT_EQ(anim->GetInteger("Nothing"), 0);
    EXPECT_NE(anim->DumpState().find("AnimationState=42"), std::string::npos);
}

TEST(AnimatorParameterName, AnimStateAnimatorsAndANonZeroDefault) {
    SceneTree tree;
    Element* bee = tree.Root().CreateChild("Bee");
    // The parameter's name and default are given here. No state is numbered -1, so nothing plays
    // until 0 is written; with a default of 0 the clip would have run in the first frame.
    auto* anim = bee->AddComponent<Animator>("AnimState", -1);
    int shows = 0;
    anim->AddState(0, "Show", 0.2f).Event(0.2f, [&] { ++shows; });
    tree.RunFrame(1.0);
    EXPECT_EQ(shows, 0);
    anim->SetInteger("AnimState", 0);
    tree.RunFrame(1.0);
    EXPECT_EQ(shows, 1);
}

} // namespace
