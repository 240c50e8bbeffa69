// The whole game scene as the app builds it: start-up order, the rig's clips and the bee's clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/Camera/MainCamera.h"
#include "game/Character/Bee.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"
#include "game/UI/CurrentDeckCard.h"
#include "game/UI/LevelCup.h"
#include "game/UI/LevelPoint.h"
#include "game/UI/Screens/ProgressPanel.h"
#include "scene/GameScene.h"
#include "scene/screens/CameraRigBuilder.h"
#include "support/FakePlatform.h"

using namespace zb;

namespace {

class GameSceneStart : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        notifications.Reset();
    }
    void Start() {
        GameScene::Build(tree);
        tree.RunFrame(0.02);
    }
    Element* At(const std::string& path) { return tree.Root().Find(path); }
    bool Active(const std::string& path) {
        Element* element = At(path);
        return element && element->IsActiveSelf();
    }

    FakePlatform platform;
    RecordingNotifications& notifications = RecordingNotifications::Shared();
    SceneTree tree;
};

TEST_F(GameSceneStart, OnlyTheTitleShowsAndTheFirstStartAsksForALanguageBeforeTheReminder) {
    Start();
    EXPECT_TRUE(Active("UI/World/MainScreen"));
    EXPECT_FALSE(Active("UI/World/MainScenery"));  // under the language popup until it closes
    EXPECT_FALSE(Active("UI/World/ProgressScreen"));
    EXPECT_FALSE(Active("UI/Cameras/MainCamera/HUD/GameScreen"));
    EXPECT_EQ(At("UI/Cameras/MainCamera/HUD/Version")->GetComponent<Text>()->GetText(), "ZBD: 0.0.0-test");
    EXPECT_TRUE(Active("UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings"));
    EXPECT_EQ(notifications.PermissionRequests(), 0);  // the reminder waits for the language

    auto* popup = At("UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings")->GetComponent<LanguageSettingsPopup>();
    popup->OnCloseClicked();
    tree.RunFrame(0.02);
    EXPECT_EQ(Prefs::GetInt("initialLanguageSetup"), 1);
    EXPECT_EQ(notifications.PermissionRequests(), 1);
    EXPECT_TRUE(Active("UI/World/MainScenery"));
}

TEST_F(GameSceneStart, ALaterStartStartsTheReminderAtOnceWithoutThePopup) {
    Prefs::SetInt("language", 1);
    Prefs::SetInt("initialLanguageSetup", 1);
    Start();
    EXPECT_FALSE(Active("UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings"));
    EXPECT_EQ(notifications.PermissionRequests(), 1);
}

// Most of the progress screen is its three path variants: the start builds only the one of the current deck,
// another the first time a deck takes it, woken as it is shown.
TEST_F(GameSceneStart, APathVariantIsBuiltTheFirstTimeADeckTakesIt) {
    Start();
    auto built = [this](int variant) {
        return At("UI/World/ProgressPanel/Levels/Path" + std::to_string(variant))->ChildCount() > 0;
    };
    ASSERT_EQ(Decks::GetCurrentDeck().Type(), DeckTypes::ForestAnimals);  // variant 0
    EXPECT_TRUE(built(0));
    EXPECT_FALSE(built(1));
    EXPECT_FALSE(built(2));
    auto* panel = At("UI/World/ProgressPanel")->GetComponent<ProgressPanel>();
    ASSERT_EQ(panel->LevelPoints.size(), 12u);
    Element* firstPoint = At("UI/World/ProgressPanel/Levels/Path0/Point1");

    GameManager::SetActiveDeck(DeckTypes::Birds);  // variant 2
    panel->SetProgressPath();
    EXPECT_TRUE(built(2));
    EXPECT_FALSE(built(1));
    EXPECT_TRUE(Active("UI/World/ProgressPanel/Levels/Path2"));
    EXPECT_FALSE(Active("UI/World/ProgressPanel/Levels/Path0"));
    ASSERT_EQ(panel->LevelPoints.size(), 12u);
    EXPECT_EQ(panel->CharacterPoints.size(), 3u);
    EXPECT_EQ(panel->LevelCup, At("UI/World/ProgressPanel/Levels/Path2/Cup")->GetComponent<LevelCup>());
    EXPECT_EQ(panel->LevelPoints[0]->GetElement(), At("UI/World/ProgressPanel/Levels/Path2/Point1"));
    EXPECT_TRUE(panel->LevelPoints[0]->IsActiveAndEnabled());

    GameManager::SetActiveDeck(DeckTypes::ForestAnimals);
    panel->SetProgressPath();
    EXPECT_EQ(At("UI/World/ProgressPanel/Levels/Path0/Point1"), firstPoint) << "built once";
}

// What she says is built the first time she says it, in the language she says it in: the start builds no
// speech, and each language's come with its first words (a voice missing: a speech of a set length).
TEST_F(GameSceneStart, EveryBeeValueHasAClipOnceSaidAndLanguageVariantsEndLikeTheirBase) {
    Prefs::SetInt("language", 1);
    Prefs::SetInt("initialLanguageSetup", 1);
    Start();
    auto* bee = At("UI/World/GameScenery/Bee")->GetComponent<Bee>();
    for (int type : Bee::SpokenTypes) {
        for (int language = 0; language < 3; ++language) {
            EXPECT_FALSE(bee->animator->HasState(Bee::LanguageVariant(type, language))) << type << " " << language;
        }
    }
    for (int language : {0, 2, 1}) {
        Prefs::SetInt("language", language);
        for (int type : Bee::SpokenTypes) {
            bee->StartAnimation(type);
            EXPECT_EQ(bee->State(), Bee::LanguageVariant(type, language));
        }
    }
    for (int value = 0; value <= 38; ++value) {
        EXPECT_TRUE(bee->animator->HasState(value)) << value;
    }
    // The end of any greeting, in any language, leads to the first-deck speech (in the current language).
    for (int greeting : {Bee::GREATING, Bee::GREATING_EN, Bee::GREATING_PL}) {
        bee->animator->SetInteger("AnimState", 0);
        const Clip* clip = bee->animator->GetState(greeting);
        ASSERT_FALSE(clip->Events().empty()) << greeting;
        EXPECT_FLOAT_EQ(clip->Events().back().time, clip->Length) << greeting;
        clip->Events().back().callback();
        EXPECT_EQ(bee->State(), Bee::FIRST_DECK_EN) << greeting;
    }
    // Level openings in every language end in a spell.
    for (int opening = Bee::NEW_LEVEL_1; opening <= Bee::NEW_LEVEL_6; ++opening) {
        for (int language = 0; language < 3; ++language) {
            const int value = Bee::LanguageVariant(opening, language);
            bee->animator->GetState(value)->Events().back().callback();
            EXPECT_GE(bee->State(), Bee::MAGIC_CAST_1) << value;
            EXPECT_LE(bee->State(), Bee::MAGIC_CAST_4) << value;
        }
    }
}

// A language's voices may come after the scene is built (the web page fetches them when the language is
// chosen): building asks for no voice, and each speech lasts as long as the voice she says, fitted then.
TEST_F(GameSceneStart, ASpeechLastsAsLongAsItsVoiceThoughTheVoiceCameAfterTheScene) {
    Prefs::SetInt("language", 2);
    Prefs::SetInt("initialLanguageSetup", 1);
    Log::TakeLines();
    Start();
    for (const std::string& line : Log::TakeLines()) {
        EXPECT_EQ(line.find("Hello"), std::string::npos) << line;
    }
    platform.AddAudio("AudioPL/Hello", 3.5f);
    platform.AddAudio("AudioPL/NewLevel_4", 0.2f);
    auto* bee = At("UI/World/GameScenery/Bee")->GetComponent<Bee>();
    struct Case {
        int type;
        int value;
        float length;  // the voice, at least 0.6 s, and the 0.3 s after it
    };
    const Case cases[] = {{Bee::GREATING, Bee::GREATING_PL, 3.8f}, {Bee::NEW_LEVEL_5, Bee::NEW_LEVEL_5_PL, 0.9f}};
    for (const Case& c : cases) {
        bee->StartAnimation(c.type);
        EXPECT_EQ(bee->State(), c.value);
        const Clip* clip = bee->animator->GetState(c.value);
        EXPECT_FLOAT_EQ(clip->Length, c.length) << c.value;
        EXPECT_FLOAT_EQ(clip->Events().back().time, c.length) << c.value;
    }
    // A voice that is not there: the speech plays for a set time (2 s and the 0.3 s after), and the voice that
    // comes later fits it.
    bee->StartAnimation(Bee::FIRST_DECK);
    EXPECT_EQ(bee->State(), Bee::FIRST_DECK_PL);
    ASSERT_NE(bee->animator->GetState(Bee::FIRST_DECK_PL), nullptr);
    EXPECT_FLOAT_EQ(bee->animator->GetState(Bee::FIRST_DECK_PL)->Length, 2.3f);
    platform.AddAudio("AudioPL/FirstPlay", 1.5f);
    bee->StartAnimation(Bee::FIRST_DECK);
    EXPECT_FLOAT_EQ(bee->animator->GetState(Bee::FIRST_DECK_PL)->Length, 1.8f);
}

TEST_F(GameSceneStart, EachMomentShowsTheBeesPoseForIt) {
    Prefs::SetInt("language", 1);
    Prefs::SetInt("initialLanguageSetup", 1);
    Start();
    Element* bee = At("UI/World/GameScenery/Bee");
    auto* animator = bee->GetComponent<Animator>();
    struct Case {
        int state;
        const char* pose;
    };
    // The ending cheers with both arms up; it must not look like the greeting's wave.
    const Case cases[] = {{Bee::DEFAULT, "Body"},          {Bee::GREATING, "BodyWave"},     {Bee::GREATING_EN, "BodyWave"},
                          {Bee::MAGIC_CAST_1, "BodyCast"}, {Bee::END_OF_GAME, "BodyCheer"}, {Bee::END_OF_GAME_EN, "BodyCheer"},
                          {Bee::END_OF_GAME_PL, "BodyCheer"}};
    auto* host = bee->GetComponent<Bee>();
    for (const Case& c : cases) {
        // Her speeches are built when she first says them, in the language she speaks.
        for (int language = 0; language < 3; ++language) {
            for (int type : Bee::SpokenTypes) {
                if (Bee::LanguageVariant(type, language) == c.state) {
                    Prefs::SetInt("language", language);
                    host->StartAnimation(type);
                }
            }
        }
        animator->SetInteger("AnimState", c.state);
        animator->Evaluate();  // the game screen is not shown yet: pose the bee at the clip's start
        std::vector<std::string> shown;
        for (const char* pose : {"Body", "BodyWave", "BodyCast", "BodyCheer"}) {
            if (bee->Find(std::string("Parts/") + pose)->IsActiveSelf()) {
                shown.push_back(pose);
            }
        }
        EXPECT_EQ(shown, std::vector<std::string>{c.pose}) << c.state;
    }
}

TEST_F(GameSceneStart, TheBigCardsSpellsRevealThePictureThenRest) {
    Prefs::SetInt("initialLanguageSetup", 1);
    Start();
    auto* card = At("UI/World/GameScenery/BigCard")->GetComponent<CurrentDeckCard>();
    int flips = 0;
    card->OnFlipped = [&] { ++flips; };
    for (int spell = CurrentDeckCard::MAGIC_1; spell <= CurrentDeckCard::MAGIC_5; ++spell) {
        const Clip* clip = card->animator->GetState(spell);
        ASSERT_EQ(clip->Events().size(), 2u) << spell;
        card->animator->SetInteger("AnimState", spell);
        clip->Events()[0].callback();  // the picture shows
        clip->Events()[1].callback();  // the spell ends
        EXPECT_EQ(card->State(), spell == CurrentDeckCard::MAGIC_2 || spell == CurrentDeckCard::MAGIC_3
                                     ? CurrentDeckCard::IDLE_FRONT
                                     : CurrentDeckCard::IDLE_FLIPPED)
            << spell;
    }
    EXPECT_EQ(flips, 5);
}

struct Milestones {
    std::vector<std::string> heard;
    void MainToProgress() { heard.push_back("FromMainToProgress"); }
    void ProgressToMain() { heard.push_back("FromProgressToMain"); }
};

TEST(CameraRigClips, EachMoveReportsItsMilestonesInOrder) {
    FakePlatform platform;
    platform.Install();
    SceneTree tree;
    MainCamera* rig = CameraRigBuilder::Build(tree.Root());
    Milestones m;
    rig->FromMainToProgress.Add(&m, &Milestones::MainToProgress);
    rig->FromProgressToMain.Add(&m, &Milestones::ProgressToMain);
    rig->FromMainToProgressAppear = [&] { m.heard.push_back("FromMainToProgressAppear"); };
    rig->FromProgressToGameStart = [&] { m.heard.push_back("FromProgressToGameStart"); };
    rig->FromProgressToGameCharacterAppear = [&] { m.heard.push_back("FromProgressToGameCharacterAppear"); };
    rig->FromProgressToGameEnd = [&] { m.heard.push_back("FromProgressToGameEnd"); };
    rig->FromProgressToGame = [&] { m.heard.push_back("FromProgressToGame"); };
    rig->FromGameToProgress = [&] { m.heard.push_back("FromGameToProgress"); };
    rig->FromGameToLevel = [&] { m.heard.push_back("FromGameToLevel"); };
    struct Case {
        MainCamera::AnimationType move;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {MainCamera::MainToProgress, {"FromMainToProgressAppear", "FromMainToProgress"}},
        {MainCamera::ProgressToGame,
         {"FromProgressToGameStart", "FromProgressToGameCharacterAppear", "FromProgressToGameEnd", "FromProgressToGame"}},
        {MainCamera::StartLevel, {"FromGameToLevel"}},
        {MainCamera::GameToProgress, {"FromGameToProgress"}},
        {MainCamera::ProgressToMain, {"FromProgressToMain"}},
        {MainCamera::ProgressToCompetition, {}},
    };
    for (const Case& c : cases) {
        m.heard.clear();
        rig->StartAnimation(c.move);
        for (int frame = 0; frame < 150; ++frame) {
            tree.RunFrame(1.0 / 60);
        }
        EXPECT_EQ(m.heard, c.expected) << c.move;
    }
}

} // namespace
