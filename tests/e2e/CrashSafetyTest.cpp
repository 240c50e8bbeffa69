// The game killed at random moments while it plays, again and again: after every kill the next start must
// find a store it can read, a progress record in order, and no deck below the level it last saved.
//
// ZB_CRASH_KILLS (default 100) sets how many kills in all, ZB_CRASH_WORKERS (default: up to 8) how many games
// are killed side by side, each in a data folder of its own; tools/verify/crash.sh N runs a long series.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

using Levels = std::map<int, int>;

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own help tells whether the child bot is built in.
bool GameHasBot() {
    TempFolder folder;
    std::string command = std::string("'") + ZB_GAME_BINARY + "' --help > '" + (folder / "help.txt") + "' 2>&1";
    return std::system(command.c_str()) == 0 && ReadFile(folder / "help.txt").find("--autoplay") != std::string::npos;
}

// Starts the game with its output in files of `folder`; returns the process id.
pid_t Start(const std::vector<std::string>& arguments, const std::string& outFile, const std::string& errFile,
            const std::string& inFile) {
    // Everything the child needs is made before the fork: other threads of the test run meanwhile, so the
    // child may not allocate.
    std::vector<std::string> all = {ZB_GAME_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const char* input = inFile.empty() ? "/dev/null" : inFile.c_str();
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input, O_RDONLY);
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

bool SanitizerReport(const std::string& errors) {
    return errors.find("ERROR: AddressSanitizer") != std::string::npos ||
           errors.find("ERROR: LeakSanitizer") != std::string::npos ||
           errors.find("runtime error:") != std::string::npos;
}

// One game killed over and over in its own data folder.
class KillLoop {
public:
    KillLoop(int worker, bool bot) : bot(bot), random(static_cast<unsigned>(1000 + worker)) {
        data = folder / "data";
        if (!bot) {
            WriteTapScript();
        }
        if (worker > 0) {
            WritePlayedStore(worker);
        }
    }

    // A save has its temporary file beside the store ("prefs.json.tmp-XXXXXX") only while it is being written.
    bool SaveUnderWay() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(data, ignored)) {
            if (entry.path().filename().string().starts_with("prefs.json.tmp-")) {
                return true;
            }
        }
        return false;
    }

    // Plays, kills, starts again and checks the store; "" or what went wrong.
    std::string Cycle(int n) {
        std::vector<std::string> play = {"--headless", "--data-dir", data, "--resources", ZB_RESOURCES_DIR,
                                         "--seed", std::to_string(n + 1), "--system-language", "en"};
        if (bot) {
            // Mostly the perfect child, so levels are won and saved; now and then one tapping everywhere.
            const char* mode = n % 4 == 3 ? "random" : "perfect";
            play.insert(play.end(), {"--autoplay", mode, "--autoplay-minutes", "600"});
        } else {
            play.insert(play.end(), {"--script", "-"});
        }
        pid_t pid = Start(play, folder / "play.out", folder / "play.err", bot ? "" : folder / "taps.txt");
        // Any moment from the first instruction to well into play; one kill in three during start-up, which
        // writes the store back at once, and one in three the moment a save is seen under way.
        int latest = n % 3 == 0 ? 900 : 2500;
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(std::uniform_int_distribution<int>(5, latest)(random));
        if (n % 3 == 1) {
            while (std::chrono::steady_clock::now() < deadline && !SaveUnderWay()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        } else {
            std::this_thread::sleep_until(deadline);
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
            // A save cut short leaves its temporary file: the kill fell inside a write.
            killsInsideASave += SaveUnderWay() ? 1 : 0;
        } else if (SanitizerReport(ReadFile(folder / "play.err")) || WIFSIGNALED(status)) {
            return "the game failed by itself before the kill:\n" + ReadFile(folder / "play.err");
        }

        std::string fault = CheckStore("after the kill");
        if (!fault.empty()) {
            return fault;
        }
        pid = Start({"--headless", "--data-dir", data, "--resources", ZB_RESOURCES_DIR, "--frames", "3"},
                    folder / "check.out", folder / "check.err", "");
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return "the start after the kill failed:\n" + ReadFile(folder / "check.err");
        }
        return CheckStore("after the next start");
    }

    int kills = 0;
    int killsInsideASave = 0;
    Levels highest;  // the levels of the last record found on disk

private:
    std::string CheckStore(const std::string& when) {
        if (!std::filesystem::is_directory(data)) {
            // Killed before the game made its data folder: nothing was saved yet.
            return highest.empty() ? "" : when + ": the data folder is gone";
        }
        for (auto& entry : std::filesystem::directory_iterator(data)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.json.bad-") || name.starts_with("progress-unreadable-")) {
                return when + ": the store was found unreadable (" + name + "):\n" + ReadFile(entry.path());
            }
        }
        std::string path = data + "/prefs.json";
        if (!std::filesystem::exists(path)) {
            return highest.empty() ? "" : when + ": prefs.json is gone";
        }
        nlohmann::json prefs = nlohmann::json::parse(ReadFile(path), nullptr, false);
        if (prefs.is_discarded() || !prefs.is_object()) {
            return when + ": prefs.json does not parse:\n" + ReadFile(path);
        }
        if (!prefs.contains("progress")) {
            return highest.empty() ? "" : when + ": the progress record is gone";
        }
        if (!prefs["progress"].is_string()) {
            return when + ": the progress record is not a text";
        }
        nlohmann::json record = nlohmann::json::parse(prefs["progress"].get<std::string>(), nullptr, false);
        if (record.is_discarded() || !record.is_object() || !record.contains("decks") || !record["decks"].is_array() ||
            record["decks"].size() != 13) {
            return when + ": the progress record is not in order: " + prefs["progress"].get<std::string>();
        }
        Levels levels;
        for (size_t i = 0; i < 13; ++i) {
            const nlohmann::json& deck = record["decks"][i];
            if (!deck.is_object() || deck.value("type", -1) != static_cast<int>(i)) {
                return when + ": deck " + std::to_string(i) + " out of place";
            }
            int level = deck.value("level", 0);
            if (level < 1 || level > 13) {
                return when + ": deck " + std::to_string(i) + " at level " + std::to_string(level);
            }
            if (level < highest[static_cast<int>(i)]) {
                return when + ": deck " + std::to_string(i) + " fell from level " +
                       std::to_string(highest[static_cast<int>(i)]) + " to " + std::to_string(level);
            }
            levels[static_cast<int>(i)] = level;
        }
        highest = levels;
        return "";
    }

    // A child who has played before: the current deck somewhere along its path, another deck further on, so
    // kills fall on saves of every deck and a record lost to a fresh start shows as a fall.
    void WritePlayedStore(int worker) {
        const int startLevels[] = {2, 3, 5, 6, 7, 9, 10, 11};
        const int active = worker % 13, other = (worker + 5) % 13;
        nlohmann::ordered_json decks = nlohmann::ordered_json::array();
        for (int type = 0; type < 13; ++type) {
            nlohmann::ordered_json records = nlohmann::ordered_json::array();
            for (int i = 0; i < 13; ++i) {
                records.push_back({{"level", std::max(i, 1)}, {"score", 0}});
            }
            int level = type == active ? startLevels[worker % 8] : type == other ? 13 : 1;
            decks.push_back({{"type", type}, {"level", level}, {"isCompleted", level == 13},
                             {"completedAt", level == 13 ? 1064000000 : 0}, {"difficultyRecords", records}});
        }
        nlohmann::ordered_json record = {{"decks", decks}, {"activeDeckId", active}};
        nlohmann::ordered_json prefs = {{"initialLanguageSetup", 1}, {"language", 1}, {"progress", record.dump()}};
        folder.Write("data/prefs.json", prefs.dump());
    }

    // Without the bot: a child tapping at random over the whole screen.
    void WriteTapScript() {
        std::ostringstream script;
        std::uniform_int_distribution<int> x(0, 1919), y(0, 1079), pause(1, 40);
        for (int i = 0; i < 4000; ++i) {
            script << "tapxy " << x(random) << ' ' << y(random) << "\nframes " << pause(random) << '\n';
        }
        folder.Write("taps.txt", script.str());
    }

    TempFolder folder;
    std::string data;
    bool bot;
    std::mt19937 random;
};

} // namespace

TEST(CrashSafety, KilledAtRandomMomentsTheGameAlwaysFindsItsStoreInOrder) {
    if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
        GTEST_SKIP() << "no built content";
    }
    const int totalKills = EnvNumber("ZB_CRASH_KILLS", 100);
    const int workers = std::min(EnvNumber("ZB_CRASH_WORKERS", static_cast<int>(std::thread::hardware_concurrency())), 8);
    const bool bot = GameHasBot();

    std::atomic<int> insideASave = 0;
    std::vector<std::future<std::pair<int, std::string>>> results;
    for (int w = 0; w < workers; ++w) {
        int share = totalKills / workers + (w < totalKills % workers ? 1 : 0);
        results.push_back(std::async(std::launch::async, [w, share, bot, &insideASave] {
            KillLoop loop(w, bot);
            // A kill can miss when the game ends first; keep going until the share of kills is done.
            for (int n = 0; loop.kills < share && n < share * 3; ++n) {
                std::string fault = loop.Cycle(w * 10000 + n);
                if (!fault.empty()) {
                    return std::make_pair(loop.kills, "worker " + std::to_string(w) + ", cycle " + std::to_string(n) +
                                                          ": " + fault);
                }
            }
            std::string levels;
            for (auto [type, level] : loop.highest) {
                levels += " " + std::to_string(level);
            }
            std::printf("crash safety: worker %d, %d kills (%d inside a save), levels at the end:%s\n", w, loop.kills,
                        loop.killsInsideASave, levels.c_str());
            insideASave += loop.killsInsideASave;
            return std::make_pair(loop.kills, std::string());
        }));
    }
    int kills = 0;
    for (auto& result : results) {
        auto [count, fault] = result.get();
        kills += count;
        EXPECT_EQ(fault, "");
    }
    std::printf("crash safety: %d kills in all, %d inside a save (%s)\n", kills, insideASave.load(),
                bot ? "the child bot playing" : "random taps");
    EXPECT_GE(kills, totalKills);
}
