// The game killed at random moments while it plays, again and again: after every kill the next start must
// find a store it can read, a progress record in order, no deck below the level it last saved, and every
// other key still there with a value of its kind (and, after the perfect child's runs, the value it had).
// A third of the kills fall at any moment (half of those during start-up), a third while a save is under
// way, and a third right after a won level has been saved.
//
// ZB_CRASH_KILLS (default 100) sets how many kills in all, ZB_CRASH_WORKERS (default: up to 8) how many games
// are killed side by side, each in a data folder of its own; tools/verify/crash.sh N runs a long series.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

// Where each child of the device keeps its record: child 1 under "progress", the others under "child2.progress"...
const char* const kRecordKeys[] = {"progress", "child2.progress", "child3.progress", "child4.progress"};

// The levels of a child's record in a store file; empty when it has none in order.
Levels LevelsIn(const std::string& prefsText, const std::string& key = "progress") {
    Levels levels;
    nlohmann::json prefs = nlohmann::json::parse(prefsText, nullptr, false);
    if (!prefs.is_object() || !prefs.contains(key) || !prefs[key].is_string()) {
        return levels;
    }
    nlohmann::json record = nlohmann::json::parse(prefs[key].get<std::string>(), nullptr, false);
    if (!record.is_object() || !record.contains("decks") || !record["decks"].is_array()) {
        return levels;
    }
    for (const nlohmann::json& deck : record["decks"]) {
        if (deck.is_object() && deck.value("type", -1) >= 0) {
            levels[deck.value("type", -1)] = deck.value("level", 0);
        }
    }
    return levels;
}

bool AnyAbove(const Levels& now, const Levels& before) {
    for (auto [type, level] : now) {
        auto it = before.find(type);
        if (level > (it == before.end() ? 1 : it->second)) {
            return true;
        }
    }
    return false;
}

// The store's keys besides the progress record, and what each may hold.
struct KeyRule {
    const char* key;
    int lowest;
    int highest;
    bool settled;  // the perfect child never changes it
    bool once;     // a one-time flag: once 1, always 1
};
const KeyRule kKeyRules[] = {
    {"language", 0, 2, true, false},
    {"initialLanguageSetup", 0, 1, true, true},
    {"music", 0, 1, true, false},
    {"notification", 0, 1, true, false},
    {"notificationTime", 0, 47, true, false},
    {"rated", 0, 1, true, true},
    {"pairExplanation", 0, 1, false, true},
    {"competitionExplanation", 0, 1, false, true},
    {"whatsNew", 0, 1, true, true},
    {"child", 1, 4, false, false},
};
// Each child's own keys beside its record (child 1's are the plain ones above).
const KeyRule kChildKeyRules[] = {
    {"language", 0, 2, true, false},
    {"pairExplanation", 0, 1, false, true},
    {"competitionExplanation", 0, 1, false, true},
    {"picture", 0, 3, true, false},
};

bool SanitizerReport(const std::string& errors) {
    return errors.find("ERROR: AddressSanitizer") != std::string::npos ||
           errors.find("ERROR: LeakSanitizer") != std::string::npos ||
           errors.find("runtime error:") != std::string::npos;
}

// One game killed over and over in its own data folder.
class KillLoop {
public:
    // Every other worker's device has three children, and the bot plays as the second.
    KillLoop(int worker, bool bot) : bot(bot), children(worker % 2 == 1), random(static_cast<unsigned>(1000 + worker)) {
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

    // Waits until the store on disk holds a deck above the level it had when the game started (a won level
    // has just been saved), or the deadline; true when it saw one.
    bool AwaitALevelSaved(std::chrono::steady_clock::time_point deadline) const {
        const std::string path = data + "/prefs.json";
        ino_t seen = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            struct stat info {};
            // Each save renames a new file into place: a new inode is a new store to read.
            if (::stat(path.c_str(), &info) == 0 && info.st_ino != seen) {
                seen = info.st_ino;
                const std::string text = ReadFile(path);
                for (const char* key : kRecordKeys) {
                    if (AnyAbove(LevelsIn(text, key), HighestOf(key))) {
                        return true;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // Plays, kills, starts again and checks the store; "" or what went wrong.
    std::string Cycle(int n) {
        std::vector<std::string> play = {"--headless", "--data-dir", data, "--resources", ZB_RESOURCES_DIR,
                                         "--seed", std::to_string(n + 1), "--system-language", "en"};
        const int aim = n % 3;  // 0: any moment, 1: while a save is under way, 2: right after a won level is saved
        // Mostly the perfect child, so levels are won and saved; now and then one tapping everywhere.
        const bool perfect = bot && (aim == 2 || n % 4 != 3);
        if (bot) {
            play.insert(play.end(), {"--autoplay", perfect ? "perfect" : "random", "--autoplay-minutes", "600"});
            if (children) {
                play.insert(play.end(), {"--autoplay-child", "2"});
            }
        } else {
            play.insert(play.end(), {"--script", "-"});
        }
        pid_t pid = Start(play, folder / "play.out", folder / "play.err", bot ? "" : folder / "taps.txt");
        // Any moment from the first instruction to well into play, every other one during start-up (which
        // writes the store back at once); the moment a save is seen under way; the moment a won level is seen
        // saved (a level takes a second or two: the deadline only bounds a game that wins none).
        auto now = std::chrono::steady_clock::now();
        bool afterAGain = false;
        if (aim == 0) {
            int latest = n % 2 == 0 ? 900 : 2500;
            std::this_thread::sleep_until(now + std::chrono::milliseconds(std::uniform_int_distribution<int>(5, latest)(random)));
        } else if (aim == 1) {
            auto deadline = now + std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 2500)(random));
            while (std::chrono::steady_clock::now() < deadline && !SaveUnderWay()) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        } else {
            afterAGain = AwaitALevelSaved(now + std::chrono::seconds(20));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
            killsAfterAGain += afterAGain ? 1 : 0;
            // A save cut short leaves its temporary file: the kill fell inside a write.
            killsInsideASave += SaveUnderWay() ? 1 : 0;
        } else if (SanitizerReport(ReadFile(folder / "play.err")) || WIFSIGNALED(status)) {
            return "the game failed by itself before the kill:\n" + ReadFile(folder / "play.err");
        }

        std::string fault = CheckStore("after the kill", perfect);
        if (!fault.empty()) {
            return fault;
        }
        pid = Start({"--headless", "--data-dir", data, "--resources", ZB_RESOURCES_DIR, "--frames", "3"},
                    folder / "check.out", folder / "check.err", "");
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return "the start after the kill failed:\n" + ReadFile(folder / "check.err");
        }
        return CheckStore("after the next start", true);
    }

    int kills = 0;
    int killsInsideASave = 0;
    int killsAfterAGain = 0;
    std::map<std::string, Levels> highest;  // by record key: the levels of the last record found on disk

    const Levels& HighestOf(const std::string& key) const {
        static const Levels none;
        auto found = highest.find(key);
        return found == highest.end() ? none : found->second;
    }
    // Whether a record was found on disk before.
    bool SavedBefore() const {
        return std::any_of(highest.begin(), highest.end(), [](const auto& entry) { return !entry.second.empty(); });
    }

private:
    // Every key found before is still there with a value of its kind; a one-time flag once set stays set;
    // when only the perfect child played (`settled`), the settings hold what they held before. The
    // language choice of a first start is the one change the perfect child makes.
    std::string CheckKeys(const std::string& when, const nlohmann::json& prefs, bool settled) {
        const bool chosen = lastPrefs.value("initialLanguageSetup", 0) == 1;
        for (const auto& [key, before] : lastPrefs.items()) {
            if (!prefs.contains(key)) {
                // The child chosen goes without its key when it is the first (a child tapping the first picture).
                if (key == "child") {
                    continue;
                }
                return when + ": the key '" + key + "' is gone (it held " + before.dump() + ")";
            }
            if (prefs[key].type() != before.type()) {
                return when + ": the key '" + key + "' changed its kind: " + before.dump() + " -> " + prefs[key].dump();
            }
        }
        std::vector<std::pair<std::string, KeyRule>> rules;
        for (const KeyRule& rule : kKeyRules) {
            rules.emplace_back(rule.key, rule);
        }
        for (int child = 2; child <= 4; ++child) {
            for (const KeyRule& rule : kChildKeyRules) {
                rules.emplace_back("child" + std::to_string(child) + "." + rule.key, rule);
            }
        }
        for (const auto& [key, rule] : rules) {
            if (!prefs.contains(key)) {
                continue;
            }
            const nlohmann::json& value = prefs[key];
            if (!value.is_number_integer() || value.get<int>() < rule.lowest || value.get<int>() > rule.highest) {
                return when + ": '" + key + "' holds " + value.dump();
            }
            if (!lastPrefs.contains(key)) {
                continue;
            }
            const nlohmann::json& before = lastPrefs[key];
            if (rule.once && before == 1 && value != 1) {
                return when + ": the one-time flag '" + key + "' was cleared";
            }
            if (settled && chosen && rule.settled && value != before) {
                return when + ": '" + key + "' went from " + before.dump() + " to " + value.dump();
            }
        }
        if (prefs.contains("whatsNewVersion") && !prefs["whatsNewVersion"].is_string()) {
            return when + ": 'whatsNewVersion' holds " + prefs["whatsNewVersion"].dump();
        }
        lastPrefs = prefs;
        return "";
    }

    std::string CheckStore(const std::string& when, bool settled) {
        if (!std::filesystem::is_directory(data)) {
            // Killed before the game made its data folder: nothing was saved yet.
            return !SavedBefore() ? "" : when + ": the data folder is gone";
        }
        for (auto& entry : std::filesystem::directory_iterator(data)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.json.bad-") || name.starts_with("progress-unreadable-")) {
                return when + ": the store was found unreadable (" + name + "):\n" + ReadFile(entry.path());
            }
        }
        std::string path = data + "/prefs.json";
        if (!std::filesystem::exists(path)) {
            return !SavedBefore() ? "" : when + ": prefs.json is gone";
        }
        nlohmann::json prefs = nlohmann::json::parse(ReadFile(path), nullptr, false);
        if (prefs.is_discarded() || !prefs.is_object()) {
            return when + ": prefs.json does not parse:\n" + ReadFile(path);
        }
        if (!prefs.contains("progress")) {
            return !SavedBefore() ? "" : when + ": the progress record is gone";
        }
        for (const char* key : kRecordKeys) {
            if (!prefs.contains(key)) {
                if (!HighestOf(key).empty()) {
                    return when + ": the record '" + std::string(key) + "' is gone";
                }
                continue;
            }
            std::string fault = CheckRecord(when, prefs, key);
            if (!fault.empty()) {
                return fault;
            }
        }
        return CheckKeys(when, prefs, settled);
    }

    // One child's record in the store: in order, every deck in its place, none below the level it had.
    std::string CheckRecord(const std::string& when, const nlohmann::json& prefs, const std::string& key) {
        if (!prefs[key].is_string()) {
            return when + ": the record '" + key + "' is not a text";
        }
        nlohmann::json record = nlohmann::json::parse(prefs[key].get<std::string>(), nullptr, false);
        if (record.is_discarded() || !record.is_object() || !record.contains("decks") || !record["decks"].is_array() ||
            record["decks"].size() != 13) {
            return when + ": the record '" + key + "' is not in order: " + prefs[key].get<std::string>();
        }
        Levels levels;
        Levels& before = highest[key];
        for (size_t i = 0; i < 13; ++i) {
            const nlohmann::json& deck = record["decks"][i];
            if (!deck.is_object() || deck.value("type", -1) != static_cast<int>(i)) {
                return when + ": " + key + ": deck " + std::to_string(i) + " out of place";
            }
            int level = deck.value("level", 0);
            if (level < 1 || level > 13) {
                return when + ": " + key + ": deck " + std::to_string(i) + " at level " + std::to_string(level);
            }
            if (level < before[static_cast<int>(i)]) {
                return when + ": " + key + ": deck " + std::to_string(i) + " fell from level " +
                       std::to_string(before[static_cast<int>(i)]) + " to " + std::to_string(level);
            }
            levels[static_cast<int>(i)] = level;
        }
        before = levels;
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
        nlohmann::ordered_json others = nlohmann::ordered_json::object();
        if (children) {
            // The second child well along another deck, the third at the start of all; the bot plays the second.
            for (int child : {2, 3}) {
                nlohmann::ordered_json theirs = record;
                for (auto& deck : theirs["decks"]) {
                    const int type = deck["type"].get<int>();
                    deck["level"] = child == 2 && type == (active + 1) % 13 ? startLevels[(worker + 3) % 8] : 1;
                    deck["isCompleted"] = false;
                    deck["completedAt"] = 0;
                }
                theirs["activeDeckId"] = child == 2 ? (active + 1) % 13 : 0;
                const std::string prefix = "child" + std::to_string(child) + ".";
                others[prefix + "progress"] = theirs.dump();
                others[prefix + "picture"] = child;
                others[prefix + "language"] = 1;
                others[prefix + "pairExplanation"] = 1;
            }
        }
        // Every setting away from its default, so a key lost to a reset shows as a changed value.
        nlohmann::ordered_json prefs = {{"initialLanguageSetup", 1}, {"language", 1},  {"music", 0},
                                        {"notification", 1},         {"notificationTime", 13},
                                        {"rated", 1},                {"pairExplanation", 1},
                                        {"competitionExplanation", 0}, {"whatsNew", 1},
                                        {"whatsNewVersion", ZB_VERSION}, {"progress", record.dump()}};
        prefs.update(others);
        folder.Write("data/prefs.json", prefs.dump());
        // The first kill is judged against the store as written.
        lastPrefs = nlohmann::json::parse(prefs.dump());
        for (const char* key : kRecordKeys) {
            highest[key] = LevelsIn(prefs.dump(), key);
        }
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
    nlohmann::json lastPrefs = nlohmann::json::object();  // the store as last found on disk
    bool bot;
    bool children;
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
    std::atomic<int> afterAGain = 0;
    std::vector<std::future<std::pair<int, std::string>>> results;
    for (int w = 0; w < workers; ++w) {
        int share = totalKills / workers + (w < totalKills % workers ? 1 : 0);
        results.push_back(std::async(std::launch::async, [w, share, bot, &insideASave, &afterAGain] {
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
            for (auto& [key, record] : loop.highest) {
                if (record.empty()) {
                    continue;
                }
                levels += " " + key + ":";
                for (auto [type, level] : record) {
                    levels += " " + std::to_string(level);
                }
            }
            std::printf("crash safety: worker %d, %d kills (%d inside a save, %d right after a won level was saved), "
                        "levels at the end:%s\n",
                        w, loop.kills, loop.killsInsideASave, loop.killsAfterAGain, levels.c_str());
            insideASave += loop.killsInsideASave;
            afterAGain += loop.killsAfterAGain;
            return std::make_pair(loop.kills, std::string());
        }));
    }
    int kills = 0;
    for (auto& result : results) {
        auto [count, fault] = result.get();
        kills += count;
        EXPECT_EQ(fault, "");
    }
    std::printf("crash safety: %d kills in all, %d inside a save, %d right after a won level was saved (%s)\n", kills,
                insideASave.load(), afterAGain.load(), bot ? "the child bot playing" : "random taps");
    EXPECT_GE(kills, totalKills);
    if (bot) {
        EXPECT_GT(afterAGain.load(), 0) << "no kill fell right after a won level was saved";
    }
}
