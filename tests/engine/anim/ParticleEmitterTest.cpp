/*
 * Takes one emitter through steady emission, fading, dying out, a burst and deactivation, counting
 * its particles after each stage and rendering them once to compare their transparency.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "support/RecordingRenderer.h"

using namespace zb;

TEST(ParticleEmitter, EmitsAtItsRateFadesOutAndLeavesTheGameRandomAlone) {
    SceneTree tree;
    Element* cam = tree.Root().CreateChild("Camera");
    cam->Position = {960, 540};
    cam->AddComponent<Camera>();
    Element* marker = tree.Root().CreateChild("TurnMarker");
    marker->Position = {960, 540};
    auto* sparks = marker->AddComponent<ParticleEmitter>();
    sparks->Rate = 10;
    sparks->Lifetime = 1.0f;

    // The number is drawn once, then the same seed is set again. If the emitter took from the
    // shared generator during the frames, the later draw would differ from this one.
    Random::Seed(7);
    int expected = Random::Range(0, 1000000);
    Random::Seed(7);
    // Five frames of 0.1 s at a rate of 10 a second give five particles.
    for (int i = 0; i < 5; ++i) {
        tree.RunFrame(0.1);
    }
    EXPECT_EQ(sparks->ParticleCount(), 5u);
    EXPECT_EQ(Random::Range(0, 1000000), expected);

    RecordingRenderer renderer;
    SceneRenderer sceneRenderer;
    sceneRenderer.Render(tree, renderer);
    ASSERT_EQ(renderer.Quads.size(), 5u);
    // The oldest (0.4 s of 1 s) is more transparent than the newest.
    EXPECT_LT(renderer.Quads.front().tint.a, renderer.Quads.back().tint.a);

    for (int i = 0; i < 20; ++i) {
        tree.RunFrame(0.1);
    }
    EXPECT_LE(sparks->ParticleCount(), 11u);  // a lifetime's worth, the old ones gone
    sparks->Emitting = false;
    // The step is longer than the 1 s lifetime, so with emission off no particle can outlive it.
    tree.RunFrame(1.5);
    EXPECT_EQ(sparks->ParticleCount(), 0u);
    sparks->Burst(3);
    EXPECT_EQ(sparks->ParticleCount(), 3u);
    marker->SetActive(false);
    EXPECT_EQ(sparks->ParticleCount(), 0u);
}
