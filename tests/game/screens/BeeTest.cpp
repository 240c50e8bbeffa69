/*
 * Drives the bee through her speeches and the big card through its spells, checking states, clips
 * and the two callbacks that end a sequence. Tests call the On...End methods directly in place of
 * finished animations, and each call moves the bee on to her next state. Where a step waits for
 * time or for a clip to end, Run plays frames. The order of the calls matters, because a handler
 * such as OnMagicCastEnd chooses what follows from the state the bee is in.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneTree.h"
#include "game/Audio/AudioController.h"
#include "game/Character/Bee.h"
#include "game/Decks/Decks.h"
#include "game/UI/CurrentDeckCard.h"

using namespace zb;

// The bee and her big card on a stage with the game's five sound channels.
class BeeHost : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* clip : {"AudioEN/Hello", "AudioEN/FirstPlay", "AudioEN/NewLevel_3", "AudioEN/NewLevel_4",
                                 "AudioEN/LetsFind_1", "AudioEN/LetsFind_2", "AudioEN/LetsFind_3", "AudioEN/LetsFind_4",
                                 "AudioEN/LetsFind_5", "Decks/ForestAnimals/AudioEN/6", "Audio/Effects/Reveal"}) {
            // Each clip lasts one second, and the waits in the tests below are chosen around that
            // length.
            platform.AddAudio(clip, 1.0f);
        }
        SetLanguage(AppLanguageType::English);
        // Progress is held by GameManager and not by the fixture, so it is put back to a first
        // start before each test.
        GameManager::SetProgress(Progress::FirstStart());
        auto owned = std::make_unique<Element>("Stage");
        Element* audio = owned->CreateChild("AudioController");
        for (const char* name : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(name)->AddComponent<AudioSource>();
        }
        audio->AddComponent<AudioController>();
        Element* cardElement = owned->CreateChild("BigCard");
        card = cardElement->AddComponent<CurrentDeckCard>();
        card->animator = cardElement->AddComponent<Animator>("AnimState", 0);
        card->onImageShow = Resources::LoadAudioClip("Audio/Effects/Reveal");
        Element* beeElement = owned->CreateChild("Bee");
        bee = beeElement->AddComponent<Bee>();
        bee->animator = beeElement->AddComponent<Animator>("AnimState", 0);
        bee->CurrentDeckCard = card;
        // The callbacks only count, so a test can tell a single call from none or from a repeated
        // one.
        bee->OnGoPlay = [this] { ++goPlay; };
        bee->OnEnd = [this] { ++ended; };
        // The stage is wired completely before it joins the tree. Moving the owning pointer does
        // not move the elements, so bee and card stay valid.
        tree.Root().AddChild(std::move(owned));
        // Drops whatever was played during set-up, so Played() lists only what the test caused.
        platform.audio.ClearPlayed();
    }
    std::vector<std::string> Played() { return platform.audio.PlayedLabels(); }
    void Run(double seconds) {
        // Steps in frames of 0.05 s, so Run(0.2) is four frames. Summing doubles can add one more
        // frame on longer runs, so checks need a margin wider than that.
        for (double t = 0; t < seconds; t += 0.05) {
            tree.RunFrame(0.05);
        }
    }

    SceneTree tree;
    Bee* bee = nullptr;
    CurrentDeckCard* card = nullptr;
    int goPlay = 0;
    int ended = 0;
};

TEST(BeeVariants, EachSpokenTypeHasAnEnglishAndAPolishValue) {
    struct Case {
        int type, uk, en, pl;
    };
    // The columns are the results for language arguments 0, 1 and 2. Spoken types get their own
    // value per language, with the third 10 above the second, as in 19 and 29. Silent or shared
    // types such as MEET return 17 for all three.
    const Case cases[] = {{Bee::GREATING, 1, 19, 29},  {Bee::FIRST_DECK, 6, 20, 30},   {Bee::NEW_DECK, 7, 21, 31},
                          {Bee::NEW_LEVEL_1, 10, 22, 32}, {Bee::NEW_LEVEL_6, 15, 27, 37}, {Bee::END_OF_GAME, 16, 28, 38},
                          {Bee::MAGIC_CAST_2, 3, 3, 3},  {Bee::MEET, 17, 17, 17},       {Bee::GO_TO_PLAY, 9, 9, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(Bee::LanguageVariant(c.type, 0), c.uk) << c.type;
        EXPECT_EQ(Bee::LanguageVariant(c.type, 1), c.en) << c.type;
        EXPECT_EQ(Bee::LanguageVariant(c.type, 2), c.pl) << c.type;
    }
}

TEST_F(BeeHost, LevelOpeningsSpeakInTheChosenLanguageAndShareClipFour) {
    bee->StartAnimation(Bee::NEW_LEVEL_3);
    // NEW_LEVEL_1 maps to 22 in English, so the third opening is 24 and the fifth is 26.
    EXPECT_EQ(bee->State(), 24);
    bee->StartAnimation(Bee::NEW_LEVEL_5);
    EXPECT_EQ(bee->State(), 26);
    bee->StartAnimation(Bee::MAGIC_CAST_2);
    EXPECT_EQ(bee->State(), 3);
    // Three animations started but only two clips played: the fifth opening uses NewLevel_4, and
    // the cast makes no sound of its own.
    EXPECT_EQ(Played(), (std::vector<std::string>{"AudioEN/NewLevel_3", "AudioEN/NewLevel_4"}));
    SetLanguage(AppLanguageType::Polish);
    bee->StartAnimation(Bee::NEW_LEVEL_3);
    EXPECT_EQ(bee->State(), 34);
}

TEST_F(BeeHost, TheVeryFirstLevelIsGreetingFirstDeckSpeechThenPlay) {
    bee->OnMeetEnd();
    EXPECT_EQ(bee->State(), Bee::GREATING_EN);
    bee->OnGreatingEnd();
    EXPECT_EQ(bee->State(), Bee::FIRST_DECK_EN);
    // Play must wait for the second speech, so the greeting alone may not trigger it.
    EXPECT_EQ(goPlay, 0);
    bee->OnFirstDeckGreatingEnd();
    EXPECT_EQ(goPlay, 1);
    EXPECT_EQ(card->State(), CurrentDeckCard::IDLE);  // no spell on the first level
    EXPECT_EQ(Played(), (std::vector<std::string>{"AudioEN/Hello", "AudioEN/FirstPlay"}));
}

TEST_F(BeeHost, ALaterLevelCastsASpellThatRevealsAndNamesTheNewCard) {
    Decks::GetCurrentDeck().SetLevel(3);  // newest card id 5: picture and name number 6
    bee->OnMeetEnd();
    // The opening and the cast can each be one of several, so the test accepts the whole range and
    // does not fix one value.
    EXPECT_GE(bee->State(), Bee::NEW_LEVEL_1_EN);
    EXPECT_LE(bee->State(), Bee::NEW_LEVEL_6_EN);
    bee->OnNewLevelEnd();
    EXPECT_GE(bee->State(), Bee::MAGIC_CAST_1);
    EXPECT_LE(bee->State(), Bee::MAGIC_CAST_4);
    bee->OnMagicCastEnd();
    EXPECT_GE(card->State(), CurrentDeckCard::MAGIC_1);
    platform.audio.ClearPlayed();
    card->OnImageAppear();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/Effects/Reveal"}));
    // OnImageAppear starts a two-second wait. This stops just short of it, and the next 0.2 s
    // passes it.
    Run(1.9);
    EXPECT_EQ(goPlay, 0);  // two seconds before the name
    Run(0.2);
    EXPECT_EQ(bee->State(), Bee::CARD_NAME);
    EXPECT_EQ(Played().back(), "Decks/ForestAnimals/AudioEN/6");
    // The name clip began at about 2 s and lasts one second, so by about 3.5 s it is over and the
    // bee has sent the player on.
    Run(1.4);
    EXPECT_EQ(bee->State(), Bee::GO_TO_PLAY);
    EXPECT_EQ(goPlay, 1);
    // Finding the prefix at position 0 means "starts with", which accepts whichever LetsFind
    // recording was picked.
    EXPECT_EQ(Played().back().rfind("AudioEN/LetsFind_", 0), 0u) << Played().back();
}

TEST_F(BeeHost, EachCastPicksItsSpellAndTheCardRestsOnTheRightSide) {
    struct Case {
        int cast, spell, rest;
    };
    for (const Case& c : {Case{Bee::MAGIC_CAST_2, CurrentDeckCard::MAGIC_4, CurrentDeckCard::IDLE_FLIPPED},
                          Case{Bee::MAGIC_CAST_3, CurrentDeckCard::MAGIC_2, CurrentDeckCard::IDLE_FRONT},
                          Case{Bee::MAGIC_CAST_4, CurrentDeckCard::MAGIC_5, CurrentDeckCard::IDLE_FLIPPED},
                          Case{Bee::STOP_WORD, CurrentDeckCard::MAGIC_1, CurrentDeckCard::IDLE_FLIPPED}}) {
        // The state is set straight on the animator, which skips StartAnimation, so each row fixes
        // the cast that would otherwise vary. STOP_WORD is not a cast and shows what is chosen for
        // other states: MAGIC_1.
        bee->animator->SetInteger("AnimState", c.cast);
        bee->OnMagicCastEnd();
        EXPECT_EQ(card->State(), c.spell) << c.cast;
        card->OnFlipEnd();
        EXPECT_EQ(card->State(), c.rest) << c.cast;
    }
}

TEST_F(BeeHost, WhenEveryDeckIsDoneTheEndingSpeechEndsWithoutPlay) {
    // The reference matters: a copy would leave the stored progress unchanged, and the bee would
    // not reach the ending speech.
    for (DeckItem& deck : GameManager::Progress().Decks()) {
        deck.SetLevel(13);
        deck.SetIsCompleted(true);
    }
    bee->OnMeetEnd();
    EXPECT_EQ(bee->State(), Bee::END_OF_GAME_EN);
    bee->OnEndingEnd();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(goPlay, 0);
}

TEST_F(BeeHost, ANewDeckSpeechNamesTheDeckThenSendsToPlay) {
    // These two clips are needed only here, so they are added before the speech that plays them.
    platform.AddAudio("AudioEN/NewTheme", 1.0f);
    platform.AddAudio("Decks/Colors/AudioEN/Title", 1.0f);
    GameManager::SetActiveDeck(DeckTypes::Colors);
    bee->OnMeetEnd();
    EXPECT_EQ(bee->State(), Bee::NEW_DECK_EN);
    bee->OnNewDeckEnd();
    // Unlike a revealed card, the deck's title follows the speech with no two-second wait.
    Run(0.1);
    EXPECT_EQ(bee->State(), Bee::CARD_NAME);
    Run(1.5);
    EXPECT_EQ(goPlay, 1);
    auto played = Played();
    // The title is searched for in the whole list because it need not be the last clip played.
    EXPECT_NE(std::find(played.begin(), played.end(), "Decks/Colors/AudioEN/Title"), played.end());
}
