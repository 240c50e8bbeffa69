#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "game/SettingsContoller.h"
#include "game/UI/CalmMark.h"

// The still star stands in for the turn sparkles only in calm mode, and only while they would be flying.
TEST_F(GameFixture, CalmMarkShowsOnlyInCalmModeWhileItsSparklesEmit) {
    zb::SceneTree tree;
    zb::Element* sparkles = tree.Root().CreateChild("ParticleSystem");
    auto* emitter = sparkles->AddComponent<zb::ParticleEmitter>();
    zb::Element* star = sparkles->CreateChild("CalmMark");
    star->AddComponent<CalmMark>();
    struct Case {
        bool calm;
        bool emitting;
        float alpha;
    };
    for (Case c : {Case{false, true, 0}, Case{false, false, 0}, Case{true, true, 1}, Case{true, false, 0}}) {
        SettingsContoller::SetCalmModeState(c.calm);
        emitter->Emitting = c.emitting;
        tree.RunFrame(1 / 60.0);
        EXPECT_EQ(star->Alpha, c.alpha) << "calm " << c.calm << " emitting " << c.emitting;
    }
}
