/*
 * Runs the built game headless on a temporary data folder and judges when the what's-new popup
 * opens from the text that the scripted dump and pref commands print. A test writes prefs.json or
 * leaves it out, starts the game, and searches the output. What one start saves is what the next
 * start in the same test reads, so the order of the starts is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

using GameRun::Quote;

const std::string kPopup = "UI/Cameras/MainCamera/HUD/Popups/PopupWhatsNew";

// The game started on one data folder, a script at a time, as a child starts it day after day.
class WhatsNew : public ::testing::Test {
protected:
    // Thirty frames run ahead of the script, so its first command sees the started game. A status
    // other than 0 fails the test but still returns what was printed.
    std::string Start(const std::string& script) {
        GameRun::Result r = GameRun::Run(folder,
                                         "--headless --data-dir " + Quote(folder / "data") + " --resources " +
                                             Quote(ZB_RESOURCES_DIR) + " --seed 1 --system-language en --script -",
                                         "frames 30\n" + script);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    // Whether the popup is up after the start, and the version the store remembers.
    bool ShownAtStart() {
        std::string out = Start("dump " + kPopup + "\n");
        // Comparing rfind from position 0 with 0 is a prefix test: the popup's own line has to
        // open the output.
        return out.rfind("PopupWhatsNew [active]", 0) == 0;
    }
    void Store(const std::string& json) { folder.Write("data/prefs.json", json); }

    TempFolder folder;
};

} // namespace

TEST_F(WhatsNew, AfterAnUpdateItShowsOnceInTheChildsLanguageAndCloses) {
    Store("{\"language\":2,\"initialLanguageSetup\":1,\"whatsNew\":1,\"whatsNewVersion\":\"0.0.1-old\"}");
    std::string out = Start("dump " + kPopup + "\ntap " + kPopup + "/Padding/Close\nwait 1\ndump " + kPopup +
                            "\ndump UI/World/MainScenery\npref whatsNew\npref whatsNewVersion\n");
    EXPECT_EQ(out.rfind("PopupWhatsNew [active]", 0), 0u) << out;
    EXPECT_NE(out.find("\"Soczysta aktualizacja\""), std::string::npos) << "in the child's language";
    EXPECT_NE(out.find("\nPopupWhatsNew [inactive]"), std::string::npos) << "Close hides it";
    EXPECT_NE(out.find("\nMainScenery [active]"), std::string::npos) << "and brings the title back";
    // The two pref commands print one after the other, so this one string pins both: whatsNew is 1
    // and whatsNewVersion has moved from 0.0.1-old to the built version.
    EXPECT_NE(out.find("\n1\n" + std::string(ZB_VERSION) + "\n"), std::string::npos) << out.substr(out.size() - 40);

    EXPECT_FALSE(ShownAtStart()) << "once: the next start of the same version shows nothing";
}

TEST_F(WhatsNew, NeverOnTheFirstStartNorWithoutAnEarlierVersion) {
    EXPECT_FALSE(ShownAtStart()) << "first start: the language popup alone";
    EXPECT_NE(Start("dump UI/Cameras/MainCamera/HUD/Popups/PopupLanguageSettings\n").find("PopupLanguageSettings [active]"),
              std::string::npos);
    Store("{\"language\":1,\"initialLanguageSetup\":1}");
    EXPECT_FALSE(ShownAtStart()) << "a store that never recorded a version has nothing to compare with";
    // This runs on the store the previous start left, so whatever that start recorded must not
    // raise the popup either.
    EXPECT_FALSE(ShownAtStart());

    Store("{\"language\":1,\"initialLanguageSetup\":1,\"whatsNewVersion\":\"" + std::string(ZB_VERSION) + "\"}");
    EXPECT_FALSE(ShownAtStart()) << "the same version";
    Store("{\"language\":1,\"initialLanguageSetup\":0,\"whatsNewVersion\":\"0.0.1-old\"}");
    EXPECT_FALSE(ShownAtStart()) << "the language is being chosen: no popup over that popup";
}
