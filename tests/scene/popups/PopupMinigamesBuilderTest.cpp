#include "PopupMenusBuildersTest.h"

#include "game/Popups/Minigames/GameControllerSeam.h"
#include "game/Popups/Minigames/MenuItem.h"
#include "game/Popups/Minigames/PopupMinigames.h"
#include "scene/popups/PopupMinigamesBuilder.h"

TEST_F(PopupMenusBuildersTest, MinigamesMenuEntriesStartTheirGames) {
    GameControllerSeam game;
    std::vector<int> counts;
    game.StartWhereIsGame = [&counts](int count) { counts.push_back(count); };
    PopupMinigames* popup = PopupMinigamesBuilder::Build(*canvas, screen, &game, nullptr);
    zb::Element& root = *popup->GetElement();
    popup->Show();
    Frames(2);
    ExpectBigButtons(root);
    EXPECT_EQ(popup->GameItems.size(), 4u);
    ButtonAt(root, "Padding/Menu/WhereIs")->Click();
    EXPECT_EQ(counts, std::vector<int>{4});
    EXPECT_FALSE(root.IsActiveSelf());
}
