// The game screen's handlers in the whole scene: the Back and Question buttons through a level, the result,
// the end of a level and Back in the minigames.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/GameController.h"
#include "game/UI/Screens/GameScreenController.h"
#include "game/UI/Screens/UIController.h"
#include "scene/GameScene.h"
#include "support/FakePlatform.h"

using namespace zb;

namespace {

// Plays the game screen's handlers against the fully built scene. The tests don't wait for
// animations: they call the rig's and the game controller's events by hand, in the order a level
// raises them, then read what the handlers left in the buttons, the animator, the deck and the
// request flag.
class GameScreenHandlers : public ::testing::Test {
protected:
    // The platform comes first and the lookups last, because the screen, the controller and the
    // static camera pointer are read only after the scene is built. Progress is replaced at the
    // end, so a test starts from first-start decks whatever the build read.
    void SetUp() override {
        platform.Install();
        Prefs::SetInt("initialLanguageSetup", 1);
        GameScene::Build(tree);
        tree.RunFrame(0.05);
        screen = tree.Root().Find("UI")->GetComponent<UIController>()->GameScreen();
        link = tree.Root().GetComponentInChildren<GameController>(true);
        rig = CameraController::MainCamera;
        GameManager::SetProgress(Progress::FirstStart());
    }
    enum class Look { Hidden, Normal, Dimmed };
    // Checks the button's own active flag, not its parents', so a button on a hidden screen can
    // still read as Normal.
    static Look LookOf(Button* button) {
        if (!button->GetElement()->IsActiveSelf()) {
            return Look::Hidden;
        }
        const float alpha = button->GetElement()->GetComponent<Image>()->GetColor().a;
        if (button->Interactable && alpha == 1.0f) {
            return Look::Normal;
        }
        // Dimmed needs both signs, not interactable and alpha under 0.4. A half-way state, such as
        // not interactable at alpha 0.5, counts as Normal.
        return !button->Interactable && alpha < 0.4f ? Look::Dimmed : Look::Normal;
    }

    // The platform is declared before the tree, so it is destroyed after it. The raw pointers
    // below lead into the tree and own nothing.
    FakePlatform platform;
    SceneTree tree;
    GameScreenController* screen = nullptr;
    GameController* link = nullptr;
    MainCamera* rig = nullptr;
};

TEST_F(GameScreenHandlers, BackIsHiddenThroughTheFirstLevelOfTheFirstDeckAndDimsAfterTheResultElsewhere) {
    struct Case {
        DeckTypes deck;
        int level;
        Look backAtStart;
    };
    // The second case changes only the level and the third only the deck, so together they show
    // that Back is hidden only when both are the first.
    for (const Case& c : {Case{DeckTypes::ForestAnimals, 1, Look::Hidden}, Case{DeckTypes::ForestAnimals, 2, Look::Normal},
                          Case{DeckTypes::Colors, 1, Look::Normal}}) {
        GameManager::SetActiveDeck(c.deck);
        Decks::GetCurrentDeck().SetLevel(c.level);
        rig->OnProgressToGameStart();
        EXPECT_EQ(LookOf(screen->BtnBack), c.backAtStart) << c.level;
        EXPECT_EQ(LookOf(screen->BtnQuestion), Look::Hidden);
        link->OnGameStart.Invoke();
        EXPECT_EQ(LookOf(screen->BtnBack), c.backAtStart) << c.level;
        EXPECT_EQ(LookOf(screen->BtnQuestion), Look::Normal);
        link->OnQuestionStart.Invoke();
        EXPECT_EQ(LookOf(screen->BtnQuestion), Look::Dimmed);
        link->OnQuestionEnd.Invoke();
        EXPECT_EQ(LookOf(screen->BtnQuestion), Look::Normal);

        link->OnGameResult.Invoke(true);
        // A won result does two things at once: it raises the flag that the progress screen reads
        // later, and it moves the deck on, so level 1 becomes 2 here.
        EXPECT_TRUE(link->RequestLevelCompleted);
        EXPECT_NE(link->DumpState().find("levelCompleted=1"), std::string::npos) << link->DumpState();
        EXPECT_EQ(Decks::GetCurrentDeck().Level(), c.level + 1);
        EXPECT_EQ(LookOf(screen->BtnBack), c.backAtStart == Look::Hidden ? Look::Hidden : Look::Dimmed) << c.level;

        link->OnGameFinished.Invoke();
        EXPECT_EQ(rig->GetAnimator()->GetInteger("AnimationState"), MainCamera::GameToProgress);
        EXPECT_FALSE(screen->GetElement()->IsActiveSelf());
        EXPECT_FALSE(screen->GameScreen->IsActiveSelf());
        // No return to the progress screen is played here, so the flag is cleared by hand before
        // the next case checks that a win sets it.
        link->RequestLevelCompleted = false;
    }
}

TEST_F(GameScreenHandlers, TheBoxUnderTheBigCardCarriesTheCurrentDecksName) {
    Prefs::SetInt("language", 1);
    for (DeckTypes deck : {DeckTypes::ForestAnimals, DeckTypes::Colors}) {
        GameManager::SetActiveDeck(deck);
        rig->OnProgressToGameStart();
        ASSERT_NE(screen->CurrentDeckName, nullptr);
        EXPECT_EQ(screen->CurrentDeckName->GetText(), Decks::GetDeckNameByType(static_cast<int>(deck)).Name);
        // Both sides of the comparison above could be blank and still match, so the name must also
        // hold some text.
        EXPECT_FALSE(screen->CurrentDeckName->GetText().empty());
    }
}

// The result and the finish are separate events: a loss leaves the flag down and the level at 4,
// while the finish alone sends the camera back.
TEST_F(GameScreenHandlers, ALostGameChangesNothingButStillGoesBack) {
    Decks::GetCurrentDeck().SetLevel(4);
    link->OnGameStart.Invoke();
    link->OnGameResult.Invoke(false);
    EXPECT_FALSE(link->RequestLevelCompleted);
    EXPECT_EQ(Decks::GetCurrentDeck().Level(), 4);
    link->OnGameFinished.Invoke();
    EXPECT_EQ(rig->GetAnimator()->GetInteger("AnimationState"), MainCamera::GameToProgress);
}

// Back takes the same camera move as a finished level but passes through no result, which is why
// the level must still be 2.
TEST_F(GameScreenHandlers, BackDuringALevelStopsTheGamesWithoutAResult) {
    Decks::GetCurrentDeck().SetLevel(2);
    rig->OnProgressToGameStart();
    link->StartPairsGame(2);
    ASSERT_TRUE(link->IsGameRunning());
    screen->OnBackClicked();
    EXPECT_FALSE(link->IsGameRunning());
    EXPECT_FALSE(link->RequestLevelCompleted);
    EXPECT_EQ(Decks::GetCurrentDeck().Level(), 2);
    EXPECT_EQ(rig->GetAnimator()->GetInteger("AnimationState"), MainCamera::GameToProgress);
}

TEST_F(GameScreenHandlers, BackInAMinigameReturnsToTheMenuAndOnTheMenuClosesIt) {
    Element* menu = tree.Root().Find("UI/Cameras/MainCamera/HUD/Popups/PopupMinigames");
    // With this flag up, the same press that sends the camera back in a level opens the minigame
    // menu instead.
    link->IsMiniamesMode = true;
    link->StartWhereIsGame(3);
    ASSERT_TRUE(link->IsGameRunning());
    screen->OnBackClicked();
    EXPECT_FALSE(link->IsGameRunning());
    EXPECT_TRUE(menu->IsActiveSelf());
    EXPECT_EQ(LookOf(screen->BtnQuestion), Look::Hidden);

    screen->OnBackClicked();
    EXPECT_FALSE(menu->IsActiveSelf());
    // AnimationState still reads -1, so neither press started a camera move.
    EXPECT_EQ(rig->GetAnimator()->GetInteger("AnimationState"), MainCamera::AnimationType(-1));  // the camera stays
}

} // namespace
