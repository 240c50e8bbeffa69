#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

struct BotRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The game binary with the child bot on a fresh data folder; a script after the bot reads the record.
class Bot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
            GTEST_SKIP() << "no built content";
        }
    }
    BotRun Play(const std::string& arguments, const std::string& script = "pref progress\n") {
        folder.Write("script.txt", script);
        std::string command = std::string("'") + ZB_GAME_BINARY + "' --data-dir '" + (folder / "data") +
                              "' --resources '" + ZB_RESOURCES_DIR + "' --system-language en " + arguments +
                              " --script '" + (folder / "script.txt") + "' > '" + (folder / "out.txt") + "' 2> '" +
                              (folder / "err.txt") + "'";
        int raw = std::system(command.c_str());
        BotRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = folder.Read("out.txt");
        run.err = folder.Read("err.txt");
        return run;
    }
    // The levels of the saved record by deck type, from the line the script printed.
    static std::map<int, int> Levels(const std::string& out) {
        std::map<int, int> levels;
        size_t start = out.find("{\"decks\"");
        if (start == std::string::npos) {
            return levels;
        }
        auto json = nlohmann::json::parse(out.substr(start, out.find('\n', start) - start), nullptr, false);
        if (json.is_discarded()) {
            return levels;
        }
        for (const auto& deck : json["decks"]) {
            levels[deck.value("type", -1)] = deck.value("level", 0);
        }
        return levels;
    }

    // A saved record with the decks' levels in type order (13: completed; decks not given are at level 1),
    // ForestAnimals current, the explanations and the language question already behind.
    void WriteRecord(const std::vector<int>& levels, const nlohmann::json& more = nlohmann::json::object()) {
        nlohmann::json progress;
        progress["activeDeckId"] = 0;
        for (int type = 0; type < 13; ++type) {
            const int level = type < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(type)] : 1;
            nlohmann::json records = nlohmann::json::array();
            for (int i = 0; i < 10; ++i) {
                records.push_back({{"level", std::max(1, i)}, {"score", 0}});
            }
            progress["decks"].push_back({{"type", type}, {"level", level}, {"isCompleted", level >= 13},
                                         {"completedAt", level >= 13 ? type : 0}, {"difficultyRecords", records}});
        }
        nlohmann::json prefs = {{"initialLanguageSetup", 1}, {"language", 1}, {"pairExplanation", 1},
                                {"competitionExplanation", 1}, {"progress", progress.dump()}};
        prefs.update(more);
        folder.Write("data/prefs.json", prefs.dump());
    }

    TempFolder folder;
};

} // namespace

TEST_F(Bot, APerfectChildWinsTheFirstLevelsOfTheFirstDeckByTouchAlone) {
    BotRun run = Play("--seed 3 --autoplay perfect --autoplay-until levels=3 --autoplay-minutes 30");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("autoplay perfect: 0 decks, 3 levels", 0), 0u) << run.out;
    std::map<int, int> levels = Levels(run.out);
    ASSERT_EQ(levels.size(), 13u) << run.out;
    EXPECT_EQ(levels[0], 4);  // ForestAnimals: three levels won, the competition next
    for (int type = 1; type < 13; ++type) {
        EXPECT_EQ(levels[type], 1) << "deck " << type;
    }
}

// From the last competition of the first deck: its own board, the cup, the chooser's carousel, the progress
// screen after the chooser, and a new deck dealt on the same places as the last one.
TEST_F(Bot, APerfectChildFinishesADeckChoosesTheNextAndPlaysOn) {
    WriteRecord({12});
    BotRun run = Play("--seed 3 --autoplay perfect --autoplay-until levels=13 --autoplay-minutes 30");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("autoplay perfect: 1 decks, 13 levels", 0), 0u) << run.out;
    std::map<int, int> levels = Levels(run.out);
    EXPECT_EQ(levels[0], 13);
    EXPECT_EQ(levels[3], 2);  // DomesticAnimals, the next in the chooser, its first level won
    EXPECT_NE(run.out.find("\"activeDeckId\":3"), std::string::npos) << run.out;
}

// The last level of the last deck: the ending on the game screen, the way back, then every minigame.
TEST_F(Bot, AfterTheLastDeckTheChildSeesTheEndingAndPlaysEveryMinigame) {
    WriteRecord({12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13});
    BotRun run = Play("--seed 3 --autoplay perfect --autoplay-until end");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("autoplay perfect: 13 decks, 156 levels, end of game, 4 minigames", 0), 0u) << run.out;
}

TEST_F(Bot, ARandomChildTappingEverywhereBreaksNothing) {
    for (const char* seed : {"1", "2"}) {
        BotRun run = Play(std::string("--seed ") + seed + " --autoplay random --autoplay-minutes 1.5");
        ASSERT_EQ(run.status, 0) << "seed " << seed << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find("autoplay random: "), std::string::npos) << run.out;
        std::map<int, int> levels = Levels(run.out);
        ASSERT_EQ(levels.size(), 13u) << "the record is unreadable after seed " << seed << "\n" << run.out;
        for (auto [type, level] : levels) {
            EXPECT_GE(level, 1);
            EXPECT_LE(level, 13);
        }
    }
}

TEST_F(Bot, AToddlerPlaysSlowlyWithoutLosingAnything) {
    BotRun run = Play("--seed 5 --autoplay toddler --autoplay-minutes 4");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::map<int, int> levels = Levels(run.out);
    ASSERT_EQ(levels.size(), 13u) << run.out;
    EXPECT_GE(levels[0], 1);
}

TEST_F(Bot, AutoplayOptionsAreChecked) {
    for (const char* arguments : {"--autoplay clever", "--autoplay perfect --autoplay-until decks=14",
                                  "--autoplay perfect --autoplay-minutes 0", "--autoplay-minutes 5",
                                  "--autoplay perfect --autoplay-until sometime", "--autoplay perfect --autoplay-child 5",
                                  "--autoplay-child 2"}) {
        BotRun run = Play(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("autoplay"), std::string::npos) << arguments << ": " << run.err;
    }
}

// Two children on the device: the bot taps the second one's picture on the title and plays that child's own
// record; the first child's stays as it was. A child the title does not show is said so, and nothing is played.
TEST_F(Bot, ThePerfectChildPlaysAsTheChildItIsToldToBe) {
    WriteRecord({5}, {{"child2.picture", 3}, {"child2.language", 1}});
    BotRun run = Play("--seed 3 --autoplay perfect --autoplay-child 2 --autoplay-until levels=2 --autoplay-minutes 30",
                      "pref child\npref child2.progress\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("autoplay perfect: 0 decks, 2 levels", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n2\n"), std::string::npos) << run.out;
    std::map<int, int> levels = Levels(run.out);
    ASSERT_EQ(levels.size(), 13u) << run.out;
    EXPECT_EQ(levels[0], 3) << "the chick's child's first deck, from its start";
    nlohmann::json stored = nlohmann::json::parse(folder.Read("data/prefs.json"));
    EXPECT_EQ(Levels(stored["progress"].get<std::string>() + "\n")[0], 5) << "the bee's child is untouched";

    run = Play("--seed 3 --autoplay perfect --autoplay-child 3 --autoplay-minutes 5");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("no child 3"), std::string::npos) << run.out << run.err;
}
