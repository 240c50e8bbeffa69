/*
 * Drives the card popup on a hand-built element tree with a fake device, then checks which tiles
 * are open, which one is selected and which clips were played. SetUp wires the popup's fields and
 * registers the clips; the tests then open it with Show, tap tiles and move time forward with
 * Seconds. TakeSounds empties the record as it reads it, so a test about a later tap first lets
 * the opening clip play and takes it away.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Encyclopedia/Encyclopedia.h"
#include "game/Popups/Encyclopedia/EncyclopediaItem.h"
#include "MenuPopupsScene.h"

namespace {

class EncyclopediaTest : public MenuPopupsScene {
protected:
    void SetUp() override {
        MenuPopupsScene::SetUp();
        zb::Element* root = tree.Root().CreateChild("Encyclopedia");
        popup = root->AddComponent<Encyclopedia>();
        popup->Scene = screen;
        popup->TextCurrentCard = root->CreateChild("TextCurrentCard")->AddComponent<zb::Text>();
        popup->TextCurrentDeck = root->CreateChild("TextCurrentDeck")->AddComponent<zb::Text>();
        popup->BtnClose = root->CreateChild("BtnClose")->AddComponent<zb::Text>();
        popup->ImageCurrentCard = root->CreateChild("ImageCurrentCard")->AddComponent<zb::Image>();
        popup->Icon = root->CreateChild("Icon")->AddComponent<zb::Image>();
        for (int i = 0; i < 12; ++i) {
            zb::Element* tile = root->CreateChild("Item" + std::to_string(i));
            auto* item = tile->AddComponent<EncyclopediaItem>();
            item->front = tile->CreateChild("Front")->AddComponent<zb::Image>();
            item->hex = tile->CreateChild("Hex")->AddComponent<zb::Image>();
            item->selected = tile->CreateChild("Selected")->AddComponent<zb::Image>();
            item->questionMark = tile->CreateChild("QuestionMark");
            popup->Items.push_back(item);
        }
        // The root is switched off once everything is wired, so each test starts from a hidden
        // popup and opens it through Show.
        root->SetActive(false);
        // Clips are numbered from 1 but tiles from 0, so tile i speaks Clip(i + 1): tapping tile 5
        // plays Clip(6).
        for (int number = 1; number <= 12; ++number) {
            platform.AddAudio(Clip(number), 0.8f);
        }
        platform.audio.ClearPlayed();
    }
    // Gathers every selected index instead of stopping at the first, so a match with a one-element
    // list also proves that the previous tile was deselected.
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (size_t i = 0; i < popup->Items.size(); ++i) {
            if (popup->Items[i]->isSelected) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }
    static std::string Clip(int number) { return "Decks/ForestAnimals/AudioEN/" + std::to_string(number); }

    Encyclopedia* popup = nullptr;
};

TEST_F(EncyclopediaTest, OpenTilesFollowTheLevel) {
    struct Case {
        int level;
        int open;
    };
    // Level 1 opens tiles 0 to 3, level 4 opens 0 to 5, and levels 12 and 13 both open all twelve.
    for (Case c : {Case{1, 4}, Case{4, 6}, Case{12, 12}, Case{13, 12}}) {
        SetLevel(DeckTypes::ForestAnimals, c.level);
        popup->Show();
        for (int i = 0; i < 12; ++i) {
            const bool open = i < c.open;
            EXPECT_EQ(popup->Items[static_cast<size_t>(i)]->IsActive(), open) << "level " << c.level << " tile " << i;
            EXPECT_EQ(popup->Items[static_cast<size_t>(i)]->questionMark->IsActiveSelf(), !open)
                << "level " << c.level << " tile " << i;
        }
        EXPECT_EQ(Selected(), std::vector<int>{0});
        popup->OnCloseClicked();
    }
}

TEST_F(EncyclopediaTest, OpeningSelectsTheFirstCardAndSpeaksItHalfASecondLater) {
    popup->Show();
    EXPECT_FALSE(screen->IsActiveSelf());
    EXPECT_EQ(popup->TextCurrentDeck->GetText(), Decks::GetDeckNameByType(0).Name);
    EXPECT_EQ(popup->TextCurrentCard->GetText(), Decks::GetDeckCardNamesById(0)[0].Name);
    EXPECT_EQ(popup->BtnClose->GetText(), "Close");
    // 0.4 s is 24 frames and the next 0.2 s makes 36, so the two checks bracket the half second
    // without relying on one exact frame.
    Seconds(0.4);
    EXPECT_TRUE(TakeSounds().empty());
    Seconds(0.2);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{Clip(1)});
}

TEST_F(EncyclopediaTest, QuickTapsSpeakOnlyTheLastCard) {
    SetLevel(DeckTypes::ForestAnimals, 6);
    popup->Show();
    Seconds(0.6);
    TakeSounds();
    popup->Items[2]->OnClick();
    Seconds(0.2);
    popup->Items[5]->OnClick();
    EXPECT_EQ(Selected(), std::vector<int>{5});
    EXPECT_EQ(popup->TextCurrentCard->GetText(), Decks::GetDeckCardNamesById(0)[5].Name);
    // By the end of this wait tile 2 was tapped 0.6 s ago and tile 5 only 0.4 s ago.
    Seconds(0.4);
    EXPECT_TRUE(TakeSounds().empty());  // the first tap's name was cancelled, the second not yet due
    Seconds(0.2);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{Clip(6)});
    // The longer wait shows that the clip is not repeated and the cancelled one does not turn up
    // late.
    Seconds(2);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(EncyclopediaTest, LockedTilesAndClosingSayNothing) {
    popup->Show();  // level 1: tiles 0 to 3 open
    Seconds(0.6);
    TakeSounds();
    popup->Items[7]->OnClick();
    Seconds(1);
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_TRUE(TakeSounds().empty());
    // Tile 3 is the last open one at level 1, so unlike tile 7 this tap does queue a name.
    popup->Items[3]->OnClick();
    popup->OnCloseClicked();  // hiding cancels the name still waiting
    EXPECT_TRUE(screen->IsActiveSelf());
    Seconds(1);
    EXPECT_TRUE(TakeSounds().empty());
}

} // namespace
