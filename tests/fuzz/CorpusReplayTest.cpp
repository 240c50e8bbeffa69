// Every committed input of the fuzzers' corpus, replayed through the same checks without libFuzzer: the
// examples the fuzzers start from and every fault they ever found stay tested in the normal build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StoreChecks.h"

namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::string& name) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(std::string(ZB_FUZZ_CORPUS) + "/" + name)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(FuzzCorpus, EveryStoredProgressTextLoadsInOrderOrIsKeptAside) {
    StoreChecks checks;
    std::vector<std::filesystem::path> files = CorpusFiles("progress");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        EXPECT_EQ(checks.Progress(Contents(file)), "") << file.filename();
    }
}

TEST(FuzzCorpus, EveryPrefsFileOpensTheStoreAndABadOneIsKeptAside) {
    StoreChecks checks;
    std::vector<std::filesystem::path> files = CorpusFiles("prefs");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        EXPECT_EQ(checks.PrefsFile(Contents(file)), "") << file.filename();
    }
}
