#pragma once
// A small running scene for popup tests: the fake device, the audio controller with its five channels, an
// element standing for the covered screen, and helpers to build a gated popup by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/LanguageController.h"
#include "game/Popups/Locker.h"
#include "support/FakePlatform.h"

class PopupTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        zb::Time::Reset();
        platform.Install();
        for (const char* clip : {"Audio/Success", "Audio/Error", "Audio/Done", "Audio/Finded"}) {
            platform.AddAudio(clip, 0.5f);
        }
        zb::RecordingNotifications::Shared().Reset();
        zb::Random::Seed(7);
        LanguageController::SetAppLanguage(AppLanguageType::English);
        zb::Element* audio = tree.Root().CreateChild("Audio");
        for (const char* name : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(name)->AddComponent<zb::AudioSource>();
        }
        audio->AddComponent<AudioController>();
        screen = tree.Root().CreateChild("Screen");
    }
    void TearDown() override { zb::RecordingNotifications::Shared().Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.RunFrame(1 / 60.0);
        }
    }
    std::vector<std::string> TakeSounds() {
        auto labels = platform.audio.PlayedLabels();
        platform.audio.ClearPlayed();
        return labels;
    }

    // A gate under `padding`, laid out as the scene does: "Answers" with four buttons with a label each, a mark
    // for each round under "Rounds", and a close button. Returns the gate (inactive).
    static Locker* AddGate(zb::Element& padding) {
        zb::Element* element = padding.CreateChild("Locker");
        auto* locker = element->AddComponent<Locker>();
        locker->BtnClose = element->CreateChild("BtnClose")->AddComponent<zb::Text>();
        locker->TextAttention = element->CreateChild("TextAttention")->AddComponent<zb::Text>();
        locker->TextMessage = element->CreateChild("TextMessage")->AddComponent<zb::Text>();
        zb::Element* answers = element->CreateChild("Answers");
        for (int i = 0; i < 4; ++i) {
            zb::Element* hex = answers->CreateChild("Answer" + std::to_string(i));
            hex->Size = {200, 200};
            hex->AddComponent<zb::Button>()->OnClick = [locker, i] { locker->OnAnswerClicked(i); };
            hex->CreateChild("Number")->AddComponent<zb::Text>();
        }
        zb::Element* rounds = element->CreateChild("Rounds");
        for (int i = 0; i < Locker::Rounds; ++i) {
            rounds->CreateChild("Round" + std::to_string(i))->CreateChild("Done")->SetActive(false);
        }
        element->SetActive(false);
        return locker;
    }
    static zb::Button* AnswerButton(Locker& locker, int i) {
        return locker.GetElement()->Find("Answers/Answer" + std::to_string(i))->GetComponent<zb::Button>();
    }
    // Which round marks show a passed round.
    static std::vector<bool> RoundsDone(Locker& locker) {
        std::vector<bool> done;
        for (int i = 0; i < Locker::Rounds; ++i) {
            done.push_back(locker.GetElement()->Find("Rounds/Round" + std::to_string(i) + "/Done")->IsActiveSelf());
        }
        return done;
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static std::string AnswerLabel(Locker& locker, int i) {
        return locker.GetElement()->Find("Answers/Answer" + std::to_string(i) + "/Number")->GetComponent<zb::Text>()->GetText();
    }

    FakePlatform platform;
    zb::SceneTree tree;
    zb::Element* screen = nullptr;
};
