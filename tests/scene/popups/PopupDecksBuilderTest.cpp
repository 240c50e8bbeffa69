/*
 * Opens the deck chooser on one deck, scrolls to another and presses Select: the deck scrolled to
 * becomes the current one, the popup closes and its screen comes back.
 */
#include "PopupMenusBuildersTest.h"

#include "engine/ui/ScrollSnap.h"
#include "game/Decks/Decks.h"
#include "game/Popups/Decks/DeckCard.h"
#include "game/Popups/Decks/PopupDecks.h"
#include "scene/popups/PopupDecksBuilder.h"

TEST_F(PopupMenusBuildersTest, DeckChooserBuildsItsCardsAndSelectsThroughItsButton) {
    PopupDecks* popup = PopupDecksBuilder::Build(*canvas, screen);
    zb::Element& root = *popup->GetElement();
    EXPECT_FALSE(root.IsActiveSelf());
    popup->Show(static_cast<int>(DeckTypes::ForestAnimals));
    Frames(30);
    ASSERT_EQ(popup->Slider->ChildCount(), 13u);
    EXPECT_NE(popup->Cards()[0]->Image, nullptr);
    ExpectBigButtons(root);
    popup->Scroll->GoToPanel(3);  // Birds
    // Sixty frames of 1/60 second give the scroll a full second before Select is pressed.
    Frames(60);
    ASSERT_NE(ButtonAt(root, "Padding/Select"), nullptr);
    ButtonAt(root, "Padding/Select")->Click();
    EXPECT_EQ(Decks::GetCurrentDeck().Type(), DeckTypes::Birds);
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_TRUE(screen->IsActiveSelf());
}
