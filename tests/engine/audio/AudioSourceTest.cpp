/*
 * Checks how an audio source drives voices on a fake platform that records what was played, at
 * what volume and on which channel. Calls on the source start, stop or adjust a voice, and running
 * frames on the scene tree moves time on so that a clip can end. A source sounds only while it is
 * enabled and its element is active inside a running tree, and the tests switch these conditions
 * off and on in different orders. One source with a half-second clip is made afresh for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneTree.h"
#include "support/FakePlatform.h"

using namespace zb;

namespace {

// Builds a clip around ready-made data, so these tests need no content folder and do not touch the
// asset cache.
std::shared_ptr<AudioClip> MakeClip(const std::string& path, float seconds) {
    return std::make_shared<AudioClip>(path, std::make_shared<FakeAudioData>(path + ".ogg", seconds));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform has to be in place before a source can play, since the voices are started
        // on it.
        Platform::Set(&platform);
        holder = tree.Root().CreateChild("EffectsAS");
        source = holder->AddComponent<AudioSource>();
        source->Clip = MakeClip("Audio/Success", 0.5f);
    }

    FakePlatform platform;  // before the tree: sources stop their voices when the tree goes
    SceneTree tree;
    Element* holder = nullptr;
    AudioSource* source = nullptr;
};

using Played = std::vector<std::pair<std::string, float>>;

} // namespace

TEST_F(AudioSourceTest, PlayStartsTheClipFromTheStartAndItEndsWithTheClip) {
    source->SetVolume(0.9f);
    source->Play();
    EXPECT_EQ(platform.audio.Played(), (Played{{"Audio/Success", 0.9f}}));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(platform.audio.GetVoice(0).loop);
    EXPECT_EQ(platform.audio.GetVoice(0).channel, "EffectsAS") << "the source names its element as the player";

    // The clip lasts 0.5 seconds: after one step 0.3 have passed and it still sounds, after two
    // 0.6 have and it is over.
    tree.RunFrame(0.3);
    EXPECT_TRUE(source->IsPlaying());
    tree.RunFrame(0.3);
    EXPECT_FALSE(source->IsPlaying()) << "a finished voice is not playing";
    EXPECT_EQ(source->DumpState(), "AudioSource clip=Audio/Success playing=0 volume=0.90");

    source->Play();  // a finished clip plays again
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->DumpState(), "AudioSource clip=Audio/Success playing=1 volume=0.90");
}

TEST_F(AudioSourceTest, PlayingAgainStopsTheVoiceThatIsSounding) {
    source->Play();
    // Changing the clip alone does not swap the sound; the next Play does. No frame runs in
    // between, so the first clip is silenced by Play and not by reaching its end.
    source->Clip = MakeClip("Audio/Error", 2.0f);
    source->Play();
    EXPECT_EQ(platform.audio.Playing(), (std::vector<std::string>{"Audio/Error"}));

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(platform.audio.Playing().empty());
    source->Stop();  // twice is harmless
}

TEST_F(AudioSourceTest, AnEmptyClipPlaysNothingAndStopsWhatWasPlaying) {
    source->Play();
    source->Clip = nullptr;  // a missing resource
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(platform.audio.Playing().empty());
    // The count includes voices that have stopped, so 1 means the second Play created none.
    EXPECT_EQ(platform.audio.VoiceCount(), 1u);
    EXPECT_EQ(source->DumpState(), "AudioSource clip=none playing=0 volume=1.00");
}

TEST_F(AudioSourceTest, SoundNeedsTheComponentEnabledAndItsElementActive) {
    struct Case {
        const char* name;
        void (*silence)(Element& parent, Element& holder, AudioSource& source);
    };
    const std::vector<Case> cases = {
        {"source disabled", [](Element&, Element&, AudioSource& s) { s.SetEnabled(false); }},
        {"element inactive", [](Element&, Element& h, AudioSource&) { h.SetActive(false); }},
        {"parent inactive", [](Element& p, Element&, AudioSource&) { p.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent and source for each case keep one case's switched-off state from reaching
        // the next.
        Element* parent = tree.Root().CreateChild(std::string("Audio ") + c.name);
        Element* element = parent->CreateChild("MusicAS");
        auto* music = element->AddComponent<AudioSource>();
        music->Clip = MakeClip("Audio/Music/Background", 60.0f);

        music->Play();
        ASSERT_TRUE(music->IsPlaying());
        // First the sound is cut while playing, then Play is tried in the same state; the voice
        // count shows that no voice was started and stopped again.
        c.silence(*parent, *element, *music);
        EXPECT_FALSE(music->IsPlaying()) << "switching off stops the sound";

        size_t before = platform.audio.VoiceCount();
        music->Play();
        EXPECT_EQ(platform.audio.VoiceCount(), before) << "and Play does nothing while off";
        EXPECT_FALSE(music->IsPlaying());
    }

    // An element outside the running tree is silent too.
    Element detached("Detached");
    auto* loose = detached.AddComponent<AudioSource>();
    loose->Clip = MakeClip("Audio/Done", 1.0f);
    loose->Play();
    EXPECT_FALSE(loose->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliedToTheSoundingVoice) {
    struct Case {
        float set;
        float expected;
    };
    // Values outside 0 to 1 go to the nearer end. NaN needs thought when changing this: it
    // compares false with every number, so a clamp made of comparisons can let it through, and
    // here it must become 0.
    const std::vector<Case> cases = {{0.5f, 0.5f}, {-0.016f, 0.0f}, {1.2f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                     {std::nanf(""), 0.0f}};
    source->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        source->SetVolume(c.set);
        EXPECT_EQ(source->GetVolume(), c.expected);
        EXPECT_EQ(platform.audio.GetVoice(0).volume, c.expected);
    }
    // A fade that steps past the end stays at the end.
    source->SetVolume(0.9f);
    for (int step = 0; step < 20; ++step) {
        // Twenty steps from 0.9 would reach 1.06. The 13th is the first to pass 1 (0.9 + 13 *
        // 0.008 = 1.004), and from there the stored volume must hold at exactly 1.
        source->SetVolume(source->GetVolume() + 0.008f);
    }
    EXPECT_EQ(source->GetVolume(), 1.0f);
}

TEST_F(AudioSourceTest, AMusicSourceStartsWhenEnabledAndLoops) {
    auto music = std::make_unique<Element>("BackgroundAS");
    auto* background = music->AddComponent<AudioSource>();
    background->Clip = MakeClip("Audio/Music/Background", 2.0f);
    background->Loop = true;
    background->PlayOnEnable = true;
    background->SetVolume(0.9f);
    // The element is enabled on joining the tree, so clip, loop and volume have to be set before
    // this call for PlayOnEnable to use them.
    Element* element = tree.Root().AddChild(std::move(music));

    EXPECT_EQ(platform.audio.Played(), (Played{{"Audio/Music/Background", 0.9f}}));
    EXPECT_TRUE(platform.audio.GetVoice(0).loop);
    // Five seconds pass over a two-second clip, so the music runs through its end twice.
    for (int frame = 0; frame < 5; ++frame) {
        tree.RunFrame(1.0);
    }
    EXPECT_TRUE(background->IsPlaying()) << "looping music outlasts its clip";

    background->SetEnabled(false);  // the cross-fade switches it off
    EXPECT_FALSE(background->IsPlaying());
    background->SetEnabled(true);
    EXPECT_TRUE(background->IsPlaying());

    element->SetActive(false);  // music off in the settings
    EXPECT_FALSE(background->IsPlaying());
    // Disabled while its element is off, the source must stay silent when the element returns;
    // both conditions have to hold before PlayOnEnable starts it again.
    background->SetEnabled(false);
    element->SetActive(true);
    EXPECT_FALSE(background->IsPlaying()) << "the element alone is not enough";
    background->SetEnabled(true);
    EXPECT_TRUE(background->IsPlaying());
    // After several restarts exactly one voice sounds, so none of the earlier ones was left
    // running.
    EXPECT_EQ(platform.audio.Playing(), (std::vector<std::string>{"Audio/Music/Background"}));

    // A source without PlayOnEnable stays silent when enabled.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheElementStopsItsSound) {
    source->Clip = MakeClip("Audio/Music/Competition", 60.0f);
    source->Play();
    holder->Destroy();
    // Destruction is followed by a frame before the check. The step is tiny beside a 60-second
    // clip, so the silence cannot come from the clip ending.
    tree.RunFrame(0.016);
    EXPECT_TRUE(platform.audio.Playing().empty());
}
