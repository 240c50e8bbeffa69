#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    Result Start(const std::string& more = "--frames 3", const std::string& script = "") {
        return GameRun::Run(folder, "--headless --data-dir " + Quote(Data()) + " --resources " +
                                        Quote(ZB_RESOURCES_DIR) + " --seed 1 --system-language en " + more,
                            script);
    }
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
    while (big.size() < 3 * 1024 * 1024) {
        big += "\"junk" + std::to_string(big.size()) + "\":\"" + std::string(4000, 'x') + "\",";
    }
    big += "\"last\":1}";
    folder.Write("data/prefs.json", big);

    Result r = Start("--script -", "pref music\npref language\npref rated\npref last\nquit\n");

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0\n2\n1\n<absent>\n");
    ASSERT_EQ(Named("prefs.json.bad-").size(), 1u);
    EXPECT_EQ(folder.Read("data/" + Named("prefs.json.bad-")[0]), big);
    json stored = json::parse(folder.Read("data/prefs.json"));
    EXPECT_LT(folder.Read("data/prefs.json").size(), 20000u);
    EXPECT_TRUE(stored.contains("progress")) << "the game saved its record into the small file";
}
