/*
 * Builds the pair-matching boards and a single card in a bare scene tree, then measures the result
 * without playing a game. CheckBoard does the work for both kinds of board: it prepares each
 * numbered layout in turn and checks its cards, their spacing and its counter. The level board and
 * the competition board differ in the number their layouts start from, the pairs they hold and
 * whether they have a counter. The card tests look at clips directly, reading their events and
 * applying them at chosen times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Image.h"
#include "game/Games/Pairs/Card.h"
#include "game/Games/Pairs/PairGameController.h"
#include "scene/games/CardBuilder.h"
#include "scene/games/PairBoardBuilder.h"

namespace {

// Every layout: empty until it is first played, then the right number of cards, the counter where there
// should be one, no two cards overlapping, every card big enough for a small finger and inside the 1920x1080
// canvas; prepared again, the same cards.
void CheckBoard(PairGameController* board, int firstNumber, const std::vector<int>& pairs, bool counter) {
    // The layouts are children named by their number: with a first number of 1, pairs[0] belongs
    // to the child "1" and pairs[9] to the child "10".
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int number = firstNumber + static_cast<int>(i);
        zb::Element* empty = board->GetElement()->Find(std::to_string(number));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->ChildCount(), 0u) << "layout " << number << " built before it is played";
        // Preparing fills the element that was already there and returns it, so a pointer taken
        // while the layout was empty stays good.
        zb::Element* layout = board->PreparedLayout(number);
        ASSERT_EQ(layout, empty);
        const size_t children = layout->ChildCount();
        // A second call must neither add children nor build the cards again.
        EXPECT_EQ(board->PreparedLayout(number)->ChildCount(), children);
        auto cards = layout->GetComponentsInChildren<Card>(true);
        EXPECT_EQ(static_cast<int>(cards.size()), pairs[i] * 2);
        zb::Element* counterCard = layout->Find("Counter");
        EXPECT_EQ(counterCard != nullptr, counter);
        if (counterCard) {
            EXPECT_NE(counterCard->Find("TextCounter"), nullptr);
            EXPECT_NE(counterCard->Find("TextBest"), nullptr);
            auto* animator = counterCard->GetComponent<zb::Animator>();
            for (int value : {Card::DEFAULT, Card::SHOW, Card::RESULT, Card::RESULT_2, Card::RESULT_3,
                              Card::RESULT_NO_SCORE}) {
                EXPECT_TRUE(animator->HasState(value)) << value;
            }
        }
        for (size_t a = 0; a < cards.size(); ++a) {
            zb::Vector2 p = cards[a]->GetElement()->Position;
            // The back's width counts at eight tenths, so it has to be at least 112.5 wide to
            // leave 90.
            EXPECT_GE(cards[a]->back->GetElement()->Size.x * 0.8f, 90.0f);
            // Positions are measured from the middle of the canvas, so a card's centre plus half
            // its size has to stay under half of 1920 across, and under half of 1080 down.
            EXPECT_LT(std::abs(p.x) + CardBuilder::CardSize / 2, 960.0f);
            EXPECT_LT(std::abs(p.y) + CardBuilder::CardSize / 2, 540.0f);
            // Starting at a + 1 compares each two cards once and never a card with itself.
            for (size_t b = a + 1; b < cards.size(); ++b) {
                zb::Vector2 q = cards[b]->GetElement()->Position;
                // The distance runs from centre to centre: cards 60 apart across and 80 apart down
                // are 100 apart.
                float d = std::hypot(p.x - q.x, p.y - q.y);
                EXPECT_GT(d, CardBuilder::CardSize * 0.85f) << "layout " << layout->Name;
            }
        }
    }
}

TEST(PairBoardBuilderTest, LevelBoardsHoldOneMorePairThanTheirNumberAndACounter) {
    zb::SceneTree tree;
    PairGameController* board = PairBoardBuilder::BuildLevelBoard(tree.Root(), "PairGame");
    // The expected counts come from the builder's own list, so the built boards are held to what
    // the builder announces.
    std::vector<int> pairs = PairBoardBuilder::LevelBoardPairs();
    ASSERT_EQ(pairs.size(), 10u);
    // Within the deal: layout n is played from deck levels whose newest card allows n + 1 pairs.
    for (int level = 1; level <= 13; ++level) {
        // Levels 4, 8 and 12 are left out.
        if (level % 4 == 0) {
            continue;
        }
        int newest = PairGameController::NewestCardId(level, false);
        // Layouts stop at 10, however new the card. With a newest card of 5 the layout is 4, and
        // pairs[3] may be at most 6.
        int layout = std::min(newest - 1, 10);
        EXPECT_LE(pairs[layout - 1], newest + 1) << level;
    }
    CheckBoard(board, 1, pairs, true);
}

TEST(PairBoardBuilderTest, CompetitionBoardsHoldOddPairsAndNoCounter) {
    zb::SceneTree tree;
    PairGameController* board = PairBoardBuilder::BuildCompetitionBoard(tree.Root(), "CompetitionPairGame");
    // Competition layouts count from 0: layout 0 has 3 pairs, so 6 cards, and layout 3 has 9
    // pairs, so 18 cards.
    CheckBoard(board, 0, {3, 5, 7, 9}, false);
}

TEST(PairBoardBuilderTest, CardClipsCoverEveryValueAndFlipHalfWay) {
    zb::SceneTree tree;
    Card* card = CardBuilder::Build(tree.Root(), "Card", {0, 0});
    // Walks the values as consecutive integers, so a value added between these two needs a state
    // on the animator as well.
    for (int value = Card::DEFAULT; value <= Card::RESULT_NO_SCORE; ++value) {
        EXPECT_TRUE(card->animator->HasState(value)) << value;
    }
    for (int flip : {Card::FLIP_FRONT, Card::FLIP_BACK}) {
        zb::Clip* clip = card->animator->GetState(flip);
        ASSERT_EQ(clip->Events().size(), 1u);
        // The flip's single event falls in the middle of the clip: a clip of 0.4 seconds has it at
        // 0.2.
        EXPECT_FLOAT_EQ(clip->Events()[0].time, clip->Length / 2);
        EXPECT_GE(clip->Length, 0.2f);
        EXPECT_LE(clip->Length, 0.6f);
    }
    zb::Clip* spin = card->animator->GetState(Card::SHOW_ROTATION);
    ASSERT_EQ(spin->Events().size(), 1u);
    // Unlike a flip, the spin has its event at the very end.
    EXPECT_FLOAT_EQ(spin->Events()[0].time, spin->Length);
    // Shows grow from nothing.
    for (int show : {Card::SHOW, Card::SHOW_ROTATION}) {
        zb::Clip* clip = card->animator->GetState(show);
        // Full size is set first, so the zero read below can only come from the clip.
        card->GetElement()->Scale = {1, 1};
        clip->Apply(*card->GetElement(), 0.0f);
        EXPECT_EQ(card->GetElement()->Scale.x, 0.0f);
        clip->Apply(*card->GetElement(), clip->Length);
        EXPECT_FLOAT_EQ(card->GetElement()->Scale.x, 1.0f);
    }
}

TEST(PairBoardBuilderTest, ADoneCardWearsATickThatTakesNoTouch) {
    zb::SceneTree tree;
    Card* card = CardBuilder::Build(tree.Root(), "Card", {0, 0});
    tree.RunFrame(1 / 60.0);
    ASSERT_NE(card->doneMark, nullptr);
    // The tick must not be a raycast target, or it would take the touches meant for the card under
    // it.
    EXPECT_FALSE(card->doneMark->RaycastTarget);
    EXPECT_FALSE(card->doneMark->GetElement()->IsActiveSelf());
    card->SetDone(true);
    EXPECT_TRUE(card->doneMark->GetElement()->IsActiveSelf());
}

}  // namespace
