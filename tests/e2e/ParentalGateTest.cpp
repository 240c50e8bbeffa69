#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DriverGate.h"
#include "DriverLines.h"
#include "DriverSession.h"
#include "support/TempFolder.h"

namespace {

const std::string Popups = "UI/Cameras/MainCamera/HUD/Popups";

class ParentalGate : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
            GTEST_SKIP() << "no built content";
        }
    }
    // A store past the first start, in English, with the current deck at level 7 (the minigames are open).
    void WriteStore(const std::string& name) {
        nlohmann::json progress;
        progress["activeDeckId"] = 0;
        for (int type = 0; type < 13; ++type) {
            progress["decks"].push_back({{"type", type}, {"level", type == 0 ? 7 : 1}, {"isCompleted", false},
                                         {"completedAt", 0}, {"difficultyRecords", nlohmann::json::array()}});
        }
        nlohmann::json prefs = {{"initialLanguageSetup", 1}, {"language", 1}, {"whatsNew", 1}, {"rated", 1},
                                {"progress", progress.dump()}};
        folder.Write(name + "/prefs.json", prefs.dump());
    }
    TempFolder folder;
};

// A grown-up reaches each way out of the game, reads the numbers as they light up and taps the largest: three
// taps, at the first try, and only the third opens the way.
TEST_F(ParentalGate, AGrownUpGetsThroughAtTheFirstTryInThreeTaps) {
    struct Case {
        const char* name;
        std::string reach;  // driver commands from the title screen to the gate on show
        std::string gate;
        std::string opened;  // the log line of the way out
    };
    const Case cases[] = {
        {"info", "tap UI/World/MainScreen/TopPanel/BtnInfo\nwait 1.5\ntap " + Popups + "/PopupInfo/Padding/Menu/MoreApps",
         Popups + "/PopupInfo/Padding/Locker", "info: link opened: "},
        {"share", "tap UI/World/MainScreen/BottomPanel/BtnShare\nwait 1.5\ntap " + Popups + "/PopupShare/Padding/Menu/Share",
         Popups + "/PopupShare/Padding/Locker", "info: share: "},
        {"minigames",
         "tap UI/World/MainScreen/Panels/BtnStart\nwait 3\ntap UI/World/ProgressScreen/ButtonsPanel/BtnMinigames\n"
         "wait 2\ntap " + Popups + "/PopupMinigames/Padding/Menu/MoreGames",
         Popups + "/PopupMinigames/Padding/Locker", "info: link opened: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStore(c.name);
        DriverSession game(folder / c.name);
        game.Ask("wait 2\n" + c.reach + "\nwait 0.1\nlog");
        int taps = 0;
        for (int round = 1; round <= 3; ++round) {
            GateState gate = ReadGate(game.Ask("wait 1.2\ndump " + c.gate));
            ASSERT_EQ(gate.numbers.size(), 4u);
            EXPECT_EQ(gate.round, round);
            EXPECT_TRUE(gate.lit);
            const auto largest = std::max_element(gate.numbers.begin(), gate.numbers.end()) - gate.numbers.begin();
            std::vector<std::string> log =
                game.Ask("tap " + c.gate + "/Answers/Answer" + std::to_string(largest) + "\nwait 0.3\nlog");
            ++taps;
            EXPECT_EQ(Has(log, c.opened), round == 3) << "after tap " << taps;
        }
        EXPECT_TRUE(Has(game.Ask("wait 0.5\ndump " + c.gate), "Locker [inactive]"));
        EXPECT_TRUE(game.Running());
    }
}

// A child's wrong tap keeps the gate up with its numbers dimmed; the grown-up who then waits still gets through.
TEST_F(ParentalGate, AfterAChildsWrongTapTheGateWaitsThenTakesTheGrownUpsThreeTaps) {
    WriteStore("data");
    DriverSession game(folder / "data");
    const std::string gatePath = Popups + "/PopupInfo/Padding/Locker";
    game.Ask("wait 2\ntap UI/World/MainScreen/TopPanel/BtnInfo\nwait 1.5\ntap " + Popups +
             "/PopupInfo/Padding/Menu/MoreApps\nwait 1.2\nlog");
    GateState gate = ReadGate(game.Ask("dump " + gatePath));
    ASSERT_EQ(gate.numbers.size(), 4u);
    const auto smallest = std::min_element(gate.numbers.begin(), gate.numbers.end()) - gate.numbers.begin();
    game.Ask("tap " + gatePath + "/Answers/Answer" + std::to_string(smallest) + "\nwait 0.5");
    std::vector<std::string> dump = game.Ask("dump " + gatePath);
    EXPECT_TRUE(Has(dump, "Locker [active]"));
    gate = ReadGate(dump);
    EXPECT_FALSE(gate.lit);
    EXPECT_EQ(gate.round, 1);

    game.Ask("wait 2");
    for (int round = 1; round <= 3; ++round) {
        gate = ReadGate(game.Ask("wait 1.2\ndump " + gatePath));
        ASSERT_TRUE(gate.lit) << round;
        const auto largest = std::max_element(gate.numbers.begin(), gate.numbers.end()) - gate.numbers.begin();
        game.Ask("tap " + gatePath + "/Answers/Answer" + std::to_string(largest) + "\nwait 0.3");
    }
    EXPECT_TRUE(Has(game.Ask("log"), "info: link opened: "));
}

} // namespace
