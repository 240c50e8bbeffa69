// Playing without touch: every action below is a key (Tab, Enter, Escape); the test only reads the screen, as
// a child reads it, to know which card to go to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "DriverLines.h"
#include "LevelTwoChild.h"

namespace {

const std::string Hud = "UI/Cameras/MainCamera/HUD";
const std::string Games = Hud + "/GamesStage/Games";
const std::string Buttons = "UI/World/ProgressScreen/ButtonsPanel";

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// By keys from the title to the path with its buttons, then into play.
class KeyboardPlay : public LevelTwoChild {
protected:
    std::string Focus() {
        std::vector<std::string> lines = Ask("focus");
        return lines.empty() ? "" : lines.front();
    }

    // Presses Tab until the ring goes round the element at `path`; false when a whole round of the screen's
    // targets never reaches it. Every element the ring visits is kept in `visited`.
    bool TabTo(const std::string& path, std::vector<std::string>* visited = nullptr) {
        std::string first;
        for (int presses = 0; presses < 40; ++presses) {
            std::string now = Focus();
            if (visited != nullptr) {
                visited->push_back(now);
            }
            if (now == path) {
                return true;
            }
            if (now == first) {
                return false;  // round once: it is not there
            }
            if (first.empty() && now != "<none>") {
                first = now;
            }
            Ask("key Tab\nframes 1");
        }
        return false;
    }

    bool WaitFor(const std::string& path, const std::string& part, double seconds) {
        return game->WaitFor(path, part, seconds);
    }

    // From the title to the path, by keys: the first key shows the ring, Tab takes it to Start, Enter.
    void KeysToTheProgressScreen() {
        Ask("wait 1\nkey Tab\nframes 1");
        ASSERT_TRUE(TabTo("UI/World/MainScreen/Panels/BtnStart")) << Focus();
        Ask("key Enter");
        ASSERT_TRUE(WaitFor(Buttons + "/BtnContinue", "interactable=1", 10));
        Ask("frames 1");
    }
};

TEST_F(KeyboardPlay, TheTitleThePathAndAWholePairsBoardWithKeysOnly) {
    KeysToTheProgressScreen();
    ASSERT_TRUE(TabTo(Buttons + "/BtnContinue")) << Focus();
    Ask("key Enter");
    ASSERT_TRUE(WaitFor(Games + "/PairGame", "PairGameController finished=0", 40));
    Ask("wait 2");

    // Level 2's board: which card shows which picture the test reads from the board, as the child bot does.
    const std::string layout = Games + "/PairGame/3/";
    std::vector<std::string> board = Ask("dump " + Games + "/PairGame/3");
    std::map<int, std::vector<std::string>> byId = CardsById(board);
    ASSERT_FALSE(byId.empty()) << Joined(board);
    Ask("key Tab\nframes 1");  // the ring is on the board already; this only moves it along
    for (const auto& [cardId, names] : byId) {
        ASSERT_EQ(names.size(), 2u) << cardId;
        for (const std::string& cardName : names) {
            ASSERT_TRUE(TabTo(layout + cardName + "/Back")) << cardName << " never focused, the ring is on " << Focus();
            Ask("key Enter\nwait 1.2");
        }
        Ask("wait 0.5");
    }
    // The board is won: its game ends and the level's question game comes.
    EXPECT_TRUE(WaitFor(Games + "/WhoIsItGame", "WhoIsItGameController finished=0", 20))
        << Joined(Ask("dump " + Games + "/PairGame"));
    std::vector<std::string> pairs = Ask("dump " + Games + "/PairGame");
    EXPECT_FALSE(Has(pairs, "PairGameController finished=0")) << Joined(pairs);
}

TEST_F(KeyboardPlay, APopupKeepsTheFocusAndEscapeClosesItThenGoesBack) {
    KeysToTheProgressScreen();
    ASSERT_TRUE(TabTo(Buttons + "/BtnEncyclopedia")) << Focus();
    Ask("key Enter");
    ASSERT_TRUE(WaitFor(Hud + "/Popups/Encyclopedia", "Encyclopedia [active]", 5));
    Ask("wait 1");

    // Round the popup's targets twice: never the path under it.
    std::vector<std::string> visited;
    for (int i = 0; i < 30; ++i) {
        visited.push_back(Focus());
        Ask("key Tab\nframes 1");
    }
    for (const std::string& path : visited) {
        EXPECT_TRUE(StartsWith(path, Hud + "/Popups/Encyclopedia/")) << path;
    }
    EXPECT_TRUE(std::find(visited.begin(), visited.end(), Hud + "/Popups/Encyclopedia/Padding/Close") != visited.end())
        << Joined(visited);

    // Escape closes the popup through its own close; the ring goes back to the button that opened it.
    Ask("key Escape\nwait 1.5");
    EXPECT_TRUE(Has(Ask("dump " + Hud + "/Popups/Encyclopedia"), "Encyclopedia [inactive]"));
    EXPECT_EQ(Focus(), Buttons + "/BtnEncyclopedia");
    // Escape again is the path's own way back: Home, to the title.
    Ask("key Escape\nframes 2");
    EXPECT_TRUE(Has(Ask("dump UI/Cameras/MainCamera"), "state=ProgressToMain"));
    EXPECT_TRUE(WaitFor("UI/World/MainScreen/Panels/BtnStart", "interactable=1", 10));
    // On the title there is nothing to go back to: Escape does nothing there.
    std::vector<std::string> title = Ask("dump UI/Cameras/MainCamera\ndump UI/World/MainScreen");
    std::vector<std::string> after = Ask("key Escape\nwait 2\ndump UI/Cameras/MainCamera\ndump UI/World/MainScreen");
    EXPECT_EQ(Joined(after), Joined(title));
}

TEST_F(KeyboardPlay, TheRingShowsOnlyAfterAKeyAndATouchHidesIt) {
    const std::string ring = Hud + "/FocusRing";
    std::vector<std::string> before = Ask("wait 1\nfocus\ndump " + ring);
    EXPECT_EQ(before.front(), "<none>");
    EXPECT_TRUE(Has(before, "FocusRing [inactive]")) << Joined(before);

    std::vector<std::string> shown = Ask("key Tab\nframes 1\nfocus\ndump " + ring);
    EXPECT_TRUE(StartsWith(shown.front(), "UI/World/MainScreen/")) << Joined(shown);
    EXPECT_TRUE(Has(shown, "FocusRing [active]")) << Joined(shown);

    // A touch on the sky: nothing happens there, and the ring goes.
    std::vector<std::string> touched = Ask("tapxy 960 60\nframes 2\nfocus\ndump " + ring);
    EXPECT_EQ(touched.front(), "<none>");
    EXPECT_TRUE(Has(touched, "FocusRing [inactive]")) << Joined(touched);
    EXPECT_TRUE(Has(Ask("dump UI/World/MainScreen"), "MainScreen [active]"));

    // The next key brings it back where it was.
    EXPECT_EQ(Ask("key Down\nframes 1\nfocus").front(), shown.front());
}

} // namespace
