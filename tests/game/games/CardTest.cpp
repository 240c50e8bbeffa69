/*
 * Drives one hand-made card through its flips, shows, hides, overlay and clicks on a live tree.
 * Calls on the card change its flags and button at once, while the visible face and the end of the
 * overlay wait for clip events, so the tests run frames between the steps that depend on them. The
 * clip lengths and events come from MakeTestCard, and the running times here are chosen around
 * them. SetUp gives each test its own tree and card.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CardFixture.h"
#include "engine/core/Time.h"

namespace {

class CardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is global, so it is reset before the card's first frame.
        zb::Time::Reset();
        card = MakeTestCard(tree.Root(), "Card");
        tree.RunFrame(1 / 60.0);
    }
    // Reads the number written to the animator's parameter, which changes as soon as a card method
    // sets it, before a frame has run.
    int State() const { return card->animator->GetInteger("AnimationState"); }
    bool OverlayShown() const { return card->disableBack->GetElement()->IsActiveSelf(); }

    zb::SceneTree tree;
    // Not owned: the card belongs to an element in the tree.
    Card* card = nullptr;
};

TEST_F(CardTest, ReactivationLaysTheCardDownAfresh) {
    // Everything a new deal must undo is changed first, so that no check below passes merely
    // because the value was never touched.
    card->Flip();
    card->SetDone(true);
    card->DisableCard(zb::Color::FromBytes(0, 230, 255, 100));
    card->frame->SetColor(zb::Color::FromBytes(138, 255, 0, 100));
    card->GetElement()->Scale = {1, 1};
    RunSeconds(tree, 0.5);

    card->GetElement()->SetActive(false);
    card->GetElement()->SetActive(true);

    EXPECT_FALSE(card->isFlipped);
    EXPECT_FALSE(card->front->IsEnabled());
    EXPECT_FALSE(card->Done());
    EXPECT_FALSE(card->doneMark->GetElement()->IsActiveSelf()) << "a new deal wears no tick";
    EXPECT_FALSE(card->disable);
    // Red, green and blue return to white, but the alpha of 100 out of 255 set above is kept.
    EXPECT_EQ(card->frame->GetColor(), zb::Color(1, 1, 1, 100 / 255.0f));
    EXPECT_FALSE(OverlayShown());
    // The card lies ready at scale zero, from which the show clips grow it.
    EXPECT_EQ(card->GetElement()->Scale.x, 0.0f);
    EXPECT_EQ(card->GetElement()->Scale.y, 0.0f);
    EXPECT_TRUE(card->IsButtonOn());
    EXPECT_FLOAT_EQ(card->back->alphaHitTestMinimumThreshold, 0.01f);
}

TEST_F(CardTest, FlipTurnsTheFaceHalfWayAndOwnsTheButton) {
    card->Flip();
    EXPECT_TRUE(card->isFlipped);
    EXPECT_FALSE(card->IsButtonOn());
    // The flip event comes at 0.15 s. One frame is about 0.017 s, so the face is still hidden; the
    // 0.2 s run below passes the event.
    tree.RunFrame(1 / 60.0);
    EXPECT_EQ(State(), Card::FLIP_FRONT);
    EXPECT_FALSE(card->front->IsEnabled()) << "the face shows only once the card is edge-on";
    RunSeconds(tree, 0.2);
    EXPECT_TRUE(card->front->IsEnabled());

    card->Flip();
    EXPECT_FALSE(card->isFlipped);
    EXPECT_TRUE(card->IsButtonOn());
    RunSeconds(tree, 0.3);
    EXPECT_EQ(State(), Card::FLIP_BACK);
    EXPECT_FALSE(card->front->IsEnabled());
}

TEST_F(CardTest, DisabledFlagKeepsTheButtonOffOnFlipBackAndShowEnd) {
    card->Flip();
    card->DisableCard(zb::Color::FromBytes(251, 117, 255, 100));
    card->Flip();
    EXPECT_FALSE(card->IsButtonOn());

    std::vector<Card*> ended;
    // A local struct cannot use the test's local variables, so it is handed a pointer to the list.
    struct Listener {
        std::vector<Card*>* out;
        void On(Card* c) { out->push_back(c); }
    } listener{&ended};
    card->OnShowAnimationEnd.Add(&listener, &Listener::On);
    card->ShowRotation();
    // The show clip lasts 0.5 s and raises its end event there, where a card that was not disabled
    // could get its button back.
    RunSeconds(tree, 0.6);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], card);
    EXPECT_FALSE(card->IsButtonOn());

    // Interactable for a friend's turn, yet still disabled: a later flip back does not switch it on by itself.
    card->MakeCardsInteractable();
    // Interactable touches the button alone and leaves the disabled flag set. That flag decides at
    // the next flip back, and EnableCard clears it.
    EXPECT_TRUE(card->disable);
    EXPECT_TRUE(card->IsButtonOn());
    card->MakeCardsNonInteractable();
    // The card lies face down here, so the first flip turns it up and the second is the flip back
    // under test.
    card->Flip();
    card->Flip();
    EXPECT_FALSE(card->IsButtonOn());
    card->EnableCard();
    EXPECT_FALSE(card->disable);
    EXPECT_TRUE(card->IsButtonOn());
}

TEST_F(CardTest, DoneTurnsTheButtonOffForGoodAndShowsTheTickWhileDone) {
    EXPECT_FALSE(card->doneMark->GetElement()->IsActiveSelf());
    card->SetDone(true);
    EXPECT_FALSE(card->IsButtonOn());
    EXPECT_TRUE(card->doneMark->GetElement()->IsActiveSelf());
    // Taking the done state back removes the tick but not the block on the button. Reactivating
    // the card turns the button on again, as the reactivation test shows.
    card->SetDone(false);
    EXPECT_FALSE(card->IsButtonOn());
    EXPECT_FALSE(card->doneMark->GetElement()->IsActiveSelf());
}

TEST_F(CardTest, OverlayShowsColouredAndHidesAtTheEndOfItsClip) {
    zb::Color colour = zb::Color::FromBytes(0, 230, 255, 100);
    card->DisableCard(colour);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(card->disableBack->ImageBack->GetColor(), colour);
    // Lets the 0.25 s show clip finish before the overlay is told to hide.
    RunSeconds(tree, 0.3);
    card->EnableCard();
    EXPECT_TRUE(OverlayShown()) << "the overlay fades out before it goes";
    // The hide clip's event at 0.25 s calls OnHide, which takes the overlay away; 0.4 s leaves
    // room for the change of state.
    RunSeconds(tree, 0.4);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(CardTest, OperationsWriteTheirValues) {
    struct Case {
        std::function<void(Card&)> operation;
        int value;
        bool buttonAfter;
    };
    // The last column is the button straight after the call: the hiding operations and
    // DisableButtons switch it off, the others leave it on. DisableButtons writes no animation
    // value, so the default from reactivation remains.
    const Case cases[] = {
        {[](Card& c) { c.Show(); }, Card::SHOW, true},
        {[](Card& c) { c.Hide(); }, Card::HIDE, false},
        {[](Card& c) { c.ShowRotation(); }, Card::SHOW_ROTATION, true},
        {[](Card& c) { c.HideWithRotation(); }, Card::HIDE_WITH_ROTATION, false},
        {[](Card& c) { c.HideWithoutRotation(); }, Card::HIDE_WITHOUT_ROTATION, false},
        {[](Card& c) { c.StartLeftAnimation(); }, Card::ROTATE_LEFT, true},
        {[](Card& c) { c.StartRightAnimation(); }, Card::ROTATE_RIGHT, true},
        {[](Card& c) { c.StartCenterAnimation(); }, Card::ROTATE_CENTER, true},
        {[](Card& c) { c.DisableButtons(); }, Card::DEFAULT, false},
    };
    for (const Case& c : cases) {
        // Reactivation restores the button between cases. Without it, the button turned off by
        // Hide would still be off when ShowRotation expects it on.
        card->GetElement()->SetActive(false);
        card->GetElement()->SetActive(true);
        tree.RunFrame(1 / 60.0);
        c.operation(*card);
        EXPECT_EQ(State(), c.value);
        EXPECT_EQ(card->IsButtonOn(), c.buttonAfter) << c.value;
    }
}

TEST_F(CardTest, ShowRotationResetsTheBackScaleFirst) {
    card->back->GetElement()->Scale = {0.3f, 0.3f};
    card->ShowRotation();
    // No frame has run yet, so the call itself restored the scale and not the clip.
    EXPECT_EQ(card->back->GetElement()->Scale.x, 1.0f);
    EXPECT_EQ(card->back->GetElement()->Scale.y, 1.0f);
}

TEST_F(CardTest, TouchRaisesTheClickListenersWithTheCard) {
    std::vector<Card*> clicked;
    struct Listener {
        std::vector<Card*>* out;
        void On(Card* c) { out->push_back(c); }
    } listener{&clicked};
    card->OnClicked();  // no listener: nothing happens
    card->OnClickListener.Add(&listener, &Listener::On);
    // Goes the whole way from the button through OnClicked to the listener. A single entry also
    // shows that the earlier call without a listener was not kept for later.
    card->BackButton()->Click();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], card);
}

}  // namespace
