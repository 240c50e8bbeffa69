/*
 * Tests the gate that asks for the largest of four numbers, several rounds running, before a
 * popup's action may run. The fixture builds the popup with its content and the gate side by side,
 * and the tests swap them with SwitchToLock and SwitchToMenu. Fresh numbers refuse picks until a
 * wait has run out, so a press meant to count comes after WaitUntilLit or enough simulated time,
 * and a press without it is meant to be refused. Wrong picks lengthen that wait, and the tests
 * follow the count across closing, reopening and passing the gate.
 */
#include <algorithm>
#include <set>

#include "game/Popups/PopupLocker.h"
#include "support/GateSteps.h"
#include "tests/game/popups/PopupTestScene.h"

namespace {
// A gated popup as the outside popups are: content at Padding/Menu, the gate beside it, and an action that
// counts its runs and hides the popup.
class CountingPopup : public PopupLocker {
public:
    int actions = 0;
    // Init comes first because the next statement already uses Locker, which the fixture never
    // sets on the popup. The callback is assigned and not added to a list, so showing the popup
    // again does not make one pass count twice.
    void OnEnable() override {
        Init();
        Locker->OnCorrectAnswer = [this] {
            ++actions;
            Hide();
        };
    }
};
} // namespace

class LockerTest : public PopupTestScene {
protected:
    void SetUp() override {
        PopupTestScene::SetUp();
        zb::Element* root = tree.Root().CreateChild("Popup");
        // Switched off before the popup is added, because OnEnable uses the gate, which is created
        // a few lines further down; Show then enables a finished tree.
        root->SetActive(false);
        popup = root->AddComponent<CountingPopup>();
        popup->Scene = screen;
        zb::Element* padding = root->CreateChild("Padding");
        menu = padding->CreateChild("Menu");
        gate = AddGate(*padding);
        popup->Show();
        Frames(1);
        // Drops whatever was played while opening, so that each test counts sounds from an empty
        // record.
        TakeSounds();
    }
    // Wraps round the four answers: with the correct one at 3, offset 2 gives 1. Offsets 1 to 3
    // always land on a wrong answer, while 0 or 4 would land on the correct one.
    int WrongIndex(int offset = 1) const { return (gate->CorrectIndex() + offset) % 4; }
    void WaitUntilLit() { GateSteps::WaitUntilLit(tree, *gate); }
    void Press(int i) { GateSteps::Press(*gate, i); }
    void PressLargest() { Press(gate->CorrectIndex()); }
    // Opacity of the whole answer row: the tests expect 100/255 while picks are refused and 1 once
    // they are taken.
    float AnswersAlpha() const { return gate->GetElement()->Find("Answers")->Alpha; }

    CountingPopup* popup = nullptr;
    zb::Element* menu = nullptr;
    Locker* gate = nullptr;
};

TEST_F(LockerTest, EveryRoundShowsFourFreshDistinctThreeDigitNumbersAndTheLargestLandsAnywhere) {
    std::set<int> largestPositions;
    std::vector<int> previous;
    // Many showings are needed for the position check at the end, which wants the largest number
    // to have appeared in all four places.
    for (int showing = 0; showing < 70; ++showing) {
        popup->SwitchToLock();
        for (int round = 0; round < Locker::Rounds; ++round) {
            WaitUntilLit();
            const std::vector<int> numbers = gate->Answers();
            ASSERT_EQ(numbers.size(), 4u);
            EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 4u);
            for (int i = 0; i < 4; ++i) {
                EXPECT_GE(numbers[i], 100);
                EXPECT_LE(numbers[i], 999);
                EXPECT_EQ(AnswerLabel(*gate, i), std::to_string(numbers[i]));
            }
            EXPECT_EQ(numbers[gate->CorrectIndex()], *std::max_element(numbers.begin(), numbers.end()));
            largestPositions.insert(gate->CorrectIndex());
            // previous is declared outside both loops, so the first round of a showing is also
            // compared with the last round of the showing before it.
            EXPECT_NE(numbers, previous) << "every round and every showing draws new numbers";
            previous = numbers;
            // The last round is left unanswered, since a correct pick there would pass the gate,
            // run the action and hide the popup; the action count must still be 0 at the end.
            if (round < Locker::Rounds - 1) {
                PressLargest();
            }
        }
        popup->SwitchToMenu();
    }
    EXPECT_EQ(largestPositions.size(), 4u);
    EXPECT_EQ(popup->actions, 0);
}

TEST_F(LockerTest, GateShowsTheParentsMessageInTheCurrentLanguageWithNoRoundPassed) {
    popup->SwitchToLock();
    EXPECT_EQ(gate->TextAttention->GetText(), "Attention!\nShow this message to your parents!");
    EXPECT_EQ(gate->TextMessage->GetText(), "Choose the highest number\nto continue:");
    EXPECT_EQ(gate->BtnClose->GetText(), "Close");
    EXPECT_FALSE(menu->IsActiveSelf());
    EXPECT_TRUE(gate->GetElement()->IsActiveSelf());
    EXPECT_EQ(RoundsDone(*gate), std::vector<bool>(3, false));
}

TEST_F(LockerTest, TheLargestNumberThreeRoundsRunningRunsTheActionExactlyOnce) {
    popup->SwitchToLock();
    // Expected marks after the first and the second correct pick. The third pick closes the gate,
    // so it has no row here.
    const std::vector<std::vector<bool>> marks = {{true, false, false}, {true, true, false}};
    for (int round = 0; round < Locker::Rounds - 1; ++round) {
        WaitUntilLit();
        PressLargest();
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Audio/Finded"}) << round;
        EXPECT_EQ(gate->RoundsPassed(), round + 1);
        EXPECT_EQ(RoundsDone(*gate), marks[round]);
        EXPECT_EQ(popup->actions, 0);
        EXPECT_TRUE(gate->GetElement()->IsActiveSelf());
    }
    WaitUntilLit();
    // Looked up once, so that both clicks reach the same button even though the first one closes
    // the gate.
    zb::Button* right = AnswerButton(*gate, gate->CorrectIndex());
    right->Click();
    right->Click();            // the gate has closed: a second press reaches nothing
    gate->OnAnswerClicked(0);  // nor does a late call
    Frames(1);
    EXPECT_EQ(popup->actions, 1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Audio/Success"});
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
    EXPECT_TRUE(screen->IsActiveSelf());
}

TEST_F(LockerTest, NewNumbersTakeNoPickUntilTheyHaveBeenLeftAloneForAMoment) {
    popup->SwitchToLock();
    const std::vector<int> numbers = gate->Answers();
    EXPECT_FALSE(gate->TakesPicks());
    EXPECT_FLOAT_EQ(AnswersAlpha(), 100.0f / 255.0f);
    Seconds(0.6);
    PressLargest();  // too soon: refused, and the wait starts again
    Seconds(0.6);
    PressLargest();
    // This ends 2.1 s after the numbers appeared but only 0.9 s after the last touch, so picks are
    // still refused; 0.2 s more completes the one-second wait.
    Seconds(0.9);
    EXPECT_FALSE(gate->TakesPicks()) << "every early touch restarts the wait";
    EXPECT_EQ(gate->RoundsPassed(), 0);
    EXPECT_EQ(gate->Answers(), numbers);
    EXPECT_TRUE(TakeSounds().empty());
    Seconds(0.2);
    EXPECT_TRUE(gate->TakesPicks());
    EXPECT_FLOAT_EQ(AnswersAlpha(), 1.0f);
    EXPECT_EQ(gate->Answers(), numbers);

    PressLargest();  // the next round's numbers wait too
    EXPECT_EQ(gate->RoundsPassed(), 1);
    EXPECT_FALSE(gate->TakesPicks());
    Frames(3);
    PressLargest();
    EXPECT_EQ(gate->RoundsPassed(), 1) << "a double tap does not reach the new numbers";
}

TEST_F(LockerTest, AWrongPickStartsAgainOnNewNumbersAfterAPauseThatRefusesPicks) {
    int wrongs = 0;
    gate->OnWrongAnswer = [&] { ++wrongs; };
    popup->SwitchToLock();
    // One round is passed first, so that the wrong pick has progress to wipe out.
    WaitUntilLit();
    PressLargest();
    WaitUntilLit();
    TakeSounds();
    const std::vector<int> picked = gate->Answers();
    Press(WrongIndex(2));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Audio/Error"});
    EXPECT_EQ(wrongs, 1);
    EXPECT_TRUE(gate->GetElement()->IsActiveSelf()) << "the gate stays up";
    EXPECT_FALSE(menu->IsActiveSelf());
    EXPECT_EQ(gate->RoundsPassed(), 0);
    EXPECT_EQ(RoundsDone(*gate), std::vector<bool>(3, false));
    EXPECT_FLOAT_EQ(AnswersAlpha(), 100.0f / 255.0f);
    EXPECT_EQ(gate->Answers(), picked) << "the wrong pick stays on show, dimmed, through the pause";

    for (int i = 0; i < 4; ++i) {  // a flurry through the pause: every pick refused, the pause restarted
        Seconds(1.5);
        // i runs over all four answers, the correct one included, so the refusal cannot depend on
        // what was pressed. Each press comes 1.5 s after the one before, inside the two-second
        // pause.
        Press(i);
    }
    // Counted from the last press of the loop: 1.9 s is still inside the pause and 2.1 s is past
    // it.
    Seconds(1.9);
    EXPECT_FALSE(gate->TakesPicks());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(wrongs, 1);
    Seconds(0.2);
    EXPECT_TRUE(gate->TakesPicks());
    EXPECT_NE(gate->Answers(), picked);
    EXPECT_FLOAT_EQ(AnswersAlpha(), 1.0f);
    GateSteps::Pass(tree, *gate);
    EXPECT_EQ(popup->actions, 1);
}

TEST_F(LockerTest, ThePauseDoublesWithEachWrongPickInARowUntilTheGateIsPassed) {
    // The pause is 2 to the power of the count, held at 30 s: four wrong picks give 16, and five
    // would give 32 but stop at 30. The count of 1000 checks that the limit holds where plain
    // doubling would run far out of range.
    const std::pair<int, double> pauses[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 30}, {9, 30}, {1000, 30}};
    for (auto [wrongPicks, seconds] : pauses) {
        EXPECT_DOUBLE_EQ(Locker::PauseAfter(wrongPicks), seconds) << wrongPicks;
    }

    popup->SwitchToLock();
    GateSteps::Fail(tree, *gate);
    GateSteps::Fail(tree, *gate);
    EXPECT_EQ(gate->WrongPicksInARow(), 2);
    // Two wrong picks in a row mean a pause of 4 s, so it is checked at 3.9 s and at 4.1 s.
    Seconds(3.9);
    EXPECT_FALSE(gate->TakesPicks());
    Seconds(0.2);
    EXPECT_TRUE(gate->TakesPicks());
    GateSteps::Pass(tree, *gate);
    EXPECT_EQ(gate->WrongPicksInARow(), 0);

    // Passing the gate ran the action, which hid the popup, so it has to be shown again first.
    popup->Show();
    popup->SwitchToLock();
    GateSteps::Fail(tree, *gate);
    // Enough for a first wrong pick, which costs 2 s; had the earlier two still counted, this
    // third one would cost 8 s.
    Seconds(2.1);
    EXPECT_TRUE(gate->TakesPicks()) << "passing the gate starts the pauses short again";
}

TEST_F(LockerTest, ThePauseOutlastsClosingAndReopeningTheGate) {
    popup->SwitchToLock();
    GateSteps::Fail(tree, *gate);
    gate->OnCloseClicked();
    EXPECT_TRUE(menu->IsActiveSelf());
    popup->SwitchToLock();
    EXPECT_FALSE(gate->TakesPicks());
    // The ordinary wait for new numbers would be over by now, so a refusal here can only come from
    // the pause carried over from before closing.
    Seconds(1.5);
    EXPECT_FALSE(gate->TakesPicks());
    EXPECT_FLOAT_EQ(AnswersAlpha(), 100.0f / 255.0f);
    Seconds(0.6);
    EXPECT_TRUE(gate->TakesPicks());
    EXPECT_TRUE(TakeSounds() == std::vector<std::string>{"Audio/Error"});
}

TEST_F(LockerTest, ClosingTheGateReturnsToTheContentWithoutASoundAndReopeningStartsAtTheFirstRound) {
    popup->SwitchToLock();
    WaitUntilLit();
    PressLargest();
    TakeSounds();
    gate->OnCloseClicked();
    Frames(1);
    EXPECT_TRUE(menu->IsActiveSelf());
    EXPECT_FALSE(gate->GetElement()->IsActiveSelf());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(popup->actions, 0);

    popup->SwitchToLock();
    EXPECT_EQ(gate->RoundsPassed(), 0);
    EXPECT_EQ(RoundsDone(*gate), std::vector<bool>(3, false));
    EXPECT_FALSE(gate->TakesPicks());
}

TEST_F(LockerTest, ReopenedAfterSuccessThePopupShowsItsContentNotTheGate) {
    popup->SwitchToLock();
    GateSteps::Pass(tree, *gate);
    popup->Show();
    EXPECT_TRUE(menu->IsActiveSelf());
    EXPECT_FALSE(gate->GetElement()->IsActiveSelf());
}

TEST_F(LockerTest, HidingRestoresTheCoveredScreenBeforeOnClose) {
    EXPECT_FALSE(screen->IsActiveSelf());
    bool screenBackAtClose = false;
    // The state is sampled inside the callback, because a check after Hide returns could not tell
    // which of the two happened first.
    popup->OnClose = [&] { screenBackAtClose = screen->IsActiveSelf(); };
    popup->Hide();
    EXPECT_TRUE(screenBackAtClose);
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
}
