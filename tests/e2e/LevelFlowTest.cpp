/*
 * Drives the running game through DriverSession, from a first start with nothing saved up to the
 * cup of the first deck, and checks screens, sounds and saved progress on the way. The fixture
 * starts a game on a fresh folder, and its helpers read text dumps of the scene, work out from
 * them which elements to tap, and send taps with waits between them. PlayPairsLevel chains the
 * board helpers for an ordinary level, while PlayCompetition handles the levels played in turns.
 * Steps depend on order: the language popup has to be closed before Start, and a game has to
 * report finished=0 before its board is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "DriverLines.h"
#include "DriverSession.h"
#include "support/TempFolder.h"

namespace {

// Element paths are plain names joined by slashes, and dump, tap and WaitFor take the same form,
// so a renamed scene element has to be renamed here too.
const std::string Hud = "UI/Cameras/MainCamera/HUD";
const std::string Games = Hud + "/GamesStage/Games";

// Plays the game through the driver the way a child would: by tapping what is on the screen.
class LevelFlow : public ::testing::Test {
protected:
    // The data folder is left unwritten, so each test meets the first-start popup. When the built
    // content is absent the skip returns before the game starts; googletest then leaves out the
    // test body, so nothing touches the null pointer.
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
            GTEST_SKIP() << "no built content";
        }
        game = std::make_unique<DriverSession>(folder / "data");
    }

    // One call may hold several commands separated by newlines. Their output comes back as one
    // list, which is why the tests can check sounds, a preference and a dump in the same result.
    std::vector<std::string> Ask(const std::string& commands) { return game->Ask(commands); }

    bool WaitFor(const std::string& path, const std::string& part, double seconds) {
        return game->WaitFor(path, part, seconds);
    }

    // Clears the pairs board of the layout on show: every pair turned, one after the other.
    void ClearPairsBoard(const std::string& layout) {
        // The pairs come from the dump and not from memory of turned cards, so every turn is a
        // match. An ASSERT in this helper leaves only the helper: the calling test goes on and
        // usually fails at its next WaitFor.
        std::vector<std::string> board = Ask("dump " + Games + "/PairGame/" + layout);
        std::map<int, std::vector<std::string>> byId = CardsById(board);
        ASSERT_FALSE(byId.empty()) << Joined(board);
        for (const auto& [cardId, names] : byId) {
            ASSERT_EQ(names.size(), 2u) << "card " << cardId << "\n" << Joined(board);
            const std::string base = Games + "/PairGame/" + layout + "/";
            // The first card gets a second before its partner is tapped, and the pair gets 1.5
            // seconds before the next one, so taps don't run into the cards' movement.
            Ask("tap " + base + names[0] + "/Back\nwait 1\ntap " + base + names[1] + "/Back\nwait 1.5");
        }
    }

    // Taps every card of the named deck on the find-all board.
    void FindAll(const std::string& deck) {
        std::vector<std::string> board = Ask("dump " + Games + "/FindAllGame");
        // The two leading spaces tie the match to one depth of the indented dump, so deeper
        // elements with a similar name are not taken for places.
        const std::regex place(R"(^  (Place\d+) \[active\])");
        std::string current;
        std::vector<std::string> targets;
        for (const std::string& line : board) {
            std::smatch m;
            if (std::regex_search(line, m, place)) {
                // A place is remembered until its sprite line turns up. If the next place comes
                // first, the earlier one showed another deck and drops out.
                current = m[1];
            } else if (line.find("sprite=Decks/" + deck + "/Images/") != std::string::npos && !current.empty()) {
                targets.push_back(current);
                // Forgetting the place after a hit keeps it from being listed twice when several
                // of its lines name a sprite of the deck.
                current.clear();
            }
        }
        ASSERT_FALSE(targets.empty()) << Joined(board);
        for (const std::string& target : targets) {
            Ask("tap " + Games + "/FindAllGame/" + target + "/Card/Back\nwait 1.5");
        }
    }


    // The card id the running question game asks about now, or -1.
    int Asked(const std::vector<std::string>& dump) {
        // Both parts have to stand on one line, so a finished game yields -1 even if it still
        // prints a card id. A negative id yields -1 as well, because a digit must follow the
        // equals sign.
        const std::regex asked(R"(finished=0 .*asked=(\d+))");
        for (const std::string& line : dump) {
            std::smatch m;
            if (std::regex_search(line, m, asked)) {
                return std::stoi(m[1]);
            }
        }
        return -1;
    }

    // Taps the child of `game` (an element named by `item` holding the line `marker` + id) whose id is the
    // one asked, until the game is over. `tapPath` is appended to the child's name.
    void AnswerUntilDone(const std::string& game, const std::string& item, const std::string& marker,
                         const std::string& tapPath) {
        // At most six questions are answered; the loop normally ends earlier, when Asked returns
        // -1. The parameter hides the fixture member of the same name here, but Ask still reaches
        // the driver session.
        for (int question = 0; question < 6; ++question) {
            std::vector<std::string> dump = Ask("dump " + Games + "/" + game);
            const int asked = Asked(dump);
            if (asked < 0) {
                return;
            }
            const std::regex child("^  (" + item + "\\d+) \\[active\\]");
            // The space or line end after the id keeps a short id from matching a longer one: when
            // 1 is asked, "Card id=12" is no answer.
            const std::regex answer(marker + std::to_string(asked) + "( |$)");
            std::string current, target;
            for (const std::string& line : dump) {
                std::smatch m;
                if (std::regex_search(line, m, child)) {
                    // The dump lists a child before its contents, so the answer line found further
                    // down belongs to the child remembered here.
                    current = m[1];
                } else if (!current.empty() && std::regex_search(line, answer)) {
                    target = current;
                }
            }
            ASSERT_FALSE(target.empty()) << "asked " << asked << "\n" << Joined(dump);
            Ask("tap " + Games + "/" + game + "/" + target + tapPath + "\nwait 3.5");
        }
    }

    // Plays the current pairs level: the bee's opening, the board, then the question game the level brings.
    // Returns the question game's name.
    std::string PlayPairsLevel(int layout) {
        // The spaces before the number keep it whole, so layout 2 is not found in "12 [active]".
        // EXPECT is used because googletest's ASSERT macros return without a value and can't stand
        // in a function that returns a string.
        EXPECT_TRUE(WaitFor(Games + "/PairGame", "  " + std::to_string(layout) + " [active]", 60)) << layout;
        Ask("wait 2");
        ClearPairsBoard(std::to_string(layout));
        std::string played;
        // Polls for up to 40 rounds of half a second, about 20 seconds of waiting. If no question
        // game shows up, the name stays empty, no branch below plays anything, and the caller gets
        // the empty string.
        for (int i = 0; i < 40 && played.empty(); ++i) {
            std::vector<std::string> games = Ask("wait 0.5\ndump " + Games);
            for (const char* name : {"WhereIsGame", "WhoIsItGame", "FindAllGame"}) {
                if (Has(games, std::string(name) + "Controller finished=0")) {
                    played = name;
                }
            }
        }
        Ask("wait 3");
        if (played == "FindAllGame") {
            FindAll("ForestAnimals");
        } else if (played == "WhoIsItGame") {
            // An answer button is tapped itself, so its tap path is empty; in the where-is game
            // the tap goes to the back of the card inside the place.
            AnswerUntilDone(played, "AnswerButton", "AnswerButton id=", "");
        } else if (played == "WhereIsGame") {
            AnswerUntilDone(played, "Place", "Card id=", "/Card/Back");
        }
        EXPECT_TRUE(WaitFor("UI/World/ProgressScreen", "ButtonsPanel [active]", 30)) << played;
        return played;
    }

    // Plays a competition as the child: on the child's turn, a pair not yet found; until every pair is found.
    void PlayCompetition() {
        ASSERT_TRUE(WaitFor(Games + "/CompetitionGame", "CompetitionGameController finished=0", 30));
        Ask("wait 3");
        // The indents tell the levels apart: layouts sit four spaces deep and their cards six. The
        // down pattern accepts a card only while it is face down with its button on, which leaves
        // out cards that can't be turned now.
        const std::regex layout(R"(^    (\d) \[(active|inactive)\])"), card(R"(^      (Card\d+) \[active\])"),
            down(R"(- Card id=(\d+) down button=on)"), score(R"(score=(\d+):(\d+))"), pairs(R"(pairs=(\d+))");
        // Every pass reads the board afresh, since the opponent's moves change it too. Waiting
        // passes count towards the 60 as well as the child's own turns.
        for (int turn = 0; turn < 60; ++turn) {
            std::vector<std::string> dump = Ask("dump " + Games + "/CompetitionGame");
            std::string board, name;
            int found = 0, total = -1;
            bool childsTurn = false, inActiveLayout = false;
            std::map<int, std::vector<std::string>> byId;
            for (const std::string& line : dump) {
                std::smatch m;
                if (line.find("CompetitionGameController") != std::string::npos) {
                    childsTurn = line.find("turn=first") != std::string::npos;
                    if (std::regex_search(line, m, score)) {
                        // Both sides' scores are added, because pairs won by the opponent are gone
                        // from the board too.
                        found = std::stoi(m[1]) + std::stoi(m[2]);
                    }
                } else if (line.find("PairGameController") != std::string::npos && std::regex_search(line, m, pairs)) {
                    total = std::stoi(m[1]);
                } else if (std::regex_search(line, m, layout)) {
                    // An inactive layout switches card reading off until an active one follows, so
                    // cards of hidden layouts don't enter the map.
                    inActiveLayout = m[2] == "active";
                    if (inActiveLayout) {
                        board = m[1];
                    }
                } else if (inActiveLayout && std::regex_search(line, m, card)) {
                    name = m[1];
                } else if (!name.empty() && std::regex_search(line, m, down)) {
                    byId[std::stoi(m[1])].push_back(name);
                    // Clearing the name ties one id to one card; the next id counts only after
                    // another card line.
                    name.clear();
                }
            }
            // The total stays -1 until a pairs= line is read, and without the first test a score
            // of 0 would already pass as the end. With score=3:2 and pairs=5, found is 5 and the
            // competition is over.
            if (total > 0 && found >= total) {
                return;
            }
            // An id with a single card ready is passed over, since its partner can't be tapped at
            // the moment.
            auto pair = std::find_if(byId.begin(), byId.end(), [](const auto& entry) { return entry.second.size() >= 2; });
            if (!childsTurn || pair == byId.end()) {
                Ask("wait 1");
                continue;
            }
            const std::string base = Games + "/CompetitionGame/Board/" + board + "/";
            Ask("tap " + base + pair->second[0] + "/Back\nwait 0.8\ntap " + base + pair->second[1] + "/Back\nwait 1.5");
        }
        ADD_FAILURE() << "the competition did not end\n" << Joined(Ask("dump " + Games + "/CompetitionGame"));
    }

    // Members are destroyed in reverse order, so the session goes before the folder its data lives
    // in. Keep this declaration first.
    TempFolder folder;
    std::unique_ptr<DriverSession> game;
};

TEST_F(LevelFlow, FromAnEmptyDataFolderTheFirstLevelPlaysToItsEnd) {
    // The title screen with the first-start language popup over it.
    std::vector<std::string> start = Ask("wait 0.5\naudio\ndump " + Hud + "/Popups/PopupLanguageSettings");
    EXPECT_TRUE(Has(start, "PopupLanguageSettings [active]")) << Joined(start);
    EXPECT_TRUE(Has(start, "CharacterAS AudioEN/LanguageDiscription")) << Joined(start);
    Ask("tap " + Hud + "/Popups/PopupLanguageSettings/Padding/Close\nwait 1");
    // Closing the popup is what stores the language choice, so the preference is read only after
    // the tap.
    EXPECT_EQ(Ask("pref initialLanguageSetup"), std::vector<std::string>{"1"});
    std::vector<std::string> title = Ask("dump UI/World/MainScreen/Panels/BtnStart\ndump UI/World/MainScenery/TitleEn");
    EXPECT_TRUE(Has(title, "Text \"Start\"")) << Joined(title);
    EXPECT_TRUE(Has(title, "TitleEn [active]")) << Joined(title);

    // Start: on arrival the first visit goes on into the first level by itself, buttons hidden.
    Ask("tap UI/World/MainScreen/Panels/BtnStart\nwait 1.6");
    std::vector<std::string> progress = Ask("dump UI/World/ProgressScreen\ndump UI/World/ProgressPanel/TitleBoard/Title");
    EXPECT_TRUE(Has(progress, "ButtonsPanel [inactive]")) << Joined(progress);
    EXPECT_TRUE(Has(progress, "Text \"Forest animals\"")) << Joined(progress);

    // The bee greets the child and sends them to play; Back stays hidden through the first level.
    ASSERT_TRUE(WaitFor(Games + "/PairGame", "PairGameController finished=0", 40));
    std::vector<std::string> greeting = Ask("audio\ndump " + Hud + "/GameScreen/Panels");
    EXPECT_TRUE(Has(greeting, "CharacterAS AudioEN/Hello")) << Joined(greeting);
    EXPECT_TRUE(Has(greeting, "CharacterAS AudioEN/FirstPlay")) << Joined(greeting);
    EXPECT_TRUE(Has(greeting, "BtnBack [inactive]")) << Joined(greeting);
    EXPECT_TRUE(Has(greeting, "BtnQuestion [active]")) << Joined(greeting);
    EXPECT_TRUE(Has(Ask("dump " + Games + "/PairGame"), "  2 [active]"));  // layout CurrentCardId - 1

    Ask("wait 2");
    ClearPairsBoard("2");
    ASSERT_TRUE(WaitFor(Games + "/FindAllGame", "FindAllGameController finished=0", 20));
    Ask("wait 3");
    FindAll("ForestAnimals");

    // The result raises the level and saves it; the camera goes back and the path greets the child.
    ASSERT_TRUE(WaitFor("UI/World/ProgressScreen", "ButtonsPanel [active]", 20));
    std::vector<std::string> back = Ask("wait 1\naudio\npref progress\ndump " + Hud + "/GameScreen");
    EXPECT_TRUE(Has(back, "\"type\":0,\"level\":2")) << Joined(back);
    EXPECT_TRUE(Has(back, "CharacterAS AudioEN/LevelSuccess_")) << Joined(back);
    EXPECT_TRUE(Has(back, "MagicEffectsAS Audio/Effects/Magic1")) << Joined(back);  // the won point lights up
    EXPECT_TRUE(Has(back, "GameScreen [inactive]")) << Joined(back);
}

TEST_F(LevelFlow, BackDuringALevelAbandonsItWithoutAResult) {
    Ask("wait 0.5\ntap " + Hud + "/Popups/PopupLanguageSettings/Padding/Close\nwait 1");
    Ask("tap UI/World/MainScreen/Panels/BtnStart");
    ASSERT_TRUE(WaitFor(Games + "/PairGame", "PairGameController finished=0", 40));
    Ask("wait 2");
    ClearPairsBoard("2");
    ASSERT_TRUE(WaitFor(Games + "/FindAllGame", "FindAllGameController finished=0", 20));
    // Level 2 shows Back; winning level 1 first puts the deck there.
    Ask("wait 3");
    FindAll("ForestAnimals");
    ASSERT_TRUE(WaitFor("UI/World/ProgressScreen", "ButtonsPanel [active]", 20));
    Ask("wait 1\ntap UI/World/ProgressScreen/ButtonsPanel/BtnContinue");
    ASSERT_TRUE(WaitFor(Games + "/PairGame", "PairGameController finished=0", 40));
    // Level 1 was won earlier in this test, so the later check for no LevelSuccess_ relies on this
    // audio request having already taken that clip out of the next report.
    std::vector<std::string> panels = Ask("audio\ndump " + Hud + "/GameScreen/Panels/BtnBack");
    EXPECT_TRUE(Has(panels, "BtnBack [active]")) << Joined(panels);
    Ask("wait 2\ntap " + Hud + "/GameScreen/Panels/BtnBack");
    ASSERT_TRUE(WaitFor("UI/World/ProgressScreen", "ButtonsPanel [active]", 10));
    std::vector<std::string> after = Ask("wait 1\naudio\npref progress\ndump " + Games);
    // Level 2 was left halfway, so the record has to stay at 2; a counted win would have made it
    // 3.
    EXPECT_TRUE(Has(after, "\"type\":0,\"level\":2")) << Joined(after);
    EXPECT_FALSE(Has(after, "LevelSuccess_")) << Joined(after);
    EXPECT_TRUE(Has(after, "running=0")) << Joined(after);
}

TEST_F(LevelFlow, TheFirstLevelsFollowTheLevelPlanUpToTheFirstCompetition) {
    Ask("wait 0.5\ntap " + Hud + "/Popups/PopupLanguageSettings/Padding/Close\nwait 1\ntap UI/World/MainScreen/Panels/BtnStart");
    // Level n plays the pairs layout CurrentCardId - 1 and then find-all, who-is-it, where-is in turn.
    const char* questionGames[] = {"FindAllGame", "WhoIsItGame", "WhereIsGame"};
    for (int level = 1; level <= 3; ++level) {
        if (level > 1) {
            Ask("wait 1\naudio\ntap UI/World/ProgressScreen/ButtonsPanel/BtnContinue");
        }
        // Levels 1, 2 and 3 use layouts 2, 3 and 4, and the array index is one below the level.
        EXPECT_EQ(PlayPairsLevel(level + 1), questionGames[level - 1]) << level;
        std::vector<std::string> after = Ask("wait 1\naudio\npref progress");
        EXPECT_TRUE(Has(after, "\"type\":0,\"level\":" + std::to_string(level + 1))) << Joined(after);
        EXPECT_TRUE(Has(after, "CharacterAS AudioEN/LevelSuccess_")) << level << "\n" << Joined(after);
        if (level > 1) {
            // The bee's spell revealed the level's new card and she said its name (card id level + 2).
            EXPECT_TRUE(Has(after, "MagicEffectsAS Audio/Effects/Reveal")) << Joined(after);
            // The clip number checked is 5 after level 2 and 6 after level 3.
            EXPECT_TRUE(Has(after, "CharacterAS Decks/ForestAnimals/AudioEN/" + std::to_string(level + 3))) << Joined(after);
        }
    }
    // Level 4 is the competition against the path's first character: the camera heads there.
    Ask("wait 2\ntap UI/World/ProgressScreen/ButtonsPanel/BtnContinue\nwait 0.2");
    // The rig is read 0.2 seconds after the tap, while the camera is still under way; a longer
    // wait could miss the moving state.
    std::vector<std::string> rig = Ask("dump UI/Cameras/MainCamera");
    EXPECT_TRUE(Has(rig, "AnimationState=7 state=ProgressToCompetition")) << Joined(rig);
    EXPECT_TRUE(Has(rig, "MainCamera moving=true")) << Joined(rig);
}

TEST_F(LevelFlow, AWholeDeckFromTheFirstLevelToItsCup) {
    Ask("wait 0.5\ntap " + Hud + "/Popups/PopupLanguageSettings/Padding/Close\nwait 1\ntap UI/World/MainScreen/Panels/BtnStart");
    for (int level = 1; level <= 12; ++level) {
        if (level > 1) {
            Ask("wait 1\ntap UI/World/ProgressScreen/ButtonsPanel/BtnContinue");
        }
        // Levels 4, 8 and 12 are competitions.
        if (level % 4 == 0) {
            PlayCompetition();
            ASSERT_TRUE(WaitFor("UI/World/ProgressScreen", "ButtonsPanel", 30)) << level;
            Ask("wait 3");
        } else {
            // Competitions use up no layout, so the whole division takes them out of the count:
            // level 3 gives 4, level 5 gives 5 - 1 + 2 - 1 = 5, and level 11 gives 10, where the
            // cap of 11 is just reached.
            const int layout = std::min(level - level / 4 + 2, 11) - 1;
            PlayPairsLevel(layout);
        }
        std::vector<std::string> record = Ask("pref progress");
        // Checking the record after every level stops the run at the first one that wasn't saved,
        // instead of at a missing cup much later.
        ASSERT_TRUE(Has(record, "\"type\":0,\"level\":" + std::to_string(level + 1))) << level << "\n" << Joined(record);
    }
    // The twelfth level won: the deck's cup, its clips, then the deck chooser's win view.
    ASSERT_TRUE(WaitFor(Hud + "/Popups/PopupDecks", "PopupDecks [active]", 20));
    std::vector<std::string> end = Ask("audio\npref progress");
    EXPECT_TRUE(Has(end, "CharacterAS AudioEN/CupWin")) << Joined(end);
    EXPECT_TRUE(Has(end, "CharacterAS Decks/ForestAnimals/AudioEN/CupOf")) << Joined(end);
    EXPECT_TRUE(Has(end, "\"type\":0,\"level\":13,\"isCompleted\":true")) << Joined(end);
}

} // namespace
