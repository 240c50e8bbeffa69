#include "PopupMenusBuildersTest.h"

#include "game/Popups/Competition/CharacterMenuItem.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "game/Popups/Minigames/GameControllerSeam.h"
#include "scene/popups/PopupCompetitionBuilder.h"

TEST_F(PopupMenusBuildersTest, CompetitionSetUpRowsAnswerTheirButtons) {
    GameControllerSeam game;
    int started = 0;
    game.StartCompetitionGame = [&started](int first, int second, bool withFriend) {
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 2);
        EXPECT_TRUE(withFriend);
        ++started;
    };
    PopupCompetition* popup = PopupCompetitionBuilder::Build(*canvas, screen, &game);
    zb::Element& root = *popup->GetElement();
    popup->Show();
    Frames(2);
    ExpectBigButtons(root);
    ButtonAt(root, "Padding/First/Kid/Gradient")->Click();  // player 2 had the kid: moves to the bunny
    EXPECT_TRUE(popup->PlayerSecond[2]->IsSelected);
    EXPECT_FALSE(ButtonAt(root, "Padding/Second/Kid/Gradient")->Interactable);
    // The taken character is veiled grey; the one it was taken from before is clear again.
    EXPECT_TRUE(root.Find("Padding/Second/Kid/Veil")->IsActiveSelf());
    EXPECT_FALSE(root.Find("Padding/Second/Bee/Veil")->IsActiveSelf());
    EXPECT_FALSE(root.Find("Padding/First/Kid/Veil")->IsActiveSelf());
    ButtonAt(root, "Padding/Friend")->Click();
    EXPECT_EQ(started, 1);
}
