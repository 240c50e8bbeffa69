/*
 * Checks how animators and particle emitters behave while the reduced motion query answers yes.
 * The fixture installs a query that reads its calm flag, so a test can switch calm on and off
 * between frames and watch the next frame follow. Frames runs steps of a sixtieth of a second; the
 * positions, event logs, particle counts and the tree's requested frame pace show the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/anim/ReducedMotion.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"

using namespace zb;

namespace {

// A scene whose calm question the test answers; the engine asks it afresh at every use.
class ReducedMotionTest : public ::testing::Test {
protected:
    void SetUp() override { ReducedMotion::SetQuery([this] { return calm; }); }
    // The query holds a pointer to this fixture and is set globally, so it has to be removed
    // before the fixture is gone.
    void TearDown() override { ReducedMotion::SetQuery(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            tree.RunFrame(1 / 60.0);
        }
    }

    bool calm = true;
    SceneTree tree;
    Element* card = tree.Root().CreateChild("Card");
};

} // namespace

TEST_F(ReducedMotionTest, AmbientLoopsStandStillAtTheirFirstPoseAndMoveAgainWhenCalmEnds) {
    auto* anim = card->AddComponent<Animator>();
    anim->AddState(0, "Bob", 2.0f).Looping().PositionY("", {{0, -20}, {1.0f, 20}, {2.0f, -20}});
    calm = false;
    // Thirty frames are 0.5 s, partway along the first second's climb from -20 to 20.
    Frames(30);
    EXPECT_GT(card->Position.y, -20.0f) << "bobbing while calm is off";

    calm = true;  // chosen mid-bob: back to the first pose, and nothing asks for ambient frames
    Frames(1);
    EXPECT_FLOAT_EQ(card->Position.y, -20.0f);
    Frames(90);
    EXPECT_FLOAT_EQ(card->Position.y, -20.0f);
    EXPECT_EQ(tree.Demand().NextPace(), FrameDemand::Pace::InputOnly);

    calm = false;
    Frames(30);
    EXPECT_GT(card->Position.y, -20.0f);
}

TEST_F(ReducedMotionTest, AnAmbientClipWithEventsIsOverInOneStepAndOtherClipsKeepTheirPaceOrTheirCalmSpeed) {
    auto* anim = card->AddComponent<Animator>();
    std::vector<std::string> log;
    anim->AddState(0, "Rest", 0.0f).Rotation("", {{0, 0}});
    // Ambient marks a clip that plays once as mere decoration. In calm it is finished in a single
    // frame instead of 1.6 s, but its end event still comes, so code waiting for it isn't left
    // hanging.
    anim->AddState(1, "Wave", 1.6f).Ambient().Rotation("", {{0, 0}, {0.8f, 14}, {1.6f, 0}}).Event(1.6f, [&] {
        log.push_back("wave end");
    });
    anim->AddState(2, "Move", 1.0f).PositionX("", {{0, 0}, {1.0f, 100}}).Event(1.0f, [&] { log.push_back("move end"); });
    anim->AddState(3, "Quick", 1.0f).Calm(2.0f).PositionX("", {{0, 0}, {1.0f, 100}}).Event(1.0f, [&] {
        log.push_back("quick end");
    });

    anim->SetInteger("AnimationState", 1);
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"wave end"});
    EXPECT_FLOAT_EQ(card->Rotation, 0.0f);

    anim->SetInteger("AnimationState", 2);
    Frames(30);
    EXPECT_NEAR(card->Position.x, 50.0f, 2.0f) << "a clip without a calm speed keeps its own pace";
    anim->SetInteger("AnimationState", 3);
    // Calm(2) doubles the speed: thirty frames are 0.5 s, which covers the whole 1 s clip and
    // reaches 100, where the clip before it only got to about 50.
    Frames(30);
    EXPECT_FLOAT_EQ(card->Position.x, 100.0f);
    EXPECT_EQ(log.back(), "quick end") << "twice as fast: over in half a second";
}

TEST_F(ReducedMotionTest, APopInSettlesWithoutOvershooting) {
    auto* anim = card->AddComponent<Animator>();
    anim->AddState(0, "Open", 0.3f).Scale("", {{0, 0.85f}, {0.3f, 1.0f}}, Ease::OutBack);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The largest scale is kept over every frame because the final value is 1 with or without
        // an overshoot.
        largest = std::max(largest, card->Scale.x);
    }
    EXPECT_FLOAT_EQ(largest, 1.0f);
    EXPECT_FLOAT_EQ(card->Scale.x, 1.0f);
}

TEST_F(ReducedMotionTest, NoParticleIsBornAndTheFlyingOnesGo) {
    auto* sparks = card->AddComponent<ParticleEmitter>();
    sparks->Rate = 30;
    calm = false;
    Frames(20);
    ASSERT_GT(sparks->ParticleCount(), 0u);
    calm = true;
    Frames(1);
    EXPECT_EQ(sparks->ParticleCount(), 0u);
    // A burst asked for during calm adds nothing either, and with no particles flying the tree
    // waits for input alone.
    sparks->Burst(10);
    Frames(20);
    EXPECT_EQ(sparks->ParticleCount(), 0u);
    EXPECT_EQ(tree.Demand().NextPace(), FrameDemand::Pace::InputOnly);
}
