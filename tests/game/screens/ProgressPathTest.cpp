/*
 * Checks how a deck's level turns into the states of the points along its progress path, and which
 * cup pictures go with a number of completed decks. A test builds the panel first, then sets the
 * level, asks the panel to update and runs frames before it reads the states. The flag given to
 * the update decides whether the last win is animated or the finished state is shown directly. The
 * panel belongs to the tree, and the fixture only keeps a pointer to it.
 */
#include <memory>
#include <vector>

#include "../GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneTree.h"
#include "game/Decks/Decks.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/UI/LevelCup.h"
#include "game/UI/LevelPoint.h"
#include "game/UI/Screens/ProgressPanel.h"
#include "game/UI/SuperCup.h"

using namespace zb;

// A panel with `variants` path variants of twelve points (3, 7 and 11 the characters) and a cup each.
class ProgressPath : public GameFixture {
protected:
    void Build(int variants) {
        auto owned = std::make_unique<Element>("ProgressPanel");
        panel = owned->AddComponent<ProgressPanel>();
        Element* levels = owned->CreateChild("Levels");
        for (int v = 0; v < variants; ++v) {
            Element* variant = levels->CreateChild("Path" + std::to_string(v));
            for (int i = 0; i < 12; ++i) {
                // Names count from one and indices from zero, so the character at index 3 is the
                // element Point4.
                Element* point = variant->CreateChild("Point" + std::to_string(i + 1));
                // Indices 3, 7 and 11 leave remainder 3 and get the character component; both
                // branches are held as the base type.
                LevelPoint* levelPoint = i % 4 == 3 ? point->AddComponent<CharacterCard>() : point->AddComponent<LevelPoint>();
                levelPoint->animator = point->AddComponent<Animator>("AnimState", 0);
            }
            Element* cup = variant->CreateChild("Cup");
            cup->AddComponent<LevelCup>()->animator = cup->AddComponent<Animator>("AnimState", 0);
        }
        tree.Root().AddChild(std::move(owned));
    }
    // Progress starts afresh here, so a test that wants another active deck has to choose it after
    // this call.
    void SetLevel(int level) {
        GameManager::SetProgress(Progress::FirstStart());
        Decks::GetCurrentDeck().SetLevel(level);
    }
    // A plain point's animation state; a character point's own state (4 is DISABLE).
    int State(int index) {
        LevelPoint* point = panel->LevelPoints[static_cast<size_t>(index)];
        // A character point is a level point too, so the cast tells which of the two places holds
        // its state.
        if (auto* character = dynamic_cast<CharacterCard*>(point)) {
            return character->State;
        }
        return point->animator->GetInteger("AnimState");
    }
    // Advances in frames of a tenth of a second rather than one long step; Run(0.5) makes five
    // frames.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            tree.RunFrame(0.1);
        }
    }

    SceneTree tree;
    ProgressPanel* panel = nullptr;
};

TEST_F(ProgressPath, DecksTakeThePathVariantsInTurn) {
    // The variant is the remainder of the deck's number: 5 over 3 variants gives 2, and 6 starts
    // again at 0.
    EXPECT_EQ(ProgressPanel::VariantIndex(5, 3), 2);
    EXPECT_EQ(ProgressPanel::VariantIndex(6, 3), 0);
    Build(3);
    SetLevel(1);
    GameManager::SetActiveDeck(DeckTypes::Birds);
    panel->SetProgressPath();
    EXPECT_TRUE(panel->GetElement()->Find("Levels/Path2")->IsActiveSelf());
    EXPECT_FALSE(panel->GetElement()->Find("Levels/Path0")->IsActiveSelf());
    ASSERT_EQ(panel->LevelPoints.size(), 12u);
    EXPECT_EQ(panel->CharacterPoints.size(), 3u);
    // The cup has to come from the chosen variant, as the other variants have one of the same
    // name.
    EXPECT_EQ(panel->LevelCup, panel->GetElement()->Find("Levels/Path2/Cup")->GetComponent<LevelCup>());
}

TEST_F(ProgressPath, FirstLevelMarksOnlyItsPointCurrent) {
    Build(1);
    SetLevel(1);
    panel->UpdateProgressPath(false);
    tree.RunFrame(0.1);
    EXPECT_EQ(State(0), LevelPoint::CURRENT);
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(State(i), i % 4 == 3 ? 4 : LevelPoint::DEFAULT) << i;
    }
}

TEST_F(ProgressPath, AWonPairsLevelActivatesItsPointAndTheNextBecomesCurrentLater) {
    Build(1);
    // At level 3 the point just won is index 1 and the next to play is index 2; index 0 was won
    // earlier and is already at rest.
    SetLevel(3);
    panel->UpdateProgressPath(true);
    tree.RunFrame(0.1);
    EXPECT_EQ(State(0), LevelPoint::ACTIVE);
    EXPECT_EQ(State(1), LevelPoint::ACTIVATE);
    EXPECT_EQ(State(2), LevelPoint::DEFAULT);  // waits for the activation to finish
    // Only after the activation has had its time does index 2 become current.
    Run(3.2);
    EXPECT_EQ(State(2), LevelPoint::CURRENT);
}

TEST_F(ProgressPath, AfterAWonCompetitionTheNextPointIsCurrentAtOnce) {
    Build(1);
    // Level 5 means that index 3, a character point, was just won. It has no activation to wait
    // for, so index 4 is current after a single frame.
    SetLevel(5);
    panel->UpdateProgressPath(true);
    tree.RunFrame(0.1);
    EXPECT_EQ(State(3), 4);
    EXPECT_EQ(State(4), LevelPoint::CURRENT);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NE(State(i), LevelPoint::ACTIVATE) << i;
    }
}

TEST_F(ProgressPath, ACompletedDeckHasNoCurrentPointAndAGoldenCup) {
    Build(1);
    // Level 13 is one past the twelve points, so no index is left to be the current one.
    SetLevel(13);
    Decks::GetCurrentDeck().SetIsCompleted(true);
    panel->UpdateProgressPath(false);
    Run(0.5);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(State(i), i % 4 == 3 ? 4 : LevelPoint::ACTIVE) << i;
    }
    EXPECT_EQ(panel->LevelCup->animator->GetInteger("AnimState"), 1);
}

TEST(SuperCupPictures, FollowTheNumberOfCompletedDecks) {
    struct Case {
        int completed, cup, current;
    };
    // In these cases the first picture number is the completed count kept within 1 to 6, and the
    // second is the count plus one, up to 7: three decks give 3 and 4, nine give 6 and 7.
    for (const Case& c : {Case{0, 1, 1}, Case{3, 3, 4}, Case{6, 6, 7}, Case{9, 6, 7}, Case{13, 6, 7}}) {
        EXPECT_EQ(SuperCup::CupNumber(c.completed), c.cup) << c.completed;
        EXPECT_EQ(SuperCup::CurrentCupNumber(c.completed), c.current) << c.completed;
    }
}
