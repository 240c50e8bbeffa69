#include "PopupMenusBuildersTest.h"

#include "game/Popups/Competition/CharacterMenuItem.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "scene/popups/PopupCompetitionBuilder.h"
#include "support/RecordingDispatcher.h"

TEST_F(PopupMenusBuildersTest, CompetitionSetUpRowsAnswerTheirButtons) {
    RecordingDispatcher game;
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
    EXPECT_EQ(game.Calls, std::vector<std::string>{"competition 1 2 1"});
}
