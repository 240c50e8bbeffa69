/*
 * Runs AudioController in a live scene tree on a fake platform and compares what the fake device
 * plays, and how loud the two music sources are, with worked-out values. The fixture builds the
 * channel elements and adds the controller, which publishes its sources through static pointers;
 * the tests then call static functions and step frames so that fades and voice lowerings move on.
 * Clips have to be registered with the platform before they are loaded, and CreateController has
 * to run before a test touches a source.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/SettingsContoller.h"

namespace {

// The fade tests count on one fade step per frame of this length, so their frame counts are step
// counts.
constexpr double frame = 1.0 / 60.0;

class Audio : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        zb::Time::Reset();
        // The controller loads these four while it is being created, so they must exist before
        // CreateController; each lasts half a second.
        for (const char* effect : {"Audio/Success", "Audio/Error", "Audio/Done", "Audio/Finded"}) {
            platform.AddAudio(effect, 0.5f);
        }
    }
    void TearDown() override {
        // The scene goes while the platform and the store are still set up, and its end clears the
        // controller's static pointers.
        tree.reset();
        GameFixture::TearDown();
    }

    // The controller as the scene builds it: five channels below it, the music in its normal state.
    void CreateController() {
        tree = std::make_unique<zb::SceneTree>();
        zb::Element* owner = tree->Root().CreateChild("Audio");
        for (const char* name : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            auto* source = owner->CreateChild(name)->AddComponent<zb::AudioSource>();
            if (std::string(name) == "BackgroundAS" || std::string(name) == "CompetitionAS") {
                source->Loop = true;
                source->PlayOnEnable = true;
            }
        }
        // Competition music starts silent and disabled; StartCompetition enables it and raises it
        // from 0.
        auto* competition = owner->Find("CompetitionAS")->GetComponent<zb::AudioSource>();
        competition->SetVolume(0.0f);
        competition->SetEnabled(false);
        owner->Find("BackgroundAS")->GetComponent<zb::AudioSource>()->SetVolume(0.9f);
        // Added last, because on creation it takes its sources from the children built above.
        controller = owner->AddComponent<AudioController>();
    }
    void Frames(int count, double step = frame) {
        for (int i = 0; i < count; ++i) {
            tree->RunFrame(step);
        }
    }
    static float Background() { return AudioController::BackgroundSource->GetVolume(); }
    static float Competition() { return AudioController::CompetitionSource->GetVolume(); }

    std::unique_ptr<zb::SceneTree> tree;
    // Owned by the tree, so it dangles once the tree is reset.
    AudioController* controller = nullptr;
};

} // namespace

TEST_F(Audio, ClipPathsFollowTheLanguage) {
    struct Case {
        AppLanguageType language;
        std::string (*path)();
        const char* expected;
    };
    // These lambdas capture nothing, so they convert to the plain function pointer in Case, and
    // each path is worked out after the language is set.
    auto cupWin = [] { return AudioController::VoicePath("CupWin"); };
    auto whereIs2a = [] { return AudioController::WhereIsClipPath(2, true); };
    auto whereIs2 = [] { return AudioController::WhereIsClipPath(2, false); };
    auto thisIs3a = [] { return AudioController::WhoIsItClipPath(3, true); };
    auto whichAre1 = [] { return AudioController::WhichAreClipPath(1, false); };
    // A true second argument adds the letter a, as in WhereIs_2a against WhereIs_2; Ukrainian uses
    // the folder without a suffix.
    const Case cases[] = {
        {AppLanguageType::English, cupWin, "AudioEN/CupWin"},
        {AppLanguageType::Polish, cupWin, "AudioPL/CupWin"},
        {AppLanguageType::Ukrainian, cupWin, "Audio/CupWin"},
        {AppLanguageType::English, whereIs2a, "AudioEN/WhereIs/WhereIs_2a"},
        {AppLanguageType::Ukrainian, whereIs2, "Audio/WhereIs/WhereIs_2"},
        {AppLanguageType::English, thisIs3a, "AudioEN/WhoIsIt/ThisIs_3a"},
        {AppLanguageType::Polish, whichAre1, "AudioPL/WhichAre/WhichAre_1"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(c.path(), c.expected);
    }
    // A value outside the defined languages falls back to the folder that Ukrainian uses.
    EXPECT_EQ(AudioController::AudioFolder(static_cast<AppLanguageType>(5)), "Audio");
}

TEST_F(Audio, NamedClipsLoadFromTheLanguageFolder) {
    struct Case {
        std::shared_ptr<zb::AudioClip> (*load)();
        const char* suffix;
    };
    const Case cases[] = {
        {AudioController::CupWin, "CupWin"},
        {AudioController::ChooseNewDeck, "ChooseNewDeck"},
        {AudioController::TheSmartestCupWin, "TheSmartestCupWin"},
        {AudioController::NewLevel1, "NewLevel_1"},
        {AudioController::NewLevel5, "NewLevel_5"},
        {AudioController::LanguageDiscription, "LanguageDiscription"},
    };
    for (const char* folder : {"Audio", "AudioEN", "AudioPL"}) {
        SetLanguage(folder == std::string("Audio") ? AppLanguageType::Ukrainian
                    : folder == std::string("AudioEN") ? AppLanguageType::English
                                                       : AppLanguageType::Polish);
        for (const Case& c : cases) {
            std::string path = std::string(folder) + "/" + c.suffix;
            platform.AddAudio(path);
            auto clip = c.load();
            ASSERT_TRUE(clip) << path;
            EXPECT_EQ(clip->Path(), path);
        }
    }
    SetLanguage(AppLanguageType::English);
    platform.AddAudio("AudioEN/WhereIs/WhereIs_2a");
    ASSERT_TRUE(AudioController::WhereIsClip(2, true));
    EXPECT_EQ(AudioController::WhereIsClip(2, true)->Path(), "AudioEN/WhereIs/WhereIs_2a");
}

TEST_F(Audio, CreationTakesTheChannelsAndTheEffectsFromTheCommonFolder) {
    // Polish is chosen so that an effect loaded from the language folder would show up as AudioPL
    // and fail the path checks below.
    SetLanguage(AppLanguageType::Polish);
    CreateController();
    EXPECT_EQ(AudioController::Instanse, controller);
    zb::Element* owner = controller->GetElement();
    EXPECT_EQ(AudioController::BackgroundSource, owner->Find("BackgroundAS")->GetComponent<zb::AudioSource>());
    EXPECT_EQ(AudioController::EffectsSource, owner->Find("EffectsAS")->GetComponent<zb::AudioSource>());
    EXPECT_EQ(AudioController::CompetitionSource, owner->Find("CompetitionAS")->GetComponent<zb::AudioSource>());
    EXPECT_EQ(AudioController::CharacterAudioSource, owner->Find("CharacterAS")->GetComponent<zb::AudioSource>());
    EXPECT_EQ(AudioController::MagicEffectsSource, owner->Find("MagicEffectsAS")->GetComponent<zb::AudioSource>());
    ASSERT_TRUE(AudioController::Success && AudioController::Error && AudioController::Done && AudioController::Finded);
    EXPECT_EQ(AudioController::Success->Path(), "Audio/Success");
    EXPECT_EQ(AudioController::Error->Path(), "Audio/Error");
    EXPECT_EQ(AudioController::Done->Path(), "Audio/Done");
    EXPECT_EQ(AudioController::Finded->Path(), "Audio/Finded");
    EXPECT_TRUE(AudioController::BackgroundSource->GetElement()->IsActiveSelf());
    EXPECT_TRUE(AudioController::CompetitionSource->GetElement()->IsActiveSelf());
    tree.reset();
    EXPECT_EQ(AudioController::Instanse, nullptr) << "nothing dangles after the scene is gone";
    EXPECT_EQ(AudioController::EffectsSource, nullptr);
}

TEST_F(Audio, MusicOffMakesTheMusicElementsInactiveOnly) {
    SettingsContoller::SetMusicState(false);
    CreateController();
    EXPECT_FALSE(AudioController::BackgroundSource->GetElement()->IsActiveSelf());
    EXPECT_FALSE(AudioController::CompetitionSource->GetElement()->IsActiveSelf());
    // Drops whatever was recorded while the scene was built, so the list below holds just these
    // three calls.
    platform.audio.ClearPlayed();
    AudioController::Play(AudioController::Success);
    AudioController::PlayEffect(AudioController::Error);
    AudioController::PlayCharacter(AudioController::Done);
    EXPECT_EQ(platform.audio.PlayedLabels(), (std::vector<std::string>{"Audio/Success", "Audio/Error", "Audio/Done"}));
    // The sources kept their own enabled flag while the elements were inactive, so activating the
    // elements is enough to bring the music back.
    AudioController::SetMusicElementsActive(true);
    EXPECT_TRUE(AudioController::BackgroundSource->IsActiveAndEnabled());
}

TEST_F(Audio, EffectChannelsRestartTheirClip) {
    CreateController();
    AudioController::PlayEffect(AudioController::Success);
    AudioController::PlayEffect(AudioController::Error);
    EXPECT_EQ(platform.audio.Playing(), std::vector<std::string>{"Audio/Error"}) << "the magic channel plays one at a time";
    AudioController::Play(AudioController::Finded);
    EXPECT_TRUE(AudioController::EffectsSource->IsPlaying());
    EXPECT_EQ(AudioController::EffectsSource->Clip->Path(), "Audio/Finded");
}

TEST_F(Audio, CalmModeHalvesBothEffectChannelsAndLeavesTheVoiceAlone) {
    CreateController();
    platform.AddAudio("AudioEN/Hello", 1.0f);
    struct Case {
        const char* calm;  // nullptr: never chosen
        float effects;
    };
    for (Case c : {Case{nullptr, 1.0f}, Case{"1", 0.5f}, Case{"0", 1.0f}}) {
        // This also drops the stored language, so the voice path follows the device language,
        // English here, and AudioEN/Hello is the clip to register.
        zb::Prefs::DeleteAll();
        if (c.calm != nullptr) {
            zb::Prefs::SetInt("calmMode", std::stoi(c.calm));
        }
        platform.audio.ClearPlayed();
        AudioController::Play(AudioController::Finded);
        AudioController::PlayEffect(AudioController::Success);
        AudioController::PlayCharacter(AudioController::LoadVoice("Hello"));
        using Played = std::vector<std::pair<std::string, float>>;
        // Each pair is a clip and the volume it was played at: with calm mode at 1 both effects
        // drop from 1.0 to 0.5 while the voice stays at 1.0.
        EXPECT_EQ(platform.audio.Played(), (Played{{"Audio/Finded", c.effects}, {"Audio/Success", c.effects},
                                                 {"AudioEN/Hello", 1.0f}}))
            << (c.calm ? c.calm : "absent");
    }
}

TEST_F(Audio, AVoiceLowersTheMusicForItsLengthAndAQuarterSecond) {
    SetLanguage(AppLanguageType::English);
    platform.AddAudio("AudioEN/Hello", 1.0f);
    CreateController();
    AudioController::PlayCharacter(AudioController::LoadVoice("Hello"));
    EXPECT_FLOAT_EQ(Background(), 0.2f);
    EXPECT_FLOAT_EQ(Competition(), 0.0f) << "a disabled music source is left alone";
    // The clip lasts 1.0 s and the lowering 0.25 s longer, so it ends at 1.25 s: 31 frames stop
    // just short of that and 33 are past it.
    Frames(31, 0.04);  // 1.24 s
    EXPECT_FLOAT_EQ(Background(), 0.2f);
    Frames(2, 0.04);  // 1.32 s
    EXPECT_FLOAT_EQ(Background(), 0.9f);
    EXPECT_FLOAT_EQ(Competition(), 0.0f);
}

TEST_F(Audio, ASecondPromptCutsTheFirstAndExtendsTheLowering) {
    SetLanguage(AppLanguageType::Ukrainian);
    platform.AddAudio("Audio/Hello", 1.0f);
    platform.AddAudio("Audio/FirstPlay", 2.0f);
    CreateController();
    AudioController::PlayCharacter(AudioController::LoadVoice("Hello"));
    Frames(2, 0.05);  // 0.1 s later
    AudioController::PlayCharacter(AudioController::LoadVoice("FirstPlay"));
    std::vector<std::string> playing = platform.audio.Playing();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "Audio/Hello"), 0);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "Audio/FirstPlay"), 1);
    // The first prompt alone would have let the music up at 1.25 s, so a low volume at 1.4 s shows
    // that its end no longer counts.
    Frames(26, 0.05);  // 1.4 s: past the first prompt's end
    EXPECT_FLOAT_EQ(Background(), 0.2f);
    // The new end is 0.1 + 2.0 + 0.25 = 2.35 s, which lies between 46 frames (2.3 s) and 48 frames
    // (2.4 s).
    Frames(18, 0.05);  // 2.3 s
    EXPECT_FLOAT_EQ(Background(), 0.2f);
    Frames(2, 0.05);  // 2.4 s, past 0.1 + 2.0 + 0.25
    // The music returns to 0.9, so the second prompt must not take the already lowered 0.2 as the
    // volume to go back to.
    EXPECT_FLOAT_EQ(Background(), 0.9f);
}

TEST_F(Audio, AMissingVoiceClipPlaysNothingAndLowersOnlyBriefly) {
    SetLanguage(AppLanguageType::Polish);
    CreateController();
    LogLines();
    AudioController::PlayCharacter(AudioController::LoadVoice("Hello"));  // not in the content
    EXPECT_EQ(LogLines().size(), 1u) << "one line for the missing clip";
    EXPECT_FALSE(AudioController::CharacterAudioSource->IsPlaying());
    EXPECT_FLOAT_EQ(Background(), 0.2f);
    // With no clip the length counts as zero and 0.25 s of lowering remains, which 10 frames of
    // 0.04 s outlast.
    Frames(10, 0.04);  // 0.4 s: past the quarter second
    EXPECT_FLOAT_EQ(Background(), 0.9f);
}

TEST_F(Audio, FadeIntoTheCompetitionTakes113Steps) {
    CreateController();
    AudioController::StartCompetition();
    EXPECT_TRUE(AudioController::CompetitionSource->IsEnabled());
    // Each step takes 0.016 from the background and gives the competition 0.008, so the old music
    // is gone about halfway through the new one's rise.
    EXPECT_NEAR(Background(), 0.884f, 1e-5);  // the first step comes at once
    EXPECT_NEAR(Competition(), 0.008f, 1e-5);
    // One step is already done, so 55 frames make 56: 0.9 - 56 * 0.016 = 0.004, and the 57th step
    // stops at 0 and does not go below.
    Frames(55);  // 56 steps
    EXPECT_NEAR(Background(), 0.004f, 1e-4);
    Frames(1);  // 57
    EXPECT_FLOAT_EQ(Background(), 0.0f);
    // After 112 steps the competition is at 112 * 0.008 = 0.896, still under 0.9, so a 113th step
    // is needed and overshoots to 0.904.
    Frames(55);  // 112
    EXPECT_NEAR(Competition(), 0.896f, 1e-4);
    EXPECT_TRUE(AudioController::BackgroundSource->IsEnabled());
    Frames(1);  // 113
    EXPECT_NEAR(Competition(), 0.904f, 1e-4);
    EXPECT_TRUE(AudioController::BackgroundSource->IsEnabled());
    Frames(1);  // the loop sees 0.904 and ends
    EXPECT_FALSE(AudioController::BackgroundSource->IsEnabled());
    EXPECT_FLOAT_EQ(Background(), 0.0f);
    EXPECT_NEAR(Competition(), 0.904f, 1e-4);
    Frames(10);
    EXPECT_NEAR(Competition(), 0.904f, 1e-4) << "nothing runs any more";
}

TEST_F(Audio, FadeBackMirrorsIt) {
    CreateController();
    AudioController::StartCompetition();
    Frames(200);
    AudioController::EndCompetition();
    EXPECT_TRUE(AudioController::BackgroundSource->IsEnabled());
    // Starts at 1 because EndCompetition takes the first step itself; the background then needs
    // 113 steps of 0.008 to pass 0.9.
    int steps = 1;
    // The limit of 500 turns a fade that stalls into a failed check and not an endless loop.
    while (Background() < 0.9f && steps < 500) {
        EXPECT_TRUE(AudioController::CompetitionSource->IsEnabled());
        Frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 113);
    Frames(1);
    EXPECT_FALSE(AudioController::CompetitionSource->IsEnabled());
    EXPECT_FLOAT_EQ(Competition(), 0.0f);
    EXPECT_TRUE(AudioController::BackgroundSource->IsEnabled());
}

TEST_F(Audio, AReversalMidFadeGoesOnFromTheVolumesReached) {
    CreateController();
    AudioController::StartCompetition();
    Frames(30);  // 31 steps
    float background = Background();
    float competition = Competition();
    EXPECT_NEAR(background, 0.9f - 31 * 0.016f, 1e-4);
    AudioController::EndCompetition();
    // From 0.404 and 0.248 the reversal takes its first step at once, to about 0.412 and 0.232,
    // with no jump to the end of the first fade.
    EXPECT_NEAR(Background(), background + 0.008f, 1e-5);
    EXPECT_NEAR(Competition(), competition - 0.016f, 1e-5);
    int frames = 0;
    // A first fade still running beside the second would pull the background down again and could
    // disable it, so both sources are checked in every frame.
    while (Background() < 0.9f && frames < 500) {
        EXPECT_TRUE(AudioController::CompetitionSource->IsEnabled());
        EXPECT_TRUE(AudioController::BackgroundSource->IsEnabled());
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 55);  // 0.404 back up to 0.9 in steps of 0.008
    Frames(1);
    EXPECT_FALSE(AudioController::CompetitionSource->IsEnabled());
    EXPECT_FLOAT_EQ(Competition(), 0.0f);
    // And the other way round, mid fade back.
    AudioController::StartCompetition();
    Frames(40);
    AudioController::EndCompetition();
    // With the step taken in the call, 21 steps back lower the competition from about 0.328 to its
    // floor of 0 but raise the background to just about 0.41, so the next start again interrupts
    // an unfinished fade.
    Frames(20);
    AudioController::StartCompetition();
    Frames(300);
    EXPECT_FALSE(AudioController::BackgroundSource->IsEnabled());
    EXPECT_GE(Competition(), 0.9f);
}

TEST_F(Audio, ALoweringDuringAFadeActsOnTheSameVolumes) {
    platform.AddAudio("Audio/Ending", 0.2f);
    SetLanguage(AppLanguageType::Ukrainian);
    CreateController();
    AudioController::StartCompetition();
    Frames(10);
    AudioController::PlayCharacter(AudioController::LoadVoice("Ending"));
    // After 11 steps the volumes were about 0.724 and 0.088; the lowering sets both enabled
    // sources to 0.2, which for the competition is a rise.
    EXPECT_FLOAT_EQ(Background(), 0.2f);
    EXPECT_FLOAT_EQ(Competition(), 0.2f);
    // The fade adds its step to the volume it finds, so it goes on from 0.2 and not from its own
    // count.
    Frames(1);
    EXPECT_NEAR(Competition(), 0.208f, 1e-5);
    Frames(200);
    EXPECT_FALSE(AudioController::BackgroundSource->IsEnabled());
    EXPECT_GE(Competition(), 0.9f);
}

TEST_F(Audio, EveryClipPathIsInTheContentManifest) {
    std::string path = std::string(ZB_SOURCE_DIR) + "/assets/manifest.txt";
    std::ifstream in(path);
    if (!in) {
        GTEST_SKIP() << "no " << path;
    }
    std::set<std::string> manifest;
    for (std::string line; std::getline(in, line);) {
        manifest.insert(line);
    }
    std::vector<std::string> wanted = AudioController::AllClipPaths();
    std::vector<std::string> pictures = Decks::AllPicturePaths();
    wanted.insert(wanted.end(), pictures.begin(), pictures.end());
    for (const std::string& clip : wanted) {
        EXPECT_TRUE(manifest.count(clip)) << clip << " is missing from assets/manifest.txt";
    }
    // The a form is listed for English and not for Polish. The loop above cannot check this, since
    // a path left out of the list would pass unnoticed there.
    EXPECT_TRUE(std::find(wanted.begin(), wanted.end(), "AudioEN/WhereIs/WhereIs_2a") != wanted.end());
    EXPECT_TRUE(std::find(wanted.begin(), wanted.end(), "AudioPL/WhereIs/WhereIs_2a") == wanted.end());
}
