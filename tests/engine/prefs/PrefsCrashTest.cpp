#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

// A large value that says which write it belongs to at both ends, so a torn or mixed value is seen.
std::string Value(int n) {
    std::string tag = std::to_string(n);
    return tag + ":" + std::string(8 * 1024, static_cast<char>('a' + n % 26)) + ":" + tag;
}

// The write number of a complete value, or -1.
int WriteNumber(const std::string& value) {
    size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0) {
        return -1;
    }
    int n = std::stoi(value.substr(0, colon));
    return value == Value(n) ? n : -1;
}

// The child: opens the store like the game does and saves new values until it is killed.
[[noreturn]] void WriteForever(const std::string& folder) {
    Prefs::Open(folder);
    int n = WriteNumber(Prefs::GetString("progress", "0:"));
    if (!Prefs::HasKey("music")) {
        Prefs::SetInt("music", 1);
    }
    for (;;) {
        Prefs::SetString("progress", Value(++n));
    }
}

} // namespace

TEST(PrefsCrash, AKilledWriterLeavesTheOldOrTheNewCompleteValue) {
    TempFolder folder;
    const std::string file = folder / "prefs.json";
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(0, 10000);

    const int kills = 300;
    int lastSeen = 0;
    int killedMidWrite = 0;  // the temporary file was there: the kill landed inside a save
    int valid = 0;
    for (int k = 0; k < kills; ++k) {
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteForever(folder.Path());
        }
        if (k == 0) {
            // However slow the machine, let the first writer finish one save, so there is an old value to keep.
            for (int tries = 0; tries < 100000 && folder.Read("prefs.json").find("progress") == std::string::npos;
                 ++tries) {
                usleep(100);
            }
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const std::string& name : folder.List()) {
            killedMidWrite += name.starts_with("prefs.json.tmp-") ? 1 : 0;
        }
        if (!std::filesystem::exists(file)) {
            ASSERT_EQ(lastSeen, 0) << "the file disappeared after kill " << k;
            ++valid;
            continue;
        }
        std::string text = folder.Read("prefs.json");
        auto stored = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "kill " << k << " left a torn file of " << text.size() << " bytes";
        if (!stored.contains("progress")) {
            ASSERT_EQ(lastSeen, 0);
            ++valid;
            continue;
        }
        int n = WriteNumber(stored["progress"].get<std::string>());
        ASSERT_GE(n, lastSeen) << "kill " << k << ": the value is not a complete one, or went back";
        ASSERT_EQ(stored["music"], 1) << "a key that was not being written survives";
        lastSeen = n;
        ++valid;
    }
    for (auto& name : folder.List()) {
        EXPECT_FALSE(name.starts_with("prefs.json.bad-")) << "no writer ever met an unreadable file";
    }
    std::printf("prefs crash test: %d kills, %d left a valid file, %d landed inside a save, %d saves completed\n",
                kills, valid, killedMidWrite, lastSeen);
    EXPECT_EQ(valid, kills);
    EXPECT_GT(lastSeen, 0) << "the writer never finished a single save";
}
