/*
 * Tests the minigames menu: which game a click starts and with what, the shine that invites a tap,
 * and the link to more games behind a gate of number questions. The fixture builds the menu and
 * the gate next to each other, with a recording dispatcher for the games and a second popup for
 * setting up a competition. A game click leads to the dispatcher, a competition click to that
 * second popup, and a link click to the gate, which must be passed before the platform opens an
 * address. `closes` and `lockerCloses` keep leaving the menu apart from leaving the gate.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "game/Popups/Locker.h"
#include "game/Popups/Minigames/MenuItem.h"
#include "game/Popups/Minigames/PopupMinigames.h"
#include "game/LinkSettings.h"
#include "LinksFixture.h"
#include "support/GateSteps.h"
#include "MenuPopupsScene.h"
#include "support/RecordingDispatcher.h"

namespace {

class PopupMinigamesTest : public MenuPopupsScene {
protected:
    void SetUp() override {
        MenuPopupsScene::SetUp();
        // The link settings are shared by the whole program, so they go back to their default
        // values before each test.
        LinkSettings::Set(LinkSettings::Values{});
        platform.AddAudio("Audio/Success", 0.5f);
        platform.AddAudio("Audio/Error", 0.5f);

        zb::Element* competition = tree.Root().CreateChild("PopupCompetition");
        popupCompetition = competition->AddComponent<PopupCompetition>();
        popupCompetition->GameController = &game;
        // Goes through the addresses of the label fields to give each one a text component, as the
        // competition popup is really opened by one of the tests. Its character rows stay empty.
        for (zb::Text** label : {&popupCompetition->BtnClose, &popupCompetition->BtnPlayWithFriend,
                                 &popupCompetition->BtnPlayWithCharacter, &popupCompetition->TextTitile,
                                 &popupCompetition->TextPlayerFirst, &popupCompetition->TextPlayerSecond}) {
            *label = competition->CreateChild("Label")->AddComponent<zb::Text>();
        }
        competition->SetActive(false);

        zb::Element* root = tree.Root().CreateChild("PopupMinigames");
        popup = root->AddComponent<PopupMinigames>();
        popup->Scene = screen;
        popup->GameController = &game;
        popup->PopupCompetition = popupCompetition;
        popup->OnClose = [this] { ++closes; };
        popup->OnLockerClose = [this] { ++lockerCloses; };
        zb::Element* padding = root->CreateChild("Padding");
        // Menu and gate are siblings under the padding, so one can be hidden while the other
        // shows.
        popup->Menu = padding->CreateChild("Menu");
        popup->TextTitile = popup->Menu->CreateChild("Title")->AddComponent<zb::Text>();
        popup->WhereGameTitile = popup->Menu->CreateChild("Where")->AddComponent<zb::Text>();
        popup->TextMoreGames = popup->Menu->CreateChild("MoreGames")->AddComponent<zb::Text>();
        popup->WhoIsItGameTitile = popup->Menu->CreateChild("WhoIsIt")->AddComponent<zb::Text>();
        popup->FindGameTitile = popup->Menu->CreateChild("Find")->AddComponent<zb::Text>();
        popup->CompetitionGameTitile = popup->Menu->CreateChild("Competition")->AddComponent<zb::Text>();
        for (int i = 0; i < 4; ++i) {
            zb::Element* entry = popup->Menu->CreateChild("Item" + std::to_string(i));
            auto* animator = entry->AddComponent<zb::Animator>("AnimState");
            // Idle repeats without end, while the shine is a single pass of 0.6 s; Shining tells
            // them apart by the current state.
            animator->AddState(MenuItem::IDLE, "Idle", 1.0f).Looping();
            animator->AddState(MenuItem::SHINE, "Shine", 0.6f);
            popup->GameItems.push_back(entry->AddComponent<MenuItem>());
        }
        popup->Locker = AddGate(*padding);
        root->SetActive(false);
    }
    // The gate as the scene lays it out: four answer buttons with a number each under "Answers".
    static Locker* AddGate(zb::Element& parent) {
        zb::Element* element = parent.CreateChild("Locker");
        auto* locker = element->AddComponent<Locker>();
        zb::Element* answers = element->CreateChild("Answers");
        for (int i = 0; i < 4; ++i) {
            zb::Element* answer = answers->CreateChild("Answer" + std::to_string(i));
            // The index is captured by value, so each button reports its own position from 0 to 3
            // to the gate.
            answer->AddComponent<zb::Button>()->OnClick = [locker, i] { locker->OnAnswerClicked(i); };
            answer->CreateChild("Number")->AddComponent<zb::Text>();
        }
        element->SetActive(false);
        return locker;
    }
    int Shining() const {
        int count = 0;
        for (MenuItem* item : popup->GameItems) {
            count += item->CurrentAnimState() == MenuItem::SHINE ? 1 : 0;
        }
        return count;
    }

    RecordingDispatcher game;
    PopupCompetition* popupCompetition = nullptr;
    PopupMinigames* popup = nullptr;
    int closes = 0;
    int lockerCloses = 0;
};

TEST_F(PopupMinigamesTest, ShowingPutsTheGamesInMinigameModeWithTheCaptions) {
    popup->Show();
    // The dispatcher is told about minigame mode as soon as the menu shows, before a game is
    // chosen.
    EXPECT_TRUE(game.IsMiniamesMode);
    EXPECT_FALSE(screen->IsActiveSelf());
    EXPECT_FALSE(popup->Locker->GetElement()->IsActiveSelf());
    EXPECT_EQ(popup->TextTitile->GetText(), "Minigames");
    EXPECT_EQ(popup->WhereGameTitile->GetText(), "Where?");
}

TEST_F(PopupMinigamesTest, GamesGetTheCardsMetSoFar) {
    // `level` is the player's level in the current deck and `call` the exact text the dispatcher
    // records. The number of cards is not the level itself: level 1 gives 4 cards, level 4 gives 6
    // and level 13 gives 12.
    struct Case {
        int level;
        int type;
        std::string call;
    };
    const Case cases[] = {
        {1, PopupMinigames::WHERE_IS, "where 4"},
        {13, PopupMinigames::WHO_IS_IT, "who 12"},
        {4, PopupMinigames::WHERE_IS, "where 6"},
        {7, PopupMinigames::FIND, "find Birds Birds Birds minigame"},
    };
    for (const Case& c : cases) {
        game.Calls.clear();
        // The find call names the deck of its cards, so that case switches to a known deck. It is
        // last in the table, so the others still run on the deck they started with.
        if (c.type == PopupMinigames::FIND) {
            GameManager::SetActiveDeck(DeckTypes::Birds);
        }
        // Must come after the switch above, because the level is set for whichever deck is current
        // now.
        SetLevel(Decks::GetCurrentDeck().Type(), c.level);
        popup->Show();
        // Clears the position the previous case left, so the check below sees what this click set.
        game.Position = {0, 0};
        popup->OnCliked(c.type);
        EXPECT_EQ(game.Calls, std::vector<std::string>{c.call}) << "level " << c.level;
        EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
        EXPECT_FALSE(screen->IsActiveSelf());  // not through Hide: the game screen takes over
        EXPECT_FLOAT_EQ(game.Position.x, PopupMinigames::GamePositionX);
    }
    // Starting a game hides the popup without calling OnClose, in all four cases.
    EXPECT_EQ(closes, 0);
}

TEST_F(PopupMinigamesTest, CompetitionOpensItsSetUp) {
    popup->Show();
    // Choosing the competition starts no game yet: it swaps this popup for the set-up popup, and
    // the dispatcher hears nothing.
    popup->OnCliked(PopupMinigames::COMPETITION);
    EXPECT_FALSE(popup->GetElement()->IsActiveSelf());
    EXPECT_TRUE(popupCompetition->GetElement()->IsActiveSelf());
    EXPECT_TRUE(game.Calls.empty());
    EXPECT_EQ(closes, 0);
    popup->Show();
    // An unknown number is ignored and the menu stays open.
    popup->OnCliked(99);  // no such entry
    EXPECT_TRUE(popup->GetElement()->IsActiveSelf());
}

TEST_F(PopupMinigamesTest, OneEntryShinesEveryThreeSeconds) {
    popup->Show();
    // Stops just short of the three seconds. The next 0.2 s lead to 3.1 s, inside the shine that
    // runs from 3.0 to 3.6 s.
    Seconds(2.9);
    EXPECT_EQ(Shining(), 0);
    Seconds(0.2);
    EXPECT_EQ(Shining(), 1);
    // Now at 6.1 s: the first shine ended long ago, so what is counted here is a new one.
    Seconds(3.0);
    EXPECT_GE(Shining(), 1);  // the same entry may shine again
    // Shown in the middle of a shine, so the entry must be put back to idle and the wait must
    // start over, as the 2.9 s below confirm.
    popup->Show();  // every showing starts idle and waits again
    EXPECT_EQ(Shining(), 0);
    Seconds(2.9);
    EXPECT_EQ(Shining(), 0);
}

TEST_F(PopupMinigamesTest, TheMoreGamesLinkIsBehindTheGate) {
    LanguageController::SetAppLanguage(AppLanguageType::Ukrainian);
    popup->Show();
    // Uses up part of the wait for the next shine, so the check of ShineDelay further down can
    // tell a fresh start from a wait that merely went on.
    Seconds(2.0);
    popup->OnCliked(PopupMinigames::MORE_GAMES);
    EXPECT_FALSE(popup->Menu->IsActiveSelf());
    EXPECT_TRUE(popup->Locker->GetElement()->IsActiveSelf());
    EXPECT_TRUE(popup->GetElement()->IsActiveSelf());
    // A wrong answer opens nothing and does not count as leaving the gate.
    GateSteps::Fail(tree, *popup->Locker);
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(popup->Locker->GetElement()->IsActiveSelf()) << "a wrong pick keeps the gate up";
    EXPECT_FALSE(popup->Menu->IsActiveSelf());
    EXPECT_EQ(lockerCloses, 0);

    GateSteps::Pass(tree, *popup->Locker);
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"https://zumbledoo.example/uk/apps"});
    // Passing the gate also closes it: the callback fires once and the menu is back in place of
    // the questions.
    EXPECT_EQ(lockerCloses, 1);
    EXPECT_TRUE(popup->Menu->IsActiveSelf());
    EXPECT_FALSE(popup->Locker->GetElement()->IsActiveSelf());
    EXPECT_FLOAT_EQ(popup->ShineDelay(), PopupMinigames::defaultShineAnimationDelay);  // leaving waits afresh

    LanguageController::SetAppLanguage(AppLanguageType::Polish);
    popup->Show();
    popup->OnCliked(PopupMinigames::MORE_GAMES);
    // Leaving by the close button calls OnLockerClose too, without an answer being given.
    popup->Locker->OnCloseClicked();
    EXPECT_EQ(lockerCloses, 2);
    // The menu can be used again straight away, with no new Show, and the gate asks afresh.
    popup->OnCliked(PopupMinigames::MORE_GAMES);
    GateSteps::Pass(tree, *popup->Locker);
    // The address from the Ukrainian part is still in the list, so only the last one is compared.
    // Polish gets the English page.
    EXPECT_EQ(platform.openedUrls.back(), "https://zumbledoo.example/en/apps");
    EXPECT_EQ(closes, 0);
}

TEST_F(PopupMinigamesTest, TheMoreGamesLinkOpensTheAppsPageOfTheLinksFile) {
    platform.AddResourceFile("settings/links.json", links_fixture::kFile);
    // The file has to be in place before this call, which replaces the default values set in SetUp
    // with those read from it.
    LinkSettings::Reload();
    const std::pair<AppLanguageType, const char*> cases[] = {
        {AppLanguageType::Ukrainian, links_fixture::kAppsUk},
        {AppLanguageType::English, links_fixture::kAppsInternational},
        {AppLanguageType::Polish, links_fixture::kAppsInternational},
    };
    // One popup serves all the languages, so the address must be chosen at the time of the click
    // and not kept from an earlier one.
    for (const auto& [language, address] : cases) {
        LanguageController::SetAppLanguage(language);
        popup->Show();
        popup->OnCliked(PopupMinigames::MORE_GAMES);
        GateSteps::Pass(tree, *popup->Locker);
        // Stops the test here if nothing was opened, as back() on an empty list is undefined.
        ASSERT_FALSE(platform.openedUrls.empty());
        EXPECT_EQ(platform.openedUrls.back(), address);
    }
}

} // namespace
