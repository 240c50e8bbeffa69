#pragma once
// A game under the driver as a child meets it on a later start: the language chosen, the first deck at
// level 2 (its first level played, so the path has its buttons and the game screen its way back).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DriverSession.h"
#include "support/TempFolder.h"

class LevelTwoChild : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZB_RESOURCES_DIR) + "/Audio/Hello.ogg")) {
            GTEST_SKIP() << "no built content";
        }
        folder.Write("data/prefs.json",
                     R"({"initialLanguageSetup":1,"language":1,"progress":"{\"decks\":[{\"type\":0,\"level\":2}]}"})");
        game = std::make_unique<DriverSession>(folder / "data");
    }

    std::vector<std::string> Ask(const std::string& commands) { return game->Ask(commands); }

    TempFolder folder;
    std::unique_ptr<DriverSession> game;
};
