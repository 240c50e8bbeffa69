// Calm mode through the real game: the title and the progress path stand still (two screenshots apart are the
// same picture, and nothing asks a window for ambient frames), whether a parent chose it or the device asks for
// reduced motion; and a store that never saw the setting is left byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

const char* Progress = R"("progress":"{\"decks\":[{\"type\":0,\"level\":2}]}")";

bool HaveContent() { return std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg"); }

GameRun::Result Play(const TempFolder& folder, const std::string& script, const std::string& options = "") {
    return GameRun::Run(folder, "--headless --data-dir " + GameRun::Quote(folder / "data") + " --resources " +
                                    GameRun::Quote(ZB_RESOURCES_DIR) + " --seed 7 --system-language en " + options +
                                    " --script -",
                        script);
}

std::vector<std::string> PaceLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("pace=", 0) == 0) {
            lines.push_back(line.substr(0, line.find(' ')));
        }
    }
    return lines;
}

TEST(CalmMode, TitleAndProgressPathStandStillWhenAParentChoseItOrTheDeviceAsks) {
    if (!HaveContent()) {
        GTEST_SKIP() << "no built content";
    }
    struct Case {
        const char* stored;  // what the store holds besides the progress
        const char* options;
        bool calm;
    };
    for (Case c : {Case{R"("calmMode":1,)", "", true}, Case{"", "--reduced-motion", true},
                   Case{R"("calmMode":0,)", "--reduced-motion", false}}) {
        TempFolder folder;
        folder.Write("data/prefs.json", std::string(R"({"initialLanguageSetup":1,"language":1,)") + c.stored + Progress + "}");
        const std::string shots = folder / "";
        const std::string script = "wait 3\npace\nshot " + shots + "title1.png\nwait 1.3\nshot " + shots +
                                   "title2.png\n"
                                   "tap UI/World/MainScreen/Panels/BtnStart\nwait 5\npace\nshot " +
                                   shots + "path1.png\nwait 2.7\nshot " + shots + "path2.png\n";
        GameRun::Result run = Play(folder, script, c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> paces = PaceLines(run.out);
        ASSERT_EQ(paces.size(), 2u) << run.out;
        for (const std::string& pace : paces) {
            EXPECT_EQ(pace == "pace=ambient", !c.calm) << c.stored << c.options << ": " << run.out;
        }
        EXPECT_EQ(folder.Read("title1.png") == folder.Read("title2.png"), c.calm) << c.stored << c.options;
        EXPECT_EQ(folder.Read("path1.png") == folder.Read("path2.png"), c.calm) << c.stored << c.options;
    }
}

TEST(CalmMode, AStoreThatNeverSawTheSettingIsLeftByteForByte) {
    if (!HaveContent()) {
        GTEST_SKIP() << "no built content";
    }
    TempFolder folder;
    folder.Write("data/prefs.json", std::string(R"({"initialLanguageSetup":1,"language":1,)") + Progress + "}");
    // The game puts the old record in its own order once, and the settings save the reminder's time.
    const std::string popup = "UI/Cameras/MainCamera/HUD/Popups/PopupSettings/Padding/";
    ASSERT_EQ(Play(folder, "wait 2\ntap UI/World/MainScreen/TopPanel/BtnSettings\nwait 1\ntap " + popup +
                               "Menu/Close\nwait 1\n").status,
              0);
    const std::string before = folder.Read("data/prefs.json");

    // The settings opened, the calm switch's gate shown and closed, a trip to the progress path.
    GameRun::Result run = Play(folder, "wait 2\ntap UI/World/MainScreen/TopPanel/BtnSettings\nwait 1\ntap " + popup +
                                           "Menu/Calm/Toggle\nwait 1.5\ntap " + popup + "Locker/Close\nwait 0.5\ntap " +
                                           popup + "Menu/Close\nwait 1\ntap UI/World/MainScreen/Panels/BtnStart\nwait 4\n"
                                           "pref calmMode\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("<absent>"), std::string::npos) << run.out;
    EXPECT_EQ(folder.Read("data/prefs.json"), before);
    EXPECT_EQ(before.find("calmMode"), std::string::npos);
}

} // namespace
