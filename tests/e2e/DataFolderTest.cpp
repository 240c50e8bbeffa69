/*
 * Runs the real game on data folders that each test prepares, and judges it by exit status,
 * printed text and the files it leaves. One-shot runs pass a whole script up front and look at the
 * result once the game has ended. Tests that must act on a live game hold a DriverSession instead,
 * whose Ask returns only after the game has answered, so what follows meets a game that is already
 * up.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DriverSession.h"
#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

using GameRun::Quote;
using GameRun::Result;
using nlohmann::json;

// The real game on a data folder of a test's making.
class DataFolder : public ::testing::Test {
protected:
    std::string Data() const { return folder / "data"; }
    // `more` goes last on the command line. The default does not read a script, so a caller with a
    // script also has to pass `--script -`.
    Result Start(const std::string& more = "--frames 3", const std::string& script = "") {
        return GameRun::Run(folder, "--headless --data-dir " + Quote(Data()) + " --resources " +
                                        Quote(ZB_RESOURCES_DIR) + " --seed 1 --system-language en " + more,
                            script);
    }
    // Directory order is unspecified and a missing folder throws, so callers check the count
    // before they take an element.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Data())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    TempFolder folder;
};

} // namespace

TEST_F(DataFolder, AnOversizedStoreIsKeptAsideAndTheGameGoesOnWithWhatItKnows) {
    std::string big = R"({"music":0,"language":2,"rated":1,)";
    // Each pass adds about 4 KB, so this takes some 780 passes. The key holds the size so far,
    // which only grows, so no key repeats.
    while (big.size() < 3 * 1024 * 1024) {
        big += "\"junk" + std::to_string(big.size()) + "\":\"" + std::string(4000, 'x') + "\",";
    }
    big += "\"last\":1}";
    folder.Write("data/prefs.json", big);

    Result r = Start("--script -", "pref music\npref language\npref rated\npref last\nquit\n");

    ASSERT_EQ(r.status, 0) << r.err;
    // The three keys ahead of the junk keep their values, while `last`, behind 3 MB of it, reads
    // as absent.
    EXPECT_EQ(r.out, "0\n2\n1\n<absent>\n");
    ASSERT_EQ(Named("prefs.json.bad-").size(), 1u);
    EXPECT_EQ(folder.Read("data/" + Named("prefs.json.bad-")[0]), big);
    json stored = json::parse(folder.Read("data/prefs.json"));
    // 20000 bytes would hold at most four of the junk entries, so the bulk cannot have been
    // carried over.
    EXPECT_LT(folder.Read("data/prefs.json").size(), 20000u);
    EXPECT_TRUE(stored.contains("progress")) << "the game saved its record into the small file";
}

TEST_F(DataFolder, OneRunningGamePerDataFolderAndTheLockGoesWithTheProcess) {
    DriverSession first(Data());
    // Waiting for the answer makes sure the first game is up before the second starts. An absent
    // `progress` would print the very line Ask takes as its end mark and come back empty, so this
    // also shows that progress is stored.
    ASSERT_FALSE(first.Ask("frames 1\npref progress").empty());
    const std::string before = folder.Read("data/prefs.json");

    Result second = Start();
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "zumbledoo: the game is already running on the data folder " + Data() + "\n");
    EXPECT_EQ(folder.Read("data/prefs.json"), before) << "the second copy wrote nothing";

    // SIGKILL leaves the process no chance to tidy up. Stop returns -1 for an end by signal and
    // waits for the process, so the next start cannot overlap it.
    ASSERT_EQ(first.Stop(SIGKILL), -1);
    Result after = Start();
    EXPECT_EQ(after.status, 0) << "a killed game leaves no lock behind: " << after.err;
}

TEST_F(DataFolder, TermAndInterruptEndAHeadlessRunCleanlyWithStatusZero) {
    for (int signal : {SIGTERM, SIGINT}) {
        for (bool playing : {true, false}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (playing ? " while frames run" : " between lines"));
            TempFolder data;
            DriverSession game(data.Path());
            ASSERT_FALSE(game.Ask("frames 1\npref progress").empty());
            // Ask would block until the long wait was over; Send returns at once, so the signal
            // can arrive while it runs.
            if (playing) {
                game.Send("wait 100000");
            }
            EXPECT_EQ(game.Stop(signal), 0);
            // The list must match exactly, so a leftover file of any other name fails the test.
            EXPECT_EQ(data.List(), (std::vector<std::string>{"cache", "prefs.json"}));
            // With exceptions off, broken JSON parses to a discarded value, which fails this check
            // instead of throwing.
            EXPECT_TRUE(json::parse(data.Read("prefs.json"), nullptr, false).is_object());
        }
    }
}

TEST_F(DataFolder, AReadOnlyDataFolderWithoutACachePlaysAndLogsTheSavesThatFail) {
    folder.Write("data/prefs.json", R"({"music":0})");
    ::chmod((Data() + "/prefs.json").c_str(), 0444);
    ::chmod(Data().c_str(), 0555);
    // Root writes into any folder: the game then runs as nobody, for whom the folder is read-only.
    std::string asReader;
    // The other user has to pass through the parent folder to reach the data, hence its wider
    // mode.
    if (::geteuid() == 0) {
        ::chmod(folder.Path().c_str(), 0755);
        asReader = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    Result r = GameRun::Run(folder,
                            "--headless --data-dir " + Quote(Data()) + " --resources " + Quote(ZB_RESOURCES_DIR) +
                                " --seed 1 --system-language en --script -",
                            "frames 3\npref music\nlog\nquit\n", asReader);
    ::chmod(Data().c_str(), 0755);

    // The mode is put back before the first assertion, because a failed ASSERT returns at once and
    // would leave the folder unwritable.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("0\n")) << r.out;
    EXPECT_NE(r.out.find("prefs: not saved"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no private cache folder"), std::string::npos) << r.out;
    EXPECT_EQ(folder.Read("data/prefs.json"), R"({"music":0})");
}

TEST_F(DataFolder, AnEmptyXdgDataHomeCountsAsUnset) {
    const std::string home = folder / "home";
    // Without `--data-dir` the game finds its folder through the environment, so HOME points into
    // the temp folder.
    Result r = GameRun::Run(folder, "--headless --resources " + Quote(ZB_RESOURCES_DIR) + " --frames 3", "",
                            "HOME=" + Quote(home) + " XDG_DATA_HOME=");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/Tamblewick/Zumbledoo/prefs.json"));
}
