// The windowed game (SDL's dummy video and sound drivers, so no display is needed) ended by SIGTERM, as a
// session's logout or a closed window ends it: status 0, its messages flushed, the store whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "support/TempFolder.h"

namespace {

TEST(WindowQuit, SigtermEndsTheWindowedGameAtOnceWithStatusZeroAndTheStoreWhole) {
    if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
        GTEST_SKIP() << "no built content";
    }
    TempFolder folder;
    const std::string data = folder / "data", err = folder / "game-err.txt";
    // Waits for the first frame's store and the renderer's log line, lets the title run a second, then ends it.
    const std::string script =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + GameRun::Quote(ZB_GAME_BINARY) + " --data-dir " +
        GameRun::Quote(data) + " --resources " + GameRun::Quote(ZB_RESOURCES_DIR) + " --system-language en >" +
        GameRun::Quote(folder / "game-out.txt") + " 2>" + GameRun::Quote(err) + " & pid=$!\n"
        "for i in $(seq 600); do grep -q 'renderer:' " + GameRun::Quote(err) + " && [ -f " +
        GameRun::Quote(data + "/prefs.json") + " ] && break; sleep 0.1; done\n"
        "sleep 1\nkill -TERM $pid\nwait $pid\necho \"status $?\" >" + GameRun::Quote(folder / "status.txt") + "\n";
    folder.Write("quit.sh", script);
    ASSERT_EQ(std::system(("sh " + GameRun::Quote(folder / "quit.sh")).c_str()), 0);
    EXPECT_EQ(folder.Read("status.txt"), "status 0\n") << folder.Read("game-err.txt");
    EXPECT_NE(folder.Read("game-err.txt").find("renderer:"), std::string::npos) << folder.Read("game-err.txt");
    nlohmann::json store = nlohmann::json::parse(folder.Read("data/prefs.json"), nullptr, false);
    ASSERT_TRUE(store.is_object()) << folder.Read("data/prefs.json");
    EXPECT_TRUE(store.contains("progress"));
}

} // namespace
