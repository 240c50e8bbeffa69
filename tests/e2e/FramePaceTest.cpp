// The real game tells a window's frame loop when it needs frames: ambient on the title, paused after two
// minutes alone, full rate for what a touch starts, nothing on a dealt board waiting for the child.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string> PaceLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("pace=", 0) == 0) {
            lines.push_back(line.substr(0, line.find(' ', 0)) + line.substr(line.rfind(' ')));
        }
    }
    return lines;
}

TEST(FramePace, TitleProgressAndBoardAskForWhatMovesAndTwoMinutesAlonePauseAmbientMotion) {
    if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
        GTEST_SKIP() << "no built content";
    }
    TempFolder folder;
    folder.Write("data/prefs.json",
                 R"({"initialLanguageSetup":1,"language":1,"progress":"{\"decks\":[{\"type\":0,\"level\":2}]}"})");
    const std::string script =
        "wait 3\npace\n"                                         // the title's cards bob
        "wait 121\npace\n"                                       // left alone: paused
        "tap UI/World/MainScreen/Panels/BtnStart\nframes 2\npace\n"  // the camera flies: full rate
        "wait 0.5\npace\n"                                       // still on its way
        "wait 5\npace\n"                                         // arrived: the path's idle loops
        "tap UI/World/ProgressScreen/ButtonsPanel/BtnContinue\nwait 40\npace\n"  // the dealt board waits
        "wait 125\npace\n";                                      // and pauses in time
    GameRun::Result run = GameRun::Run(folder, "--headless --data-dir " + GameRun::Quote(folder / "data") +
                                                   " --resources " + GameRun::Quote(ZB_RESOURCES_DIR) +
                                                   " --seed 7 --system-language en --script -",
                                       script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PaceLines(run.out), (std::vector<std::string>{"pace=ambient ambient=on", "pace=timed ambient=paused",
                                                             "pace=full ambient=on", "pace=full ambient=on",
                                                             "pace=ambient ambient=on", "pace=input ambient=on", "pace=input ambient=paused"}))
        << run.out;
}

} // namespace
