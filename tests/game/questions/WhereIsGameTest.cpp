#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/Games/WhereIs/WhereIsGameController.h"
#include "game/questions/QuestionFixture.h"

namespace questions {
namespace {

class WhereIsGameTest : public QuestionWorld {
protected:
    void SetUp() override {
        QuestionWorld::SetUp();
        zb::Element* element = tree.Root().CreateChild("WhereIsGame");
        element->SetActive(false);
        zb::Element* panel = element->CreateChild("TitlePanel");
        titleAnimator = panel->AddComponent<zb::Animator>();
        title = panel->CreateChild("Title")->AddComponent<zb::Text>();
        for (int i = 0; i < 6; ++i) {
            cards.push_back(AddCard(*element, "Card" + std::to_string(i + 1)));
        }
        game = element->AddComponent<WhereIsGameController>();
        log.Listen(*game);
    }

    Card* CardWithId(int id) {
        for (Card* card : cards) {
            if (card->id == id) {
                return card;
            }
        }
        return nullptr;
    }
    Card* WrongCard() {
        for (Card* card : cards) {
            if (card->id != game->Items().front()) {
                return card;
            }
        }
        return nullptr;
    }
    void Tap(Card* card) { card->BackButton()->Click(); }

    std::vector<Card*> cards;
    zb::Animator* titleAnimator = nullptr;
    zb::Text* title = nullptr;
    WhereIsGameController* game = nullptr;
    EventLog log;
};

TEST_F(WhereIsGameTest, ThreeQuestionsAskTheirCardsAndEndWithOneResult) {
    EXPECT_TRUE(game->IsGameFinished);
    game->StartGame(Queue({3, 1, 0}));
    EXPECT_FALSE(game->IsGameFinished);
    EXPECT_TRUE(game->GetElement()->IsActiveSelf());
    EXPECT_EQ(title->GetText(), "Fox");
    EXPECT_EQ(titleAnimator->GetInteger("AnimationState"), 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhereIs/WhereIs_1"}));

    // The name follows the question, and the question ends when the name has been said.
    Run(questionLength + 0.05);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Decks/ForestAnimals/AudioEN/4"}));
    Run(nameLength - 0.1);
    EXPECT_EQ(log.events.size(), 1u);
    Run(0.1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));

    // Wrong taps only sound the error.
    Tap(WrongCard());
    Tap(WrongCard());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Error", "Audio/Error"}));
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_EQ(game->Items().size(), 3u);

    const int asked[] = {3, 1, 0};
    for (int q = 0; q < 3; ++q) {
        if (q > 0) {
            EXPECT_EQ(title->GetText(), Decks::GetDeckCardNamesById(0)[asked[q]].Name);
            Run(questionLength + nameLength + 0.1);
            FinishShowing(cards);
        }
        log.events.clear();
        TakeSounds();
        Tap(CardWithId(asked[q]));
        bool last = q == 2;
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{last ? "Audio/Done" : "Audio/Finded"}));
        const std::vector<std::string> expected =
            last ? std::vector<std::string>{"result:1", "start"} : std::vector<std::string>{"start"};
        EXPECT_EQ(log.events, expected);
        EXPECT_EQ(titleAnimator->GetInteger("AnimationState"), 2);
        for (Card* card : cards) {
            EXPECT_FALSE(card->IsButtonOn());
        }
        Run(0.7);
        EXPECT_EQ(log.Count("finished"), 0u);
        Run(0.1);
        if (!last) {
            EXPECT_EQ(game->Items().front(), asked[q + 1]);
            EXPECT_EQ(log.events.back(), "start");
        }
    }
    EXPECT_EQ(log.events, (std::vector<std::string>{"result:1", "start", "finished"}));
    EXPECT_TRUE(game->IsGameFinished);
    EXPECT_FALSE(game->GetElement()->IsActiveSelf());
    EXPECT_EQ(game->QuestionCounter, 3);
}

TEST_F(WhereIsGameTest, BoardShowsDistinctCardsWithTheAskedOneAtEveryPlace) {
    std::set<size_t> askedPlaces;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        zb::Random::Seed(seed);
        game->StartGame(Queue({5}));
        std::set<int> ids;
        for (size_t i = 0; i < cards.size(); ++i) {
            ids.insert(cards[i]->id);
            ASSERT_GE(cards[i]->id, 0);
            ASSERT_LT(cards[i]->id, Decks::CardCount);
            ASSERT_EQ(cards[i]->back->GetSprite()->Path(), Decks::CardPicturePath(0, cards[i]->id));
            if (cards[i]->id == 5) {
                askedPlaces.insert(i);
            }
        }
        ASSERT_EQ(ids.size(), cards.size()) << "seed " << seed;
        ASSERT_EQ(ids.count(5), 1u);
        game->StopGame();
    }
    EXPECT_EQ(askedPlaces.size(), cards.size());
}

TEST_F(WhereIsGameTest, VowelNameTakesTheVowelQuestionAndTheCounterRunsOneToThree) {
    game->StartGame(Queue({8}));  // "Elk"
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhereIs/WhereIs_1a"}));
    Run(questionLength + nameLength + 0.1);
    TakeSounds();
    std::vector<std::string> repeats;
    for (int i = 0; i < 4; ++i) {
        log.events.clear();
        game->VoiceQuestion();
        EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
        repeats.push_back(TakeSounds().front());
        Run(questionLength + nameLength + 0.1);
        EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));
        TakeSounds();
    }
    EXPECT_EQ(repeats, (std::vector<std::string>{"AudioEN/WhereIs/WhereIs_2a", "AudioEN/WhereIs/WhereIs_3a",
                                                 "AudioEN/WhereIs/WhereIs_1a", "AudioEN/WhereIs/WhereIs_2a"}));

    // Other languages have no vowel forms, and the folder follows the language.
    game->StopGame();
    LanguageController::SetAppLanguage(AppLanguageType::Ukrainian);
    game->StartGame(Queue({8}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/WhereIs/WhereIs_3"}));
    EXPECT_EQ(title->GetText(), "Лось");
}

TEST_F(WhereIsGameTest, RightTapDuringTheQuestionCutsTheVoiceAtOnce) {
    game->StartGame(Queue({4, 2}));
    Run(0.3);
    ASSERT_TRUE(AudioController::CharacterAudioSource->IsPlaying());
    Tap(CardWithId(4));
    EXPECT_FALSE(AudioController::CharacterAudioSource->IsPlaying());
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "start"}));
    TakeSounds();
    Run(0.7);
    EXPECT_TRUE(TakeSounds().empty()) << "the name must not follow a cut question";
    EXPECT_EQ(log.Count("end"), 0u);
}

TEST_F(WhereIsGameTest, StopFromOutsideEndsEverythingAndActsOnce) {
    game->StartGame(Queue({3, 2, 1}));
    Run(questionLength + nameLength + 0.1);
    Tap(CardWithId(3));
    Run(0.4);  // inside the wait before the next question
    log.events.clear();
    TakeSounds();
    game->StopGame();
    EXPECT_TRUE(game->IsGameFinished);
    EXPECT_FALSE(game->GetElement()->IsActiveSelf());
    for (Card* card : cards) {
        EXPECT_EQ(card->OnClickListener.ListenerCount(), 0u);
        EXPECT_EQ(card->OnShowAnimationEnd.ListenerCount(), 0u);
    }
    game->StopGame();
    Run(3.0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(game->IsSequenceRunning("OnEnd"));
    EXPECT_FALSE(game->IsSequenceRunning("Question"));

    // Stopped while the question is spoken: the question never ends.
    game->StartGame(Queue({6}));
    Run(0.5);
    game->StopGame();
    log.events.clear();
    TakeSounds();
    Run(3.0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(TakeSounds().empty());
}

// Between two questions the board spins out, and 0.75 s later the next one spins in; each card takes touches
// from the end of its own spin. A touch on the next asked card at any frame of that change is either refused by
// a card whose button is still off (no sound, nothing changes) or taken at once: none is taken and then lost.
TEST_F(WhereIsGameTest, TouchesBetweenTwoQuestionsAreRefusedUntilTheCardHasSpunInThenTaken) {
    GiveCardClips(cards);
    game->StartGame(Queue({3, 1}));
    Run(questionLength + nameLength + 0.1);
    Card* first = CardWithId(3);
    ASSERT_TRUE(first->IsButtonOn());
    TakeSounds();
    Tap(first);
    ASSERT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Finded"}));

    const double clearTime = 0.75;
    const double cardShowInterval = 0.05;
    int taken = -1;
    int onAt = -1;
    double expectedOn = 0;
    const int lastFrame = static_cast<int>((clearTime + 6 * cardShowInterval + spinTime + 0.5) / frame);
    for (int f = 1; f <= lastFrame && taken < 0; ++f) {
        Frames(1);
        log.events.clear();
        TakeSounds();
        // The card just answered, until the board is dealt anew: spinning out, it takes nothing.
        if (game->Items().front() == 3) {
            ASSERT_FALSE(first->IsButtonOn()) << "frame " << f;
            Tap(first);
            ASSERT_TRUE(TakeSounds().empty()) << "frame " << f;
            ASSERT_EQ(game->Items().size(), 2u);
        }
        // The card showing the next asked picture (on the old board it is one of the wrong ones).
        Card* next = CardWithId(1);
        if (next == nullptr) {
            continue;
        }
        const bool on = next->IsButtonOn();
        if (game->Items().front() == 1 && on && onAt < 0) {
            onAt = f;
            size_t place = std::find(cards.begin(), cards.end(), next) - cards.begin();
            expectedOn = clearTime + static_cast<double>(place) * cardShowInterval + spinTime;
        }
        Tap(next);
        if (on) {
            ASSERT_EQ(game->Items().front(), 1) << "frame " << f;
            ASSERT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Done"})) << "a touch taken and lost at frame " << f;
            ASSERT_EQ(log.events, (std::vector<std::string>{"result:1", "start"}));
            taken = f;
        } else {
            ASSERT_TRUE(TakeSounds().empty()) << "frame " << f;
            ASSERT_TRUE(log.events.empty()) << "frame " << f;
        }
    }
    ASSERT_GT(taken, 0) << "the next question never took its right card";
    EXPECT_EQ(taken, onAt);
    // The button comes on with the end of the card's own spin, not before.
    EXPECT_NEAR(taken * frame, expectedOn, 2 * frame);
    Run(clearTime + 0.1);
    EXPECT_EQ(log.events.back(), "finished");

    // A board laid out afresh (the game's first question) takes touches while it spins in.
    game->StartGame(Queue({5}));
    log.events.clear();
    TakeSounds();
    Card* fresh = CardWithId(5);
    ASSERT_TRUE(fresh->IsButtonOn());
    Tap(fresh);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Done"}));
}

TEST_F(WhereIsGameTest, CardsSwayToAlternateSidesAfterShowing) {
    game->StartGame(Queue({3}));
    // The card's show end turns its button on and tells the game, which picks the sway by place.
    std::vector<zb::Animator*> animators;
    for (Card* card : cards) {
        animators.push_back(card->GetElement()->AddComponent<zb::Animator>());
        card->animator = animators.back();
        card->OnShowEnd();
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(animators[i]->GetInteger("AnimationState"), i % 2 == 1 ? Card::ROTATE_RIGHT : Card::ROTATE_LEFT);
    }
}

} // namespace
} // namespace questions
