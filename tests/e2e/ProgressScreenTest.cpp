// The progress screen as a child meets it on a later start (first deck at level 2, language chosen): its
// buttons after the minigames menu, and the characters' first wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverLines.h"
#include "LevelTwoChild.h"

namespace {

const std::string Hud = "UI/Cameras/MainCamera/HUD";
const std::string Buttons = "UI/World/ProgressScreen/ButtonsPanel";

class ProgressScreen : public LevelTwoChild {};

TEST_F(ProgressScreen, AfterTheMinigamesMenusOwnBackEveryButtonStillWorks) {
    Ask("frames 60\ntap UI/World/MainScreen/Panels/BtnStart\nwait 3\ntap " + Buttons + "/BtnMinigames\nwait 3");
    ASSERT_TRUE(Has(Ask("dump " + Hud + "/Popups/PopupMinigames"), "PopupMinigames [active]"));
    Ask("tap " + Hud + "/Popups/PopupMinigames/Padding/Menu/Back\nwait 3");
    // The menu went and took the game screen with it: nothing of it is left over the progress screen.
    std::vector<std::string> closed = Ask("dump " + Hud + "/GameScreen\ndump " + Buttons + "/BtnHome");
    EXPECT_TRUE(Has(closed, "GameScreen [inactive]")) << Joined(closed);
    EXPECT_TRUE(Has(closed, "interactable=1")) << Joined(closed);

    // Home reaches the title, and Start brings back a progress screen whose Continue moves the camera on.
    Ask("tap " + Buttons + "/BtnHome\nwait 3");
    ASSERT_TRUE(Has(Ask("dump UI/World/MainScreen"), "MainScreen [active]"));
    Ask("tap UI/World/MainScreen/Panels/BtnStart\nwait 3");
    for (const char* button : {"BtnHome", "BtnContinue", "BtnDecks", "BtnEncyclopedia", "BtnMinigames"}) {
        const std::string dump = Joined(Ask("dump " + Buttons + "/" + button));
        EXPECT_NE(dump.find("Button interactable=1"), std::string::npos) << dump;
    }
    Ask("tap " + Buttons + "/BtnContinue\nwait 0.5");
    std::vector<std::string> rig = Ask("dump UI/Cameras/MainCamera");
    EXPECT_TRUE(Has(rig, "state=ProgressToGame")) << Joined(rig);
}

TEST_F(ProgressScreen, TheFirstWaveComesFiveToEightSecondsAfterArrivalHoweverLongTheTitleShowed) {
    // The path's countdown must not run behind the title; each stay on it ends with Home, back to the title.
    for (const char* titleTime : {"1", "3"}) {
        Ask(std::string("wait ") + titleTime + "\ntap UI/World/MainScreen/Panels/BtnStart\nframes 2");
        // The camera's move to the progress screen lasts 1.4 s.
        Ask("wait 1.4");
        double firstWave = -1;
        for (double t = 0; t < 10 && firstWave < 0; t += 0.25) {
            if (Has(Ask("wait 0.25\ndump UI/World/ProgressPanel"), "ProgressPanel points=12 hi=true")) {
                firstWave = t + 0.25;
            }
        }
        ASSERT_GE(firstWave, 0) << "nobody waved within 10 s of arrival; title " << titleTime << " s";
        EXPECT_GE(firstWave, 5.0) << "title " << titleTime << " s";
        EXPECT_LE(firstWave, 8.25) << "title " << titleTime << " s";
        Ask("wait 2\ntap " + Buttons + "/BtnHome\nwait 2");
    }
}

} // namespace
