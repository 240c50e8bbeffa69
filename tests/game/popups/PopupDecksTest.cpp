/*
 * Tests the popup in which the player swipes through a carousel of decks and makes one of them
 * current. The fixture registers a hand-built card prefab, which the popup uses to fill its
 * slider, and an animator whose clips call back into OnShowEvent, the moment when the carousel
 * travels to the requested deck. Tests therefore let time run after Show before they look at the
 * centred card or move it. Win openings go through ShowWin, where the number of finished decks
 * decides the animation and the sound.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefabs.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/Popups/Decks/DeckCard.h"
#include "game/Popups/Decks/PopupDecks.h"
#include "MenuPopupsScene.h"

namespace {

class PopupDecksTest : public MenuPopupsScene {
protected:
    void SetUp() override {
        MenuPopupsScene::SetUp();
        // The factory gives each card the component references the popup reads and writes:
        // picture, selection frame and cup. It must be registered before the first Show, when the
        // cards are built.
        zb::Prefabs::Register(PopupDecks::DeckCardPrefab, [] {
            auto root = std::make_unique<zb::Element>("Deck");
            auto* card = root->AddComponent<DeckCard>();
            card->Image = root->AddComponent<zb::Image>();
            card->HexSelected = root->CreateChild("HexSelected")->AddComponent<zb::Image>();
            card->Cup = root->CreateChild("Cup")->AddComponent<zb::Image>();
            return root;
        });
        for (const char* clip : {"AudioEN/ChooseNewDeck", "AudioEN/TheSmartestCupWin"}) {
            platform.AddAudio(clip, 1.0f);
        }
        zb::Element* root = tree.Root().CreateChild("PopupDecks");
        popup = root->AddComponent<PopupDecks>();
        animator = root->AddComponent<zb::Animator>("AnimState");
        for (int state = 0; state < 3; ++state) {
            // Each opening clip lasts 0.5 s and fires its event at 0.3 s. Without the event the
            // carousel would not be brought to the deck given to Show.
            animator->AddState(state, "Show" + std::to_string(state), 0.5f).Event(0.3f, [this] { popup->OnShowEvent(); });
        }
        popup->Scene = screen;
        popup->OnClose = [this] { ++closes; };
        zb::Element* scroll = root->CreateChild("Scroll");
        popup->Scroll = scroll->AddComponent<zb::ScrollSnap>();
        popup->Slider = scroll->CreateChild("Slider");
        // The cards become children of the slider, and the same element is what the scroll moves.
        popup->Scroll->Content = popup->Slider;
        popup->BtnSelect = root->CreateChild("BtnSelect");
        popup->BtnTextSelect = popup->BtnSelect->CreateChild("Text")->AddComponent<zb::Text>();
        popup->BtnClose = root->CreateChild("BtnClose")->AddComponent<zb::Text>();
        popup->TextTheSmartest = root->CreateChild("TextTheSmartest")->AddComponent<zb::Text>();
        popup->Icon = root->CreateChild("Icon")->AddComponent<zb::Image>();
        popup->Title = root->CreateChild("Title")->AddComponent<zb::Text>();
        root->SetActive(false);
    }
    void TearDown() override {
        // The prefab registry outlives the fixture, so the entry is taken out again after each
        // test.
        zb::Prefabs::Unregister(PopupDecks::DeckCardPrefab);
        MenuPopupsScene::TearDown();
    }
    // Finds a card by deck type, since its place in the carousel differs from the type's number.
    // Cards exist only after the popup has been shown; a type without a card gives null.
    DeckCard* CardOf(DeckTypes type) const {
        for (DeckCard* card : popup->Cards()) {
            if (card->Type == type) {
                return card;
            }
        }
        return nullptr;
    }
    static int Id(DeckTypes type) { return static_cast<int>(type); }

    PopupDecks* popup = nullptr;
    zb::Animator* animator = nullptr;
    int closes = 0;
};

TEST_F(PopupDecksTest, TheCarouselHoldsTheDecksInItsFixedOrder) {
    popup->Show(Id(DeckTypes::ForestAnimals));
    // Deck type numbers by carousel position. A card's Id is the position and not the type: the
    // card at position 4 has Id 4 but type 11.
    const std::vector<int> expected = {0, 3, 4, 5, 11, 10, 12, 6, 8, 9, 7, 1, 2};
    ASSERT_EQ(popup->Cards().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(popup->Cards()[i]->Id, static_cast<int>(i));
        EXPECT_EQ(Id(popup->Cards()[i]->Type), expected[i]) << "position " << i;
        EXPECT_EQ(popup->Slider->GetChild(i), popup->Cards()[i]->GetElement());
    }
    // The second opening must reuse the thirteen cards; building them again would double the
    // slider's children.
    popup->OnCloseClick();
    popup->Show(Id(DeckTypes::ForestAnimals));
    EXPECT_EQ(popup->Slider->ChildCount(), expected.size());  // built once
    EXPECT_EQ(popup->BtnTextSelect->GetText(), "Select");
    EXPECT_EQ(popup->TextTheSmartest->GetText(), "The Smartest");
}

TEST_F(PopupDecksTest, OpeningCentresTheGivenDeckAndTheSelectButtonFollowsTheCarousel) {
    // The current deck is set before Show, because the select button is hidden while the centred
    // deck is the current one.
    GameManager::SetActiveDeck(DeckTypes::Birds);
    popup->Show(Id(DeckTypes::Birds));
    EXPECT_EQ(animator->GetInteger("AnimState"), PopupDecks::SHOW);
    EXPECT_FALSE(popup->BtnSelect->IsActiveSelf());  // the current deck
    EXPECT_EQ(popup->Title->GetText(), Decks::GetDeckNameByType(Id(DeckTypes::Birds)).Name);
    Seconds(1.5);  // the opening clip's event brings the carousel to the deck
    EXPECT_EQ(popup->Scroll->CenteredPanel(), CardOf(DeckTypes::Birds)->Id);
    EXPECT_FALSE(popup->BtnSelect->IsActiveSelf());
    EXPECT_TRUE(CardOf(DeckTypes::Birds)->HexSelected->GetElement()->IsActiveSelf());
    EXPECT_FALSE(CardOf(DeckTypes::Fruits)->HexSelected->GetElement()->IsActiveSelf());

    // GoToPanel wants a carousel position, so the card's Id is passed and not the deck type.
    popup->Scroll->GoToPanel(CardOf(DeckTypes::Fruits)->Id);  // as a swipe would
    Seconds(1);
    // Fruits is centred but Birds is still current, so there is something to select. Only
    // OnSelectClick changes the current deck; scrolling does not.
    EXPECT_TRUE(popup->BtnSelect->IsActiveSelf());
    EXPECT_EQ(popup->Title->GetText(), Decks::GetDeckNameByType(Id(DeckTypes::Fruits)).Name);
    popup->Scroll->GoToPanel(CardOf(DeckTypes::Birds)->Id);
    Seconds(1);
    EXPECT_FALSE(popup->BtnSelect->IsActiveSelf());
}

TEST_F(PopupDecksTest, SelectingMakesTheCentredDeckCurrentAndCloses) {
    popup->Show(Id(DeckTypes::ForestAnimals));
    // Lets the opening event at 0.3 s pass first. Scrolling earlier would be undone when the event
    // takes the carousel to the forest animals.
    Seconds(1);
    popup->Scroll->GoToPanel(CardOf(DeckTypes::Sport)->Id);
    Seconds(1);
    popup->OnSelectClick();
    EXPECT_EQ(Decks::GetCurrentDeck().Type(), DeckTypes::Sport);
    // Looks in the stored text itself, so the choice is proven to reach the preferences and not
    // just the deck in memory.
    EXPECT_NE(zb::Prefs::GetString("progress", "").find("\"activeDeckId\":9"), std::string::npos);  // saved
    EXPECT_TRUE(CardOf(DeckTypes::Sport)->HexSelected->GetElement()->IsActiveSelf());
    EXPECT_FALSE(CardOf(DeckTypes::ForestAnimals)->HexSelected->GetElement()->IsActiveSelf());
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
    EXPECT_TRUE(screen->IsActiveSelf());
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupDecksTest, FinishedDecksWearTheirCup) {
    // Both decks are finished before the popup opens, so the cups have to be right from the first
    // showing.
    Complete(DeckTypes::Colors);
    Complete(DeckTypes::ForestAnimals);
    popup->Show(Id(DeckTypes::ForestAnimals));
    for (DeckCard* card : popup->Cards()) {
        const bool finished = card->Type == DeckTypes::Colors || card->Type == DeckTypes::ForestAnimals;
        EXPECT_EQ(card->Cup->GetElement()->IsActiveSelf(), finished) << Id(card->Type);
    }
}

TEST_F(PopupDecksTest, WinOpeningsPlayTheInvitationOrTheFanfareAtTheSixthDeck) {
    // `completed` is the total number of finished decks at that point, not how many are added for
    // the case.
    struct Case {
        int completed;
        int state;
        std::string clip;
    };
    const DeckTypes finishing[] = {DeckTypes::ForestAnimals, DeckTypes::Colors, DeckTypes::Figures,
                                   DeckTypes::Birds, DeckTypes::Sport, DeckTypes::Fruits, DeckTypes::Berries};
    int done = 0;
    // The counts sit on both sides of the border: five and seven finished decks give the ordinary
    // invitation, and only exactly six gives the fanfare.
    for (Case c : {Case{1, PopupDecks::SHOW_WIN, "AudioEN/ChooseNewDeck"},
                   Case{5, PopupDecks::SHOW_WIN, "AudioEN/ChooseNewDeck"},
                   Case{6, PopupDecks::SHOW_SUPER_CUP_WIN, "AudioEN/TheSmartestCupWin"},
                   Case{7, PopupDecks::SHOW_WIN, "AudioEN/ChooseNewDeck"}}) {
        // Finishes just the decks still lacking. From the first case to the second `done` goes
        // from 1 to 5, so four more are completed, and the seven entries of `finishing` cover the
        // largest count.
        while (done < c.completed) {
            Complete(finishing[done++]);
        }
        // Drops sounds recorded so far, so that the next reading holds only what this opening
        // plays.
        TakeSounds();
        popup->ShowWin(Id(DeckTypes::ForestAnimals));
        EXPECT_EQ(animator->GetInteger("AnimState"), c.state) << c.completed << " decks";
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{c.clip}) << c.completed << " decks";
        // Closes the popup so that the next case opens it afresh.
        popup->OnCloseClick();
    }
}

} // namespace
