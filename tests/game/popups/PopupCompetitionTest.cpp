/*
 * Drives the competition set-up popup, where two players each pick one of four characters and may
 * not share one. The fixture builds the element tree by hand and opens the popup, so a test starts
 * with the default choices in place. Picks go straight to the popup's click handlers, and Row
 * turns each row's state into a short string to compare. A recording dispatcher stands in for the
 * game and notes which competition was started, while `closes` counts calls of OnClose.
 */
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Competition/CharacterMenuItem.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "MenuPopupsScene.h"
#include "support/RecordingDispatcher.h"

namespace {

// The values are positions in both rows and also the numbers that reach the dispatcher, so they
// must follow the order in which the items are pushed.
enum { BEE = 0, KID = 1, BUNNY = 2, CHICK = 3 };

class PopupCompetitionTest : public MenuPopupsScene {
protected:
    void SetUp() override {
        MenuPopupsScene::SetUp();
        zb::Element* root = tree.Root().CreateChild("PopupCompetition");
        popup = root->AddComponent<PopupCompetition>();
        popup->Scene = screen;
        popup->GameController = &game;
        popup->OnClose = [this] { ++closes; };
        popup->TextTitile = root->CreateChild("Title")->AddComponent<zb::Text>();
        popup->TextPlayerFirst = root->CreateChild("TextPlayerFirst")->AddComponent<zb::Text>();
        popup->TextPlayerSecond = root->CreateChild("TextPlayerSecond")->AddComponent<zb::Text>();
        popup->BtnClose = root->CreateChild("BtnClose")->AddComponent<zb::Text>();
        popup->BtnPlayWithFriend = root->CreateChild("Friend")->CreateChild("Text")->AddComponent<zb::Text>();
        popup->BtnPlayWithCharacter = root->CreateChild("Character")->CreateChild("Text")->AddComponent<zb::Text>();
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 4; ++i) {
                zb::Element* e = root->CreateChild("Row" + std::to_string(row) + "_" + std::to_string(i));
                // The parts are found by name, as the tests themselves do with HexSelectedTop and
                // Mask/Image, so renaming one here breaks the lookup.
                for (const char* part : {"HexTop", "HexBottom", "HexSelectedTop", "HexSelectedBottom"}) {
                    e->CreateChild(part)->AddComponent<zb::Image>();
                }
                e->CreateChild("Mask")->CreateChild("Image")->AddComponent<zb::Image>();
                e->CreateChild("Gradient")->AddComponent<zb::Button>();
                auto* item = e->AddComponent<CharacterMenuItem>();
                (row == 0 ? popup->PlayerFirst : popup->PlayerSecond).push_back(item);
            }
        }
        // Hidden first, so that Show opens it from the closed state.
        root->SetActive(false);
        popup->Show();
    }
    // Which items of a row are selected and which are greyed out, as "s" / "g" / "-" per position.
    static std::string Row(const std::vector<CharacterMenuItem*>& row) {
        std::string out;
        for (CharacterMenuItem* item : row) {
            // A capital S means selected and greyed out at once. No expected string contains it,
            // so a player left on a taken character fails the comparison.
            out += item->IsSelected ? (item->IsActivated() ? 's' : 'S') : (item->IsActivated() ? '-' : 'g');
        }
        return out;
    }
    // Passes the item itself to the handler, as there is no click through the button; `type` must
    // be from 0 to 3.
    void First(int type) { popup->OnCharacterFirstPlayerClicked(popup->PlayerFirst[static_cast<size_t>(type)]); }
    void Second(int type) { popup->OnCharacterSecondPlayerClicked(popup->PlayerSecond[static_cast<size_t>(type)]); }

    PopupCompetition* popup = nullptr;
    RecordingDispatcher game;
    int closes = 0;
};

TEST_F(PopupCompetitionTest, OpensWithTheBeeFirstAndTheKidSecond) {
    EXPECT_EQ(Row(popup->PlayerFirst), "s---");
    EXPECT_EQ(Row(popup->PlayerSecond), "gs--");
    EXPECT_TRUE(popup->PlayerFirst[0]->GetElement()->Find("HexSelectedTop")->IsActiveSelf());
    EXPECT_FALSE(popup->PlayerFirst[0]->GetElement()->Find("HexTop")->IsActiveSelf());
    // The character taken by the other player is drawn as a dark, partly transparent silhouette,
    // with an alpha of 180 / 255, about 0.71.
    zb::Color silhouette = popup->PlayerSecond[0]->GetElement()->Find("Mask/Image")->GetComponent<zb::Image>()->GetColor();
    EXPECT_FLOAT_EQ(silhouette.a, 180.0f / 255.0f);
    EXPECT_FLOAT_EQ(silhouette.r, 0.0f);
    EXPECT_EQ(popup->TextPlayerFirst->GetText(), "Player\n1");
    EXPECT_EQ(popup->TextPlayerSecond->GetText(), "Player\n2");
    EXPECT_FLOAT_EQ(popup->BtnPlayWithFriend->GetElement()->Position.y, PopupCompetition::CaptionYEnglish);
    EXPECT_FALSE(screen->IsActiveSelf());
}

TEST_F(PopupCompetitionTest, TheSecondPlayerMovesOnWhenTheFirstTakesTheirCharacter) {
    // The choices carry over from one step to the next, so the expected rows hold only in this
    // order.
    struct Step {
        int first;         // the first player's new character
        int second;        // the second player's choice before it (-1: leave as it is)
        const char* rowFirst;
        const char* rowSecond;
    };
    // One after another from the defaults (bee for player 1, kid for player 2).
    const Step steps[] = {
        {KID, -1, "-s--", "-gs-"},       // the kid was player 2's: the bunny, next in the row, is theirs now
        {CHICK, CHICK, "---s", "s--g"},  // the chick is the last: player 2 wraps round to the bee
        {BUNNY, -1, "--s-", "s-g-"},     // not player 2's choice: theirs stays, the chick comes back, bunny greys
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        // The second player picks before the first, so the first player's pick can then collide
        // with it. In step 1 the chick is still free when player 2 takes it, and First(CHICK)
        // pushes them on to the bee.
        if (step.second >= 0) {
            Second(step.second);
        }
        First(step.first);
        EXPECT_EQ(Row(popup->PlayerFirst), step.rowFirst) << "step " << i;
        EXPECT_EQ(Row(popup->PlayerSecond), step.rowSecond) << "step " << i;
    }
}

TEST_F(PopupCompetitionTest, ReopeningStartsFromTheDefaults) {
    // Moves the rows to "---s" and "-s-g", so both differ from the defaults expected after
    // reopening.
    First(CHICK);
    Second(KID);
    // Closing by the button reports to OnClose and brings the covered screen back, unlike the play
    // buttons.
    popup->OnCloseClicked();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(screen->IsActiveSelf());
    popup->Show();
    EXPECT_EQ(Row(popup->PlayerFirst), "s---");
    EXPECT_EQ(Row(popup->PlayerSecond), "gs--");
}

TEST_F(PopupCompetitionTest, PlayButtonsStartTheCompetitionWithoutClosing) {
    First(BUNNY);
    Second(CHICK);
    popup->OnPlayWithFriendClicked();
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
    EXPECT_FALSE(screen->IsActiveSelf());  // the game screen takes over
    // Showing again puts the bee and the kid back, which is why the second recorded call carries 0
    // and 1 rather than the bunny and the chick.
    popup->Show();
    popup->OnPlayWithCharacterClicked();
    // The last number tells the opponent: 1 for a friend, 0 for a character. The calls read
    // "competition 2 3 1" and "competition 0 1 0".
    EXPECT_EQ(game.Calls, (std::vector<std::string>{"competition " + std::to_string(BUNNY) + " " + std::to_string(CHICK) + " 1",
                                                  "competition " + std::to_string(BEE) + " " + std::to_string(KID) + " 0"}));
    EXPECT_EQ(closes, 0);
}

TEST_F(PopupCompetitionTest, PolishCaptionsSitHigher) {
    LanguageController::SetAppLanguage(AppLanguageType::Polish);
    // SetUp already showed the popup in English, so it has to be shown again for the captions to
    // take the new language and height.
    popup->Show();
    EXPECT_FLOAT_EQ(popup->BtnPlayWithCharacter->GetElement()->Position.y, PopupCompetition::CaptionYOther);
    EXPECT_EQ(popup->TextTitile->GetText(), "Konkurencja");
}

} // namespace
