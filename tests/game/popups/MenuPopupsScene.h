#pragma once
// A small running scene for the deck chooser, encyclopedia, competition set-up and minigames menu: the fake
// device, the five sound channels of the audio controller, a fresh first-start progress record, English texts
// and an element standing for the screen a popup covers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "game/Audio/AudioController.h"
#include "game/DeckItem.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"
#include "game/Progress.h"
#include "support/FakePlatform.h"

class MenuPopupsScene : public ::testing::Test {
protected:
    void SetUp() override {
        zb::Time::Reset();
        platform.Install();
        zb::Random::Seed(11);
        zb::Log::TakeLines();
        LanguageController::SetAppLanguage(AppLanguageType::English);
        GameManager::SetProgress(Progress::FirstStart());
        zb::Element* audio = tree.Root().CreateChild("Audio");
        for (const char* name : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(name)->AddComponent<zb::AudioSource>();
        }
        audio->AddComponent<AudioController>();
        screen = tree.Root().CreateChild("Screen");
        Frames(1);
    }
    void TearDown() override { GameManager::SetProgress(Progress()); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.RunFrame(1 / 60.0);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::vector<std::string> TakeSounds() {
        auto labels = platform.audio.PlayedLabels();
        platform.audio.ClearPlayed();
        return labels;
    }
    static void SetLevel(DeckTypes type, int level) { Decks::GetDeckByType(type).SetLevel(level); }
    static void Complete(DeckTypes type) {
        Decks::GetDeckByType(type).SetLevel(13);
        Decks::GetDeckByType(type).SetIsCompleted(true);
    }

    FakePlatform platform;
    zb::SceneTree tree;
    zb::Element* screen = nullptr;
};
