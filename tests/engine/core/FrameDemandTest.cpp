// What a scene asks of the frame loop after a frame, and the pause of ambient motion after two minutes alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

using namespace zb;
using Pace = FrameDemand::Pace;

namespace {

constexpr double Step = 1.0 / 60;

// Takes a function that makes the sequence rather than a finished one, so the coroutine is created
// when Start runs, on an element already in a live tree.
class Waiter : public Component {
public:
    explicit Waiter(std::function<Sequence()> make) : make(std::move(make)) {}
    void Start() override { StartSequence("Wait", make()); }

private:
    std::function<Sequence()> make;
};

Sequence WaitSeconds(double seconds) { co_await Wait(seconds); }
Sequence WaitFrames() {
    // Never ends, so the demand for the next frame is still there whenever a test looks.
    for (;;) {
        co_await NextFrame();
    }
}

// A card with an idle loop (rocking) and a one-off flip.
Animator* AddCardAnimator(Element& card, bool loopHasEvent = false) {
    // The integer parameter "AnimState" picks the state of the same number, so setting it to 1
    // plays Rock and to 2 plays Flip.
    auto* animator = card.AddComponent<Animator>("AnimState", 0);
    animator->AddState(0, "Still", 0.0f).Rotation("", {{0, 0}});
    Clip& rock = animator->AddState(1, "Rock", 2.0f).Looping().Rotation("", {{0, -4}, {1.0f, 4}, {2.0f, -4}});
    // The callback is empty because only the presence of an event matters: a loop that has one
    // keeps running through the ambient pause.
    if (loopHasEvent) {
        rock.Event(1.0f, [] {});
    }
    animator->AddState(2, "Flip", 0.5f).Rotation("", {{0, 0}, {0.5f, 180}});
    return animator;
}

// One row of the table: build sets up the motion on a fresh element, and name labels the row when
// its check fails.
struct Case {
    const char* name;
    std::function<void(Element&)> build;
    Pace expected;
};

TEST(FrameDemand, EachKindOfMotionAsksForItsPace) {
    const Case cases[] = {
        {"nothing moves", [](Element&) {}, Pace::InputOnly},
        {"a still animator", [](Element& e) { AddCardAnimator(e); }, Pace::InputOnly},
        {"an idle loop", [](Element& e) { AddCardAnimator(e)->SetInteger("AnimState", 1); }, Pace::Ambient},
        {"a flip under way", [](Element& e) { AddCardAnimator(e)->SetInteger("AnimState", 2); }, Pace::Full},
        {"a timed wait", [](Element& e) { e.AddComponent<Waiter>([] { return WaitSeconds(3); }); }, Pace::Timed},
        {"a wait for frames", [](Element& e) { e.AddComponent<Waiter>(WaitFrames); }, Pace::Full},
        {"ambient sparkles", [](Element& e) { e.AddComponent<ParticleEmitter>()->Ambient = true; }, Pace::Ambient},
        {"a result's sparkles", [](Element& e) { e.AddComponent<ParticleEmitter>(); }, Pace::Full},
        {"a switched-off emitter", [](Element& e) { e.AddComponent<ParticleEmitter>()->Emitting = false; },
         Pace::InputOnly},
        {"a loop and a flip", [](Element& e) {
             // Alone this loop would ask for Ambient; together with the flip below, the more
             // demanding Full has to win.
             AddCardAnimator(*e.CreateChild("A"))->SetInteger("AnimState", 1);
             AddCardAnimator(*e.CreateChild("B"))->SetInteger("AnimState", 2);
         }, Pace::Full},
    };
    for (const Case& c : cases) {
        SceneTree tree;
        c.build(*tree.Root().CreateChild("Card"));
        // Start runs within the first frame, so the waiters have begun their sequences by then.
        // Two frames are about 0.033 s, far less than the 0.5 s flip or the 3 s wait, so both are
        // still under way when the pace is read.
        tree.RunFrame(Step);
        tree.RunFrame(Step);
        EXPECT_EQ(tree.Demand().NextPace(), c.expected) << c.name;
    }
}

TEST(FrameDemand, AFlipAsksForFullRateUntilItEndsThenNothing) {
    SceneTree tree;
    Animator* card = AddCardAnimator(*tree.Root().CreateChild("Card"));
    card->SetInteger("AnimState", 2);
    int fullFrames = 0;
    // Sixty frames make one second, twice the flip's length, so the loop also covers frames after
    // the flip. Frame 30 reaches 30/60 = 0.5 s and no longer counts as Full.
    for (int i = 0; i < 60; ++i) {
        tree.RunFrame(Step);
        fullFrames += tree.Demand().NextPace() == Pace::Full ? 1 : 0;
    }
    EXPECT_EQ(fullFrames, 29);  // the frames before the one that reaches 0.5 s
    EXPECT_EQ(tree.Demand().NextPace(), Pace::InputOnly);
}

TEST(FrameDemand, ATimedWaitAsksForAFrameAtItsTime) {
    SceneTree tree;
    tree.Root().CreateChild("Timer")->AddComponent<Waiter>([] { return WaitSeconds(2.5); });
    tree.RunFrame(Step);
    // The wait began inside the frame just run, so the time must be read before another frame
    // moves it on.
    const double started = Time::PreciseTime();
    ASSERT_EQ(tree.Demand().NextPace(), Pace::Timed);
    EXPECT_NEAR(tree.Demand().WakeTime(), started + 2.5, 1e-9);
    tree.RunFrame(2.5);  // the loop slept until then: the wait ends and nothing is left
    EXPECT_EQ(tree.Demand().NextPace(), Pace::InputOnly);
}

class AmbientPause : public ::testing::Test {
protected:
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product a hair below a whole number does
        // not lose one: 119.5 s gives 7170 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            tree.RunFrame(Step);
        }
    }
    // Members are initialised in the order they are declared: the tree must exist before the card,
    // and the card before its animator.
    SceneTree tree;
    Element* card = tree.Root().CreateChild("Card");
    Animator* animator = AddCardAnimator(*card);
};

TEST_F(AmbientPause, TwoMinutesAloneFreezeTheIdleLoopAndATouchResumesItWhereItStood) {
    animator->SetInteger("AnimState", 1);
    // Stops half a second short of the 120 s limit; the further second below passes it at 120.5 s.
    RunSeconds(119.5);
    EXPECT_FALSE(tree.Demand().AmbientPaused());
    EXPECT_EQ(tree.Demand().NextPace(), Pace::Ambient);
    RunSeconds(1.0);
    EXPECT_TRUE(tree.Demand().AmbientPaused());
    EXPECT_EQ(tree.Demand().NextPace(), Pace::InputOnly);
    const float frozenAt = animator->CurrentTime();
    const float pose = card->Rotation;
    RunSeconds(30);
    // Exact equality is meant here: a frozen clip does not advance at all, so there is no rounding
    // to allow for.
    EXPECT_EQ(animator->CurrentTime(), frozenAt);
    EXPECT_EQ(card->Rotation, pose);

    tree.Demand().NoteActivity(Time::PreciseTime());  // a touch or a spoken line
    tree.RunFrame(Step);
    EXPECT_FALSE(tree.Demand().AmbientPaused());
    EXPECT_EQ(tree.Demand().NextPace(), Pace::Ambient);
    // One step on from where it stood (the rock is 2 s long: a step past its end starts it again).
    EXPECT_NEAR(animator->CurrentTime(), std::fmod(frozenAt + Step, 2.0), 1e-4);
}

TEST_F(AmbientPause, WhatTheChildStartsPlaysWhilePausedAndALoopWithEventsNeverFreezes) {
    // The animator rests in its still state here, so the pause comes from the time without
    // activity and needs no loop to be playing.
    RunSeconds(121);
    ASSERT_TRUE(tree.Demand().AmbientPaused());
    // No activity is noted, yet the flip must play and ask for Full: the pause holds back ambient
    // motion only.
    animator->SetInteger("AnimState", 2);  // the game flips the card, say at a timer
    tree.RunFrame(Step);
    EXPECT_EQ(animator->CurrentStateName(), "Flip");
    EXPECT_EQ(tree.Demand().NextPace(), Pace::Full);

    Element* other = tree.Root().CreateChild("Other");
    Animator* withEvent = AddCardAnimator(*other, true);
    withEvent->SetInteger("AnimState", 1);
    // Sixty steps bring the loop to about 1 s, whereas a frozen one would have stayed near 0.
    RunSeconds(1);
    EXPECT_GT(withEvent->CurrentTime(), 0.9f);
}

TEST_F(AmbientPause, AnAmbientEmitterFreezesItsSparklesWhilePaused) {
    auto* sparkles = card->AddComponent<ParticleEmitter>();
    // Without this flag the emitter asks for Full, as the table of paces above shows.
    sparkles->Ambient = true;
    RunSeconds(121);
    ASSERT_TRUE(tree.Demand().AmbientPaused());
    const size_t live = sparkles->ParticleCount();
    // With no live particles, the equal counts below would prove nothing.
    ASSERT_GT(live, 0u);
    RunSeconds(5);
    EXPECT_EQ(sparkles->ParticleCount(), live);
    EXPECT_EQ(tree.Demand().NextPace(), Pace::InputOnly);
}

} // namespace
