/*
 * Opens the minigames menu with a recording dispatcher in place of the game. A tap on WhereIs must
 * send one call, "where 4", and close the popup; any further call would fail the comparison.
 */
#include "PopupMenusBuildersTest.h"

#include "game/Popups/Minigames/MenuItem.h"
#include "game/Popups/Minigames/PopupMinigames.h"
#include "scene/popups/PopupMinigamesBuilder.h"
#include "support/RecordingDispatcher.h"

TEST_F(PopupMenusBuildersTest, MinigamesMenuEntriesStartTheirGames) {
    RecordingDispatcher game;
    PopupMinigames* popup = PopupMinigamesBuilder::Build(*canvas, screen, &game, nullptr);
    zb::Element& root = *popup->GetElement();
    popup->Show();
    Frames(2);
    ExpectBigButtons(root);
    EXPECT_EQ(popup->GameItems.size(), 4u);
    ButtonAt(root, "Padding/Menu/WhereIs")->Click();
    EXPECT_EQ(game.Calls, std::vector<std::string>{"where 4"});
    EXPECT_FALSE(root.IsActiveSelf());
}
