#pragma once
// The scene's menu popups built as the game builds them, on the fake device, with the checks every layout
// shares: built inactive, every button a big enough target for a small finger.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Audio/AudioController.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"
#include "game/Progress.h"
#include "support/FakePlatform.h"

class PopupMenusBuildersTest : public ::testing::Test {
protected:
    void SetUp() override {
        zb::Time::Reset();
        platform.Install();
        LanguageController::SetAppLanguage(AppLanguageType::English);
        GameManager::SetProgress(Progress::FirstStart());
        zb::Element* audio = tree.Root().CreateChild("Audio");
        for (const char* name : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(name)->AddComponent<zb::AudioSource>();
        }
        audio->AddComponent<AudioController>();
        canvas = tree.Root().CreateChild("Canvas");
        screen = canvas->CreateChild("Screen");
    }
    void TearDown() override { GameManager::SetProgress(Progress()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.RunFrame(1 / 60.0);
        }
    }
    // Every button under the popup, the gate's included, at least 90 canvas units each way.
    static void ExpectBigButtons(const zb::Element& popup) {
        for (zb::Button* button : popup.GetComponentsInChildren<zb::Button>(true)) {
            const zb::Element& e = *button->GetElement();
            EXPECT_GE(e.Size.x, 90.0f) << e.GetPath();
            EXPECT_GE(e.Size.y, 90.0f) << e.GetPath();
        }
    }
    static zb::Button* ButtonAt(zb::Element& root, const std::string& path) {
        zb::Element* e = root.Find(path);
        return e ? e->GetComponent<zb::Button>() : nullptr;
    }

    FakePlatform platform;
    zb::SceneTree tree;
    zb::Element* canvas = nullptr;
    zb::Element* screen = nullptr;
};
