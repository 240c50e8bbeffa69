/*
 * Opens the encyclopedia and taps its tiles: a tile already met takes the selection, one not yet
 * met leaves it where it was, and Close brings back the screen the popup was built with.
 */
#include "PopupMenusBuildersTest.h"

#include "game/Popups/Encyclopedia/Encyclopedia.h"
#include "game/Popups/Encyclopedia/EncyclopediaItem.h"
#include "scene/popups/EncyclopediaBuilder.h"

TEST_F(PopupMenusBuildersTest, EncyclopediaTilesAnswerTheirButtons) {
    Encyclopedia* popup = EncyclopediaBuilder::Build(*canvas, screen);
    zb::Element& root = *popup->GetElement();
    ASSERT_EQ(popup->Items.size(), 12u);
    popup->Show();
    Frames(2);
    ExpectBigButtons(root);
    ButtonAt(root, "Padding/Tiles/Item2")->Click();
    EXPECT_TRUE(popup->Items[2]->isSelected);
    ButtonAt(root, "Padding/Tiles/Item9")->Click();  // not met yet at level 1
    EXPECT_TRUE(popup->Items[2]->isSelected);
    ButtonAt(root, "Padding/Close")->Click();
    EXPECT_TRUE(screen->IsActiveSelf());
}
