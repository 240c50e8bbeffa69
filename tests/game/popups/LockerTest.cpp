#include <algorithm>
#include <set>

#include "game/Popups/PopupLocker.h"
#include "tests/game/popups/PopupTestScene.h"

namespace {
// A gated popup as the outside popups are: content at Padding/Menu, the gate beside it, and an action that
// counts its runs and hides the popup.
class CountingPopup : public PopupLocker {
public:
    int actions = 0;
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
        root->SetActive(false);
        popup = root->AddComponent<CountingPopup>();
        popup->Scene = screen;
        zb::Element* padding = root->CreateChild("Padding");
        menu = padding->CreateChild("Menu");
        gate = AddGate(*padding);
        popup->Show();
        Frames(1);
        TakeSounds();
    }
    int WrongIndex(int offset) const { return (gate->CorrectIndex() + offset) % 4; }

    CountingPopup* popup = nullptr;
    zb::Element* menu = nullptr;
    Locker* gate = nullptr;
};

TEST_F(LockerTest, EveryShowingDrawsFourDistinctThreeDigitNumbersAndTheLargestLandsAnywhere) {
    std::set<int> largestPositions;
    std::vector<int> previous;
    for (int showing = 0; showing < 200; ++showing) {
        popup->SwitchToLock();
        const std::vector<int>& numbers = gate->Answers();
        ASSERT_EQ(numbers.size(), 4u);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(numbers[i], 100);
            EXPECT_LE(numbers[i], 999);
            EXPECT_EQ(AnswerLabel(*gate, i), std::to_string(numbers[i]));
        }
        int largest = *std::max_element(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers[gate->CorrectIndex()], largest);
        largestPositions.insert(gate->CorrectIndex());
        EXPECT_NE(numbers, previous) << "a new showing draws new numbers";
        previous = numbers;
        popup->SwitchToMenu();
    }
    EXPECT_EQ(largestPositions.size(), 4u);
}

TEST_F(LockerTest, GateShowsTheParentsMessageInTheCurrentLanguage) {
    popup->SwitchToLock();
    EXPECT_EQ(gate->TextAttention->GetText(), "Attention!\nShow this message to your parents!");
    EXPECT_EQ(gate->TextMessage->GetText(), "Choose the highest number\nto continue:");
    EXPECT_EQ(gate->BtnClose->GetText(), "Close");
    EXPECT_FALSE(menu->IsActiveSelf());
    EXPECT_TRUE(gate->GetElement()->IsActiveSelf());
}

TEST_F(LockerTest, LargestNumberPlaysSuccessAndRunsTheActionExactlyOnce) {
    popup->SwitchToLock();
    zb::Button* right = AnswerButton(*gate, gate->CorrectIndex());
    right->Click();
    right->Click();                  // the gate has closed: a second press reaches nothing
    gate->OnAnswerClicked(0);        // nor does a late call
    Frames(1);
    EXPECT_EQ(popup->actions, 1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Audio/Success"});
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
    EXPECT_TRUE(screen->IsActiveSelf());
}

TEST_F(LockerTest, EveryOtherNumberPlaysErrorAndReturnsToTheContent) {
    for (int offset = 1; offset <= 3; ++offset) {
        popup->SwitchToLock();
        AnswerButton(*gate, WrongIndex(offset))->Click();
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Audio/Error"}) << offset;
        EXPECT_TRUE(menu->IsActiveSelf());
        EXPECT_FALSE(gate->GetElement()->IsActiveSelf());
        EXPECT_TRUE(popup->GetElement()->IsActiveSelf());
    }
    EXPECT_EQ(popup->actions, 0);
}

TEST_F(LockerTest, ClosingTheGateReturnsToTheContentWithoutASound) {
    popup->SwitchToLock();
    gate->OnCloseClicked();
    Frames(1);
    EXPECT_TRUE(menu->IsActiveSelf());
    EXPECT_FALSE(gate->GetElement()->IsActiveSelf());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(popup->actions, 0);
}

TEST_F(LockerTest, ReopenedAfterSuccessThePopupShowsItsContentNotTheGate) {
    popup->SwitchToLock();
    gate->OnAnswerClicked(gate->CorrectIndex());
    popup->Show();
    EXPECT_TRUE(menu->IsActiveSelf());
    EXPECT_FALSE(gate->GetElement()->IsActiveSelf());
}

TEST_F(LockerTest, HidingRestoresTheCoveredScreenBeforeOnClose) {
    EXPECT_FALSE(screen->IsActiveSelf());
    bool screenBackAtClose = false;
    popup->OnClose = [&] { screenBackAtClose = screen->IsActiveSelf(); };
    popup->Hide();
    EXPECT_TRUE(screenBackAtClose);
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
}
