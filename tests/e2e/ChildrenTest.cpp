// Children on one device through the real game: a store written before there were children plays on byte for
// byte; a parent adds a child behind the gate and the child, choosing its picture on the title, plays a record of
// its own; removing a child asks twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DriverGate.h"
#include "DriverLines.h"
#include "DriverSession.h"
#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

const std::string Settings = "UI/Cameras/MainCamera/HUD/Popups/PopupSettings/Padding";
const std::string Title = "UI/World/MainScreen";

bool HaveContent() { return std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg"); }

// A store as the game wrote it before it knew of children: a perfect child's first five levels, started once
// more (so the record is in the order every start writes it).
std::string PlayedStore() {
    std::ifstream in(std::string(ZB_SOURCE_DIR) + "/tests/e2e/stores/played-before-children.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Children : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveContent()) {
            GTEST_SKIP() << "no built content";
        }
        folder.Write("data/prefs.json", PlayedStore());
    }
    nlohmann::json Stored() { return nlohmann::json::parse(folder.Read("data/prefs.json")); }

    // From the title: the settings, the children button, the gate passed; the page of children on show.
    void OpenChildrenPage(DriverSession& game) {
        game.Ask("wait 2\ntap " + Title + "/TopPanel/BtnSettings\nwait 1\ntap " + Settings + "/Menu/BtnChildren\nwait 0.5");
        ASSERT_TRUE(PassGate(game, Settings + "/Locker"));
        ASSERT_TRUE(Has(game.Ask("wait 0.3\ndump " + Settings + "/Children"), "Children [active]"));
    }
    void AddChild(DriverSession& game, int place, const std::string& picture) {
        game.Ask("tap " + Settings + "/Children/Slots/Slot" + std::to_string(place) + "/Add\nwait 0.3\ntap " + Settings +
                 "/Children/Chooser/" + picture + "\nwait 0.3");
    }
    std::string PanelState(DriverSession& game) {
        for (const std::string& line : game.Ask("dump " + Settings + "/Children")) {
            if (line.find("ChildrenPanel ") != std::string::npos) {
                return line.substr(line.find("ChildrenPanel "));
            }
        }
        return "";
    }

    TempFolder folder;
};

} // namespace

TEST_F(Children, AStoreFromBeforeChildrenPlaysOnByteForByte) {
    const std::string before = PlayedStore();
    ASSERT_NE(before.find("\"progress\""), std::string::npos);
    GameRun::Result run = GameRun::Run(
        folder,
        "--headless --data-dir " + GameRun::Quote(folder / "data") + " --resources " + GameRun::Quote(ZB_RESOURCES_DIR) +
            " --seed 7 --system-language en --script -",
        "wait 2\ndump " + Title + "/Panels/Children\ndump UI/World/MainScenery/Cards\ntap " + Title +
            "/Panels/BtnStart\nwait 4\ntap UI/World/ProgressScreen/ButtonsPanel/BtnHome\nwait 3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Children [inactive]"), std::string::npos) << "one child: no pictures on the title";
    EXPECT_NE(run.out.find("Cards [active]"), std::string::npos);
    EXPECT_EQ(folder.Read("data/prefs.json"), before);
}

TEST_F(Children, AParentAddsAChildBehindTheGateAndTheChildPlaysItsOwnRecord) {
    const nlohmann::json before = Stored();
    {
        DriverSession game(folder / "data");
        // The children button opens the gate; closing it leaves the children as they were.
        game.Ask("wait 2\ntap " + Title + "/TopPanel/BtnSettings\nwait 1\ntap " + Settings + "/Menu/BtnChildren\nwait 0.5");
        EXPECT_TRUE(Has(game.Ask("dump " + Settings + "/Locker"), "Locker [active]"));
        game.Ask("tap " + Settings + "/Locker/Close\nwait 0.5");
        EXPECT_TRUE(Has(game.Ask("dump " + Settings + "/Children"), "Children [inactive]"));
        EXPECT_EQ(PanelState(game), "ChildrenPanel children=0 playing=1");
        game.Ask("tap " + Settings + "/Menu/Close\nwait 1");

        OpenChildrenPage(game);
        AddChild(game, 1, "Bunny");
        EXPECT_EQ(PanelState(game), "ChildrenPanel children=0,2 playing=1");
        game.Ask("tap " + Settings + "/Children/Close\nwait 0.5\ntap " + Settings + "/Menu/Close\nwait 1");

        // The title shows both children; the bee's child still plays.
        std::vector<std::string> title = game.Ask("dump " + Title + "/Panels/Children");
        EXPECT_TRUE(Has(title, "Children [active]"));
        EXPECT_TRUE(Has(title, "sprite=Characters/Avatars/Bunny"));
        EXPECT_TRUE(Has(game.Ask("dump " + Title + "/Panels/Children/Child0/Mark"), "Mark [active]"));

        // The bunny's child taps its picture and plays.
        game.Ask("tap " + Title + "/Panels/Children/Child1/Picture\nwait 0.5");
        EXPECT_TRUE(Has(game.Ask("dump " + Title + "/Panels/Children/Child1/Mark"), "Mark [active]"));
        game.Ask("tap " + Title + "/Panels/BtnStart\nwait 4");
    }
    // Its own record from the first level; the first child's record and keys untouched.
    nlohmann::json stored = Stored();
    EXPECT_EQ(stored["child"], 2);
    EXPECT_EQ(stored["child2.picture"], 2);
    EXPECT_EQ(stored["child2.language"], before["language"]) << "a new child starts in the language in use";
    ASSERT_TRUE(stored.contains("child2.progress"));
    EXPECT_EQ(nlohmann::json::parse(stored["child2.progress"].get<std::string>())["decks"][0]["level"], 1);
    for (const char* key : {"progress", "language", "pairExplanation", "competitionExplanation", "initialLanguageSetup"}) {
        EXPECT_EQ(stored[key], before[key]) << key;
    }
}

TEST_F(Children, TheChildChosenLastPlaysAtTheNextStartUntilAnotherTapsItsPicture) {
    {
        DriverSession game(folder / "data");
        OpenChildrenPage(game);
        AddChild(game, 1, "Chick");
        game.Ask("tap " + Settings + "/Children/Close\nwait 0.5\ntap " + Settings + "/Menu/Close\nwait 1\ntap " + Title +
                 "/Panels/Children/Child1/Picture\nwait 0.5");
    }
    EXPECT_EQ(Stored()["child"], 2);
    {
        DriverSession game(folder / "data");
        EXPECT_TRUE(Has(game.Ask("wait 2\ndump " + Title + "/Panels/Children/Child1/Mark"), "Mark [active]"));
        EXPECT_TRUE(Has(game.Ask("dump " + Title + "/Panels/Children/Child0/Mark"), "Mark [inactive]"));
        // The bee's child taps its own picture.
        game.Ask("tap " + Title + "/Panels/Children/Child0/Picture\nwait 0.5");
        EXPECT_TRUE(Has(game.Ask("dump " + Title + "/Panels/Children/Child0/Mark"), "Mark [active]"));
    }
    EXPECT_FALSE(Stored().contains("child")) << "child 1 is chosen by the key's absence";
}

TEST_F(Children, RemovingAChildAsksTwiceAndKeepLeavesIt) {
    {
        DriverSession game(folder / "data");
        OpenChildrenPage(game);
        AddChild(game, 1, "Kid");
        AddChild(game, 2, "Chick");
        ASSERT_EQ(PanelState(game), "ChildrenPanel children=0,1,3 playing=1");
        const std::string slot = Settings + "/Children/Slots/Slot1";

        game.Ask("tap " + slot + "/Remove\nwait 0.3");
        EXPECT_EQ(PanelState(game), "ChildrenPanel children=0,1,3 playing=1 asking=remove 2 (1/2)");
        EXPECT_TRUE(Has(game.Ask("dump " + slot + "/Remove"), "Remove [inactive]")) << "no crosses while asking";
        game.Ask("tap " + Settings + "/Children/Confirm/Remove\nwait 0.3");
        EXPECT_EQ(PanelState(game), "ChildrenPanel children=0,1,3 playing=1 asking=remove 2 (2/2)")
            << "nothing is gone before the second yes";
        game.Ask("tap " + Settings + "/Children/Confirm/Keep\nwait 0.3");
        EXPECT_EQ(PanelState(game), "ChildrenPanel children=0,1,3 playing=1");

        game.Ask("tap " + slot + "/Remove\nwait 0.3\ntap " + Settings + "/Children/Confirm/Remove\nwait 0.3\ntap " +
                 Settings + "/Children/Confirm/Remove\nwait 0.3");
        EXPECT_EQ(PanelState(game), "ChildrenPanel children=0,3 playing=1");
    }
    nlohmann::json stored = Stored();
    EXPECT_EQ(stored["child2.picture"], 3) << "the chick's child moved up";
    EXPECT_FALSE(stored.contains("child3.picture"));
    EXPECT_FALSE(stored.contains("child3.language"));
}
