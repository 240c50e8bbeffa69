#pragma once
// A fake device with an empty preferences store on disk, a fixed wall clock and built-in link settings: the
// state of a freshly installed game, for the data-layer tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/AppLanguageType.h"
#include "game/GameManager.h"
#include "game/LinkSettings.h"
#include "game/LocalClock.h"
#include "support/FakePlatform.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        if (!storeOnDisk) {
            zb::Prefs::OpenInMemory();  // fast; the start-up tests keep the store's file
        }
        zb::Log::TakeLines();
        LocalClock::SetClock([this] { return now; });
        LinkSettings::Set(LinkSettings::Values{});
        GameManager::SetProgress(Progress());
    }
    void TearDown() override {
        LocalClock::SetClock({});
        LinkSettings::Set(LinkSettings::Values{});
        GameManager::SetProgress(Progress());
    }

    void SetLanguage(AppLanguageType language) { zb::Prefs::SetInt("language", static_cast<int>(language)); }

    std::vector<std::string> LogLines() { return zb::Log::TakeLines(); }

    bool storeOnDisk = false;
    FakePlatform platform;
    LocalClock::DateTime now{2024, 1, 1, 0, 0};
};
