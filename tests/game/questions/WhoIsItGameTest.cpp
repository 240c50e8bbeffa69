/*
 * Checks a round in which a picture card is shown, a question is spoken and three answers appear
 * one by one as their names are read. The fixture builds the controller with its card, marks and
 * buttons by hand, and a log collects the events it raises, while TakeSounds hands over the clips
 * played since it was last called. A test starts a queue of card ids, moves simulated time on with
 * Run and compares events, clips and animator states at chosen moments. Most checks sit 0.05 s to
 * either side of a change, so they depend on the exact length of the question, the names and the
 * pauses.
 */
#include <set>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/Games/WhoIsIt/WhoIsItGameController.h"
#include "game/questions/QuestionFixture.h"

namespace questions {
namespace {

// The pointers kept here refer to components owned by the element tree, so they are valid only as
// long as the tree keeps the element.
class WhoIsItGameTest : public QuestionWorld {
protected:
    void SetUp() override {
        QuestionWorld::SetUp();
        zb::Element* element = tree.Root().CreateChild("WhoIsItGame");
        element->SetActive(false);
        game = element->AddComponent<WhoIsItGameController>();
        game->Card = AddCard(*element, "Card");
        cardAnimator = game->Card->GetElement()->AddComponent<zb::Animator>();
        game->Card->animator = cardAnimator;
        for (int i = 0; i < 3; ++i) {
            zb::Element* markElement = element->CreateChild("QuestionMark" + std::to_string(i + 1));
            auto* mark = markElement->AddComponent<QuestionMark>();
            mark->animator = markElement->AddComponent<zb::Animator>("AnimationState", -1);
            game->QuestionMarks.push_back(mark);
        }
        for (int i = 0; i < 3; ++i) {
            zb::Element* buttonElement = element->CreateChild("AnswerButton" + std::to_string(i + 1));
            auto* button = buttonElement->AddComponent<zb::Button>();
            // Buttons start locked, so a test that finds one interactable knows the controller has
            // shown it.
            button->Interactable = false;
            buttonElement->AddComponent<zb::Animator>();
            auto* answer = buttonElement->AddComponent<AnswerButton>();
            answer->Title = buttonElement->CreateChild("Title")->AddComponent<zb::Text>();
            // The answer pointer is captured by value because the loop variable is gone by the
            // time a click arrives. Each button therefore reports its own answer to the
            // controller.
            button->OnClick = [this, answer] { game->OnButtonClicked(answer); };
            game->AnswerButton.push_back(answer);
        }
        log.Listen(*game);
    }

    ::AnswerButton* ButtonFor(int id) {
        // Answers are drawn and then sorted, so a test looks for a button by its card id and not
        // by its place. Null means no button carries that id.
        for (auto* answer : game->AnswerButton) {
            if (answer->Id == id) {
                return answer;
            }
        }
        return nullptr;
    }
    ::AnswerButton* WrongButton() {
        // The front of Items() is the id being asked, so the first button with a different id is a
        // wrong answer.
        for (auto* answer : game->AnswerButton) {
            if (answer->Id != game->Items().front()) {
                return answer;
            }
        }
        return nullptr;
    }
    static int State(const ::AnswerButton* answer) { return answer->GetAnimator()->GetInteger("AnimationState"); }
    // Goes through the button's own Click, so the handler wired in SetUp is tested along with the
    // controller.
    static void Tap(::AnswerButton* answer) { answer->GetButton()->Click(); }
    // The whole first showing: question, then each name plus a pause.
    static double Presentation() { return questionLength + 3 * (nameLength + 0.25); }

    WhoIsItGameController* game = nullptr;
    zb::Animator* cardAnimator = nullptr;
    EventLog log;
};

TEST(WhoIsItVowelOrder, AnswersSoundingLikeTheAskedNameComeFirstInDrawnOrder) {
    struct Case {
        std::vector<IdVowel> drawn;
        bool askedIsVowel;
        std::vector<int> expected;
    };
    // Ordering is a stable split: answers whose flag equals askedIsVowel move to the front, and
    // both groups keep their drawn order. In the first row 2 and 3 match and 1 does not, giving 2,
    // 3, 1. When no answer matches or all do, the drawn order is left as it was, as with 4, 5, 6.
    const Case cases[] = {
        {{{1, false}, {2, true}, {3, true}}, true, {2, 3, 1}},
        {{{1, true}, {2, false}, {3, true}}, true, {1, 3, 2}},
        {{{1, true}, {2, false}, {3, true}}, false, {2, 1, 3}},
        {{{4, false}, {5, false}, {6, false}}, false, {4, 5, 6}},
        {{{4, false}, {5, false}, {6, true}}, true, {6, 4, 5}},
        {{{7, true}, {8, true}, {9, false}}, false, {9, 7, 8}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const IdVowel& answer : WhoIsItGameController::OrderByVowel(c.drawn, c.askedIsVowel)) {
            ids.push_back(answer.Id);
        }
        EXPECT_EQ(ids, c.expected);
    }
}

TEST_F(WhoIsItGameTest, PresentsQuestionAndAnswersThenRepeatsThemWithHints) {
    // A queue with one id makes this question also the last, so the same test can follow the round
    // through to its finish.
    game->StartGame(Queue({3}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(cardAnimator->GetInteger("AnimationState"), Card::SHOW_ROTATION);
    EXPECT_FALSE(game->Card->IsButtonOn());
    // Card ids count from 0 and picture files from 1, so id 3 shows picture 4.
    EXPECT_EQ(game->Card->back->GetSprite()->Path(), "Decks/ForestAnimals/Images/4");
    for (size_t i = 0; i < game->QuestionMarks.size(); ++i) {
        EXPECT_EQ(game->QuestionMarks[i]->Id, static_cast<int>(i));
        EXPECT_EQ(game->QuestionMarks[i]->animator->GetInteger("AnimationState"), QuestionMark::SHOW);
    }
    // A set drops duplicates, so a size of 3 proves that the three answers differ. The asked id
    // has to be among them, or the question could not be answered.
    std::set<int> ids;
    for (auto* answer : game->AnswerButton) {
        ids.insert(answer->Id);
        EXPECT_EQ(answer->Title->GetText(), Decks::GetDeckCardNamesById(0)[answer->Id].Name);
        EXPECT_FALSE(answer->GetButton()->Interactable) << "shown one by one";
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(3), 1u);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhoIsIt/ThisIs_1"}));

    // Each button appears as its name is read.
    Run(questionLength + 0.05);
    EXPECT_TRUE(game->AnswerButton[0]->GetButton()->Interactable);
    EXPECT_FALSE(game->AnswerButton[1]->GetButton()->Interactable);
    EXPECT_EQ(State(game->AnswerButton[0]), AnswerButton::SHOW);
    // Time now stands 0.05 s before the end of the last pause: the 0.05 s already spent plus this
    // run falls short of three names and pauses by that much. The next 0.1 s crosses the end,
    // which pins down when "end" is raised.
    Run(3 * (nameLength + 0.25) - 0.1);
    EXPECT_EQ(log.events.size(), 1u);
    Run(0.1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));
    std::vector<std::string> expected{};
    // Names are read in button order, so the expected clips are built from the buttons and not
    // from the drawn ids.
    for (auto* answer : game->AnswerButton) {
        expected.push_back(Decks::CardClipPath(0, answer->Id, "AudioEN"));
    }
    EXPECT_EQ(TakeSounds(), expected);

    // The question button: the next recording of the question, each answer hinted while it is read.
    log.events.clear();
    game->VoiceQuestion();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhoIsIt/ThisIs_2"}));
    Run(questionLength + 0.05);
    EXPECT_EQ(State(game->AnswerButton[0]), AnswerButton::HINT);
    // One name and one pause later, time is again 0.05 s into a name, now the second. The first
    // button must have left its hint just as the second takes it.
    Run(nameLength + 0.25);
    EXPECT_EQ(State(game->AnswerButton[0]), AnswerButton::AFTER_HINT);
    EXPECT_EQ(State(game->AnswerButton[1]), AnswerButton::HINT);
    Run(2 * (nameLength + 0.25));
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(State(game->AnswerButton[2]), AnswerButton::AFTER_HINT);

    // Wrong answers only sound the error, and the button stays tappable.
    auto* wrong = WrongButton();
    Tap(wrong);
    Tap(wrong);
    EXPECT_EQ(TakeSounds().back(), "Audio/Error");
    EXPECT_TRUE(wrong->GetButton()->Interactable);
    // The two events are the "start" and "end" of the repeated question; wrong taps add none.
    EXPECT_EQ(log.events.size(), 2u);

    // The right one: result at once, board cleared, finished 0.75 s later.
    log.events.clear();
    TakeSounds();
    // With no id left in the queue, the right answer reports the result and plays Done. When
    // another question follows, the clip is Finded and no result is raised, as the next test
    // shows.
    Tap(ButtonFor(3));
    EXPECT_EQ(log.events, (std::vector<std::string>{"result:1", "start"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Done"}));
    EXPECT_EQ(cardAnimator->GetInteger("AnimationState"), Card::HIDE_WITH_ROTATION);
    for (auto* answer : game->AnswerButton) {
        // A button that has been hinted leaves with HIDE_NOW, while one that has only been shown
        // leaves with HIDE.
        EXPECT_EQ(State(answer), AnswerButton::HIDE_NOW) << "every button was hinted";
        EXPECT_FALSE(answer->GetButton()->Interactable);
    }
    for (auto* mark : game->QuestionMarks) {
        EXPECT_EQ(mark->animator->GetInteger("AnimationState"), QuestionMark::HIDE);
    }
    Run(0.7);
    EXPECT_EQ(log.Count("finished"), 0u);
    Run(0.1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"result:1", "start", "finished"}));
    EXPECT_TRUE(game->IsGameFinished);
    EXPECT_FALSE(game->GetElement()->IsActiveSelf());
}

TEST_F(WhoIsItGameTest, RightAnswerWhilePresentingStopsTheVoiceAndTheRemainingButtons) {
    // The second id keeps the game going after the right answer, so the step to the next question
    // can be checked.
    game->StartGame(Queue({3, 5}));
    Run(questionLength + 0.1);
    TakeSounds();
    // Only the first button is out; let it name the asked card for this test.
    auto* first = game->AnswerButton[0];
    // The asked card may have been dealt to a button that is still hidden. Overwriting the id
    // makes the one visible button correct whatever was drawn.
    first->Id = 3;
    Tap(first);
    EXPECT_FALSE(AudioController::CharacterAudioSource->IsPlaying());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Finded"}));
    EXPECT_EQ(State(game->AnswerButton[0]), AnswerButton::HIDE) << "not hinted";
    EXPECT_EQ(State(game->AnswerButton[1]), AnswerButton::HIDE);
    Run(0.7);
    // During the 0.7 s after the tap the old presentation would have gone on to the second name.
    // Silence and a locked second button show that it was really cancelled.
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(game->AnswerButton[1]->GetButton()->Interactable);
    EXPECT_EQ(log.Count("end"), 0u);
    // The next question begins with the second id and the next recording.
    Run(0.1);
    EXPECT_EQ(game->Items().front(), 5);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhoIsIt/ThisIs_2"}));
    // The three starts come from the first question, the right answer and the second question. No
    // "end" appears because the first reading was cut short.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "start", "start"}));
}

TEST_F(WhoIsItGameTest, EachAnswerIsLitOnlyWhileItsNameIsSpoken) {
    // Returns the places of all lit buttons, so one comparison shows both that the right one is
    // lit and that no other is.
    auto litOnes = [this] {
        std::vector<int> lit;
        for (size_t i = 0; i < game->AnswerButton.size(); ++i) {
            if (game->AnswerButton[i]->IsLit()) {
                lit.push_back(static_cast<int>(i));
            }
        }
        return lit;
    };
    game->StartGame(Queue({3, 5}));
    EXPECT_EQ(litOnes(), std::vector<int>{}) << "none while the question is asked";
    // The first showing and the question asked again light the answers the same way, one name at a time.
    for (int round = 0; round < 2; ++round) {
        Run(questionLength + 0.05);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(litOnes(), std::vector<int>{i}) << "round " << round << ", while name " << i << " is read";
            // From 0.05 s into the name this reaches 0.15 s before its end, where the light must
            // still be on. The following 0.2 s lands 0.05 s into the pause, where it must be off.
            Run(nameLength - 0.2);
            EXPECT_EQ(litOnes(), std::vector<int>{i});
            Run(0.2);
            EXPECT_EQ(litOnes(), std::vector<int>{}) << "out in the pause after the name";
            Run(0.25);  // 0.05 s into the next name
        }
        // The first pass starts the reading that the second pass checks. The second pass starts
        // one more, which the steps after the loop interrupt.
        game->VoiceQuestion();
    }
    // Asked again in the middle of a name: the old light goes out with the old reading.
    Run(questionLength + nameLength + 0.3);
    EXPECT_EQ(litOnes(), std::vector<int>{1});
    game->VoiceQuestion();
    EXPECT_EQ(litOnes(), std::vector<int>{});
    // The right answer in the middle of a name puts every light out.
    Run(questionLength + 0.05);
    EXPECT_EQ(litOnes(), std::vector<int>{0});
    Tap(ButtonFor(3));
    EXPECT_EQ(litOnes(), std::vector<int>{});
}

TEST_F(WhoIsItGameTest, EnglishVowelNamesLeadTheAnswersAndPickTheVowelQuestion) {
    // Birds: "Owl" (3) and "Eagle" (5) carry the flag.
    SetLevel(DeckTypes::Birds, 5);
    // The other two answers are random, so many seeds are tried to cover different mixes of vowel
    // and plain names. The asked id 3 carries the flag, so a vowel name must lead each time.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        zb::Random::Seed(seed);
        TakeSounds();
        game->StartGame(Queue({3}));
        const auto names = Decks::GetDeckCardNamesById(static_cast<int>(DeckTypes::Birds));
        EXPECT_TRUE(names[game->AnswerButton[0]->Id].IsVowel);
        bool seenPlain = false;
        for (auto* answer : game->AnswerButton) {
            // Once a plain name has been seen, a later vowel name breaks the grouping.
            if (!names[answer->Id].IsVowel) {
                seenPlain = true;
            } else {
                EXPECT_FALSE(seenPlain) << "a vowel name after a plain one, seed " << seed;
            }
        }
        const std::string sound = TakeSounds().front();
        // The number is read from the controller because the starting recording is not fixed here;
        // the "a" ending marks the vowel form of the question.
        EXPECT_EQ(sound, "AudioEN/WhoIsIt/ThisIs_" + std::to_string(game->QuestionCounter) + "a");
        game->StopGame();
    }

    // A plain asked name: plain answers first, plain question.
    zb::Random::Seed(3);
    game->StartGame(Queue({0}));
    const auto names = Decks::GetDeckCardNamesById(static_cast<int>(DeckTypes::Birds));
    // The asked card itself is plain, so at least one plain answer is on the board to take first
    // place.
    EXPECT_FALSE(names[game->AnswerButton[0]->Id].IsVowel);
    EXPECT_EQ(TakeSounds().front(), "AudioEN/WhoIsIt/ThisIs_" + std::to_string(game->QuestionCounter));
}

TEST_F(WhoIsItGameTest, StopFromOutsideEndsEverythingAndActsOnce) {
    game->StartGame(Queue({3, 4}));
    Run(1.5);
    // The log is emptied before the stop, so the later check covers both the stop itself and the 5
    // s after it: neither may raise an event, "finished" included.
    log.events.clear();
    TakeSounds();
    game->StopGame();
    game->StopGame();
    EXPECT_TRUE(game->IsGameFinished);
    // The card outlives the round, so a listener left on it could be called after the stop.
    EXPECT_EQ(game->Card->OnShowAnimationEnd.ListenerCount(), 0u);
    Run(5.0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(game->IsSequenceRunning("ShowAnswers"));
}

TEST_F(WhoIsItGameTest, PictureCardSwaysLeftAndMarksTurnByPlace) {
    game->StartGame(Queue({2}));
    // The end of the show animation is reported by hand here, which lets the test check the next
    // state without playing the animation.
    game->Card->OnShowEnd();
    EXPECT_EQ(cardAnimator->GetInteger("AnimationState"), Card::ROTATE_LEFT);
    for (auto* mark : game->QuestionMarks) {
        mark->OnShowEnd();
    }
    // Marks carry ids 0, 1 and 2 in board order, and the middle one turns against its neighbours.
    EXPECT_EQ(game->QuestionMarks[0]->animator->GetInteger("AnimationState"), QuestionMark::ROTATE_LEFT);
    EXPECT_EQ(game->QuestionMarks[1]->animator->GetInteger("AnimationState"), QuestionMark::ROTATE_RIGHT);
    EXPECT_EQ(game->QuestionMarks[2]->animator->GetInteger("AnimationState"), QuestionMark::ROTATE_LEFT);
}

} // namespace
} // namespace questions
