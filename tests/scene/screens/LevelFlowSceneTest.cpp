// The level sequence of the progress screen in the whole scene: what Continue plays at each level, the
// greeting and the rate prompt after a won level, the deck-finish sequence and the first visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/Games/Competition/CompetitionGameController.h"
#include "game/Games/GameController.h"
#include "game/Popups/BasePopup.h"
#include "game/UI/Screens/ProgressScreenController.h"
#include "game/UI/Screens/UIController.h"
#include "scene/GameScene.h"
#include "support/FakePlatform.h"

using namespace zb;

namespace {

// Runs the progress screen's timed sequences in the fully built scene. A test sets up the decks,
// triggers a handler (a button's click method, or the rig's event for an arrival), lets simulated
// time pass with Run, then reads the camera's move, the popups and the list of sounds played. Time
// moves only through Run, so the seconds given to it are part of what a test checks.
class LevelSequence : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        Prefs::SetInt("language", 1);
        Prefs::SetInt("initialLanguageSetup", 1);
        // Each voice lasts 1 s, so a sequence that waits for speech takes a known time. The
        // deck-finish test, for one, expects its voices to have started within the 3.1 s it runs.
        for (const char* clip : {"AudioEN/LevelSuccess_1", "AudioEN/LevelSuccess_2", "AudioEN/LevelSuccess_3",
                                 "AudioEN/CupWin", "AudioEN/ChooseNewDeck", "Decks/ForestAnimals/AudioEN/CupOf"}) {
            platform.AddAudio(clip, 1.0f);
        }
        GameScene::Build(tree);
        Run(0.1);
        progress = tree.Root().Find("UI")->GetComponent<UIController>()->ProgressScreen();
        link = tree.Root().GetComponentInChildren<GameController>(true);
        rig = CameraController::MainCamera;
        GameManager::SetProgress(Progress::FirstStart());
    }
    // Steps whole frames of 0.05 s, so a time that is not a multiple is rounded up: Run(0.01)
    // still plays one frame and Run(0.1) two. Rounding in the running sum can add one frame, so
    // checks keep some distance from the exact moment.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            tree.RunFrame(0.05);
        }
    }
    int Camera() { return rig->GetAnimator()->GetInteger("AnimationState"); }
    // A popup that is not in the tree counts as not shown, the same as one that is switched off.
    bool Shown(const std::string& popup) {
        Element* element = tree.Root().Find("UI/Cameras/MainCamera/HUD/Popups/" + popup);
        return element && element->IsActiveSelf();
    }
    std::vector<std::string> Played() { return platform.audio.PlayedLabels(); }
    // Matches only at the start of a label. The praise clips are numbered 1 to 3, and the tests
    // accept whichever one was played.
    bool PlayedStartingWith(const std::string& prefix) {
        auto played = Played();
        return std::any_of(played.begin(), played.end(), [&](const std::string& p) { return p.rfind(prefix, 0) == 0; });
    }
    // Marks decks from the end of the list: 5 covers indexes 12 down to 8, and 12 leaves only
    // index 0 unfinished. The count must not pass 13, since 12 - i would then go negative and the
    // cast would make it a huge index. Level 13 is one past the last level.
    void CompleteDecks(int count) {
        for (int i = 0; i < count; ++i) {
            DeckItem& deck = GameManager::Progress().Decks()[static_cast<size_t>(12 - i)];
            deck.SetLevel(13);
            deck.SetIsCompleted(true);
        }
    }
    // The camera is back from the game screen with the level just played.
    void ReturnFromGame(bool won) {
        // The flag and the level must be in place before the rig's event, whose handlers act on
        // both. A win moves the level on first, so tests set the level being played: 3 here
        // arrives as 4.
        link->RequestLevelCompleted = won;
        if (won) {
            GameManager::OnLevelComplete();
        }
        // Cleared just before the event, so the list holds only what the return itself plays and
        // nothing from an earlier return in the same test.
        platform.audio.ClearPlayed();
        rig->OnGameToProgress();
    }

    FakePlatform platform;
    SceneTree tree;
    ProgressScreenController* progress = nullptr;
    GameController* link = nullptr;
    MainCamera* rig = nullptr;
};

// Goes through all twelve levels in one scene. Every fourth one (4, 8, 12) is a competition and
// the rest are pairs games, so each kind is also tried after the other.
TEST_F(LevelSequence, ContinuePlaysAPairsLevelOrACompetitionAgainstThePathsCharacter) {
    for (int level = 1; level <= 12; ++level) {
        Decks::GetCurrentDeck().SetLevel(level);
        progress->SetActive(true);
        Run(0.6);
        // The flag and the camera are set to values Continue must change, so a press that did
        // nothing could not pass.
        link->IsMiniamesMode = true;
        rig->StartAnimation(MainCamera::GameToProgress);
        progress->OnContinueClicked();
        Run(0.8);
        if (level % 4 != 0) {
            EXPECT_EQ(Camera(), MainCamera::ProgressToGame) << level;
            EXPECT_FALSE(link->IsMiniamesMode) << level;
            // A finished competition means none is running, so the pairs level did not start one
            // as well.
            EXPECT_TRUE(link->CompetitionGame()->IsGameFinished) << level;
        } else {
            EXPECT_EQ(Camera(), MainCamera::ProgressToCompetition) << level;
            CompetitionGameController* competition = link->CompetitionGame();
            ASSERT_FALSE(competition->IsGameFinished) << level;
            // The bee against the kid, the bunny and the chick of the path, one player only.
            const int opponent = level / 4;
            // Indexed by character number. The level divided by 4 gives 1, 2 and 3 for levels 4, 8
            // and 12, hence Kid, Bunny and Chick.
            const char* const avatars[] = {"Bee", "Kid", "Bunny", "Chick"};
            ASSERT_NE(competition->FirstPlayer->avatarContainer, nullptr);
            ASSERT_NE(competition->SecondPlayer->avatarContainer, nullptr);
            EXPECT_EQ(competition->FirstPlayer->avatarContainer->Name, avatars[CharacterCard::BEE]) << level;
            EXPECT_EQ(competition->SecondPlayer->avatarContainer->Name, avatars[opponent]) << level;
            EXPECT_FALSE(competition->IsTwoPlayersGame()) << level;
            EXPECT_FALSE(link->IsMiniamesMode) << level;
            EXPECT_EQ(link->GetElement()->Position.x, 510.0f);
            // Ends the competition, because the pairs level that follows expects to find it
            // finished.
            link->StopGames();
        }
    }
}

TEST_F(LevelSequence, ContinueOnACompletedDeckOpensTheChooserOrOnceAllAreDoneTheMinigames) {
    CompleteDecks(5);
    GameManager::SetActiveDeck(DeckTypes::Berries);  // one of the completed ones
    progress->SetActive(true);
    Run(0.6);
    progress->OnContinueClicked();
    Run(0.2);
    EXPECT_TRUE(Shown("PopupDecks"));
    EXPECT_FALSE(Shown("PopupMinigames"));

    // The chooser is closed before the second half, which repeats the press with all 13 decks
    // done.
    tree.Root().Find("UI/Cameras/MainCamera/HUD/Popups/PopupDecks")->GetComponent<BasePopup>()->Hide();
    CompleteDecks(13);
    progress->SetActive(true);
    Run(0.6);
    progress->OnContinueClicked();
    Run(0.2);
    EXPECT_TRUE(Shown("PopupMinigames"));
}

// Opens each popup through the screen's own click handler and closes it again. Continue must be
// usable both before and after, so buttons switched off while a popup opens have to come back.
TEST_F(LevelSequence, ClosingAPopupOverTheScreenLeavesItsButtonsWorking) {
    auto* continueButton = tree.Root().Find("UI/World/ProgressScreen/ButtonsPanel/BtnContinue")->GetComponent<Button>();
    for (const char* popup : {"PopupDecks", "Encyclopedia", "PopupMinigames"}) {
        progress->SetActive(true);
        Run(0.6);
        ASSERT_TRUE(continueButton->Interactable) << popup;
        if (std::string(popup) == "PopupDecks") {
            progress->OnDecksClicked();
        } else if (std::string(popup) == "Encyclopedia") {
            progress->OnEncyclopediaClicked();
        } else {
            progress->OnMinigamesClicked();
        }
        Run(0.6);
        ASSERT_TRUE(Shown(popup)) << popup;
        tree.Root().Find(std::string("UI/Cameras/MainCamera/HUD/Popups/") + popup)->GetComponent<BasePopup>()->Hide();
        // Gives the popup time to close and the screen time to switch its buttons on again.
        Run(1.0);
        EXPECT_TRUE(progress->GetElement()->IsActiveSelf()) << popup;
        EXPECT_TRUE(continueButton->Interactable) << "after " << popup << " closed";
    }
}

// Follows one deck through three returns. The level after the win decides: arriving at 4 means a
// pairs level was won and is praised, arriving at 5 means the competition was won and is not.
TEST_F(LevelSequence, AWonPairsLevelIsPraisedAndAWonCompetitionIsNot) {
    Decks::GetCurrentDeck().SetLevel(3);
    ReturnFromGame(true);  // level 4 now
    Run(0.2);
    EXPECT_TRUE(PlayedStartingWith("AudioEN/LevelSuccess_"));
    EXPECT_FALSE(link->RequestLevelCompleted);
    EXPECT_EQ(Decks::GetCurrentDeck().Level(), 4);

    ReturnFromGame(true);  // the competition is won: level 5
    Run(0.2);
    EXPECT_FALSE(PlayedStartingWith("AudioEN/LevelSuccess_"));
    EXPECT_FALSE(Shown("PopupRate"));  // the first deck past its first competition

    ReturnFromGame(false);  // lost: nothing changes, nothing is said
    Run(0.2);
    EXPECT_FALSE(PlayedStartingWith("AudioEN/LevelSuccess_"));
    EXPECT_EQ(Decks::GetCurrentDeck().Level(), 5);
}

// The prompt needs two decks past level 4. The deck at index 5 already is, and the win takes the
// current one from 4 to 5.
TEST_F(LevelSequence, TheRatePromptComesWhenTheSecondDeckPassesItsFirstCompetitionUntilRated) {
    GameManager::Progress().Decks()[5].SetLevel(6);  // another deck already past level 4
    Decks::GetCurrentDeck().SetLevel(4);
    ReturnFromGame(true);
    Run(0.2);
    EXPECT_TRUE(Shown("PopupRate"));
    // The progress screen is switched off under the prompt and must return once the prompt is
    // hidden.
    EXPECT_FALSE(tree.Root().Find("UI/World/ProgressScreen")->IsActiveSelf());

    tree.Root().Find("UI/Cameras/MainCamera/HUD/Popups/PopupRate")->GetComponent<BasePopup>()->Hide();
    Run(0.2);
    EXPECT_TRUE(tree.Root().Find("UI/World/ProgressScreen")->IsActiveSelf());
    // Repeats the same win from level 4 with only this setting changed, so the missing prompt can
    // be due to nothing else.
    Prefs::SetInt("rated", 1);
    Decks::GetCurrentDeck().SetLevel(4);
    ReturnFromGame(true);
    Run(0.2);
    EXPECT_FALSE(Shown("PopupRate"));
}

TEST_F(LevelSequence, TheDeckFinishAwardsTheCupThenTheChooserOrTheEnding) {
    struct Case {
        int alreadyCompleted;
        bool chooseNewDeckClip;
        bool chooser;
        bool toTheEnding;
    };
    // The win adds the current deck to the count. From 5 it becomes 6 and the chooser opens
    // without the voice, from 6 it becomes 7 and the voice is heard too, and from 12 all 13 are
    // done and the camera leaves for the ending.
    for (const Case& c : {Case{5, false, true, false}, Case{6, true, true, false}, Case{12, false, false, true}}) {
        GameManager::SetProgress(Progress::FirstStart());
        CompleteDecks(c.alreadyCompleted);
        Decks::GetCurrentDeck().SetLevel(12);
        // One scene serves all the cases, so a chooser left open by the case before must be shut,
        // or it would count as opened by this one.
        if (Element* decks = tree.Root().Find("UI/Cameras/MainCamera/HUD/Popups/PopupDecks")) {
            decks->SetActive(false);
        }
        // Sets a known move first, so finding ProgressToGame afterwards proves that the sequence
        // asked for it.
        rig->StartAnimation(MainCamera::GameToProgress);
        ReturnFromGame(true);
        Run(0.1);
        EXPECT_TRUE(Decks::GetCurrentDeck().IsCompleted()) << c.alreadyCompleted;
        auto* cup = tree.Root().Find("UI/World/ProgressPanel/Levels/Path0/Cup")->GetComponent<Animator>();
        EXPECT_EQ(cup->GetInteger("AnimState"), 2) << c.alreadyCompleted;  // the win animation
        Run(3.0);
        auto played = Played();
        ASSERT_GE(played.size(), 2u) << c.alreadyCompleted;
        EXPECT_NE(std::find(played.begin(), played.end(), "AudioEN/CupWin"), played.end());
        EXPECT_NE(std::find(played.begin(), played.end(), "Decks/ForestAnimals/AudioEN/CupOf"), played.end());
        EXPECT_EQ(std::find(played.begin(), played.end(), "AudioEN/ChooseNewDeck") != played.end(), c.chooseNewDeckClip)
            << c.alreadyCompleted;
        EXPECT_EQ(Shown("PopupDecks"), c.chooser) << c.alreadyCompleted;
        EXPECT_EQ(Camera() == MainCamera::ProgressToGame, c.toTheEnding) << c.alreadyCompleted;
    }
}

// Brackets the delay: the camera has not left after 1.8 s and has by 2.2 s. The buttons stay
// hidden meanwhile, so the player can't start a second move.
TEST_F(LevelSequence, TheFirstVisitGoesIntoTheFirstLevelWithoutAPress) {
    rig->OnMoveFromMainToProgressEnd();
    Run(0.1);
    EXPECT_FALSE(tree.Root().Find("UI/World/ProgressScreen/ButtonsPanel")->IsActiveSelf());
    Run(1.7);
    EXPECT_NE(Camera(), MainCamera::ProgressToGame);
    Run(0.4);
    EXPECT_EQ(Camera(), MainCamera::ProgressToGame);
}

// Walks the ending from the move into the game screen to the return. It waits 2.5 s for the
// arrival and 3 s more for the speech, and afterwards Continue leads to the minigames, as there is
// no deck left to play.
TEST_F(LevelSequence, OnceEveryDeckIsDoneTheBeePlaysTheEndingAndTheCameraComesBack) {
    CompleteDecks(13);
    progress->SetActive(true);
    Run(0.6);
    rig->StartAnimation(MainCamera::ProgressToGame);
    Run(2.5);  // the rig's move, the bee flying in
    Element* game = tree.Root().Find("UI/Cameras/MainCamera/HUD/GameScreen");
    EXPECT_FALSE(game->IsActiveSelf());  // the panels stay hidden for the ending
    auto* bee = tree.Root().Find("UI/World/GameScenery/Bee")->GetComponent<Animator>();
    EXPECT_EQ(bee->GetInteger("AnimState"), 28);  // the English ending
    Run(3.0);
    EXPECT_EQ(Camera(), MainCamera::GameToProgress);
    Run(2.0);
    progress->OnContinueClicked();
    Run(0.2);
    EXPECT_TRUE(Shown("PopupMinigames"));
}

} // namespace
