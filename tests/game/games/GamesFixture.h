/*
 * Builds, for each test, a scene tree with an audio controller over a fake platform, and offers
 * helpers to make a board, touch cards, pass time and read the sounds played. SetUp fixes the
 * random seed and registers the clips with lengths that the tests use in their timing. Derived
 * fixtures call this SetUp first, then hang boards from MakeBoard in the tree. A test then
 * alternates Tap, which acts at once, with Run, which steps the frames, and reads the sounds with
 * Played.
 */
#pragma once
// The world a game test runs in: a fake device, English voices, a fresh progress record, the audio controller
// with its five channels, and a headless frame loop at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/GameManager.h"
#include "game/Games/Pairs/PairGameController.h"
#include "support/FakePlatform.h"

class GamesFixture : public ::testing::Test {
protected:
    static constexpr double frame = 1 / 60.0;

    void SetUp() override {
        platform.Install();
        zb::Time::Reset();
        zb::Random::Seed(12345);
        zb::Log::TakeLines();
        zb::Prefs::SetInt("language", 1);  // English: voices in "AudioEN"
        GameManager::SetProgress(Progress::FirstStart());
        // The third argument is the clip's length in seconds. Tests wait just short of and just
        // past such lengths, so changing one here moves their expected times.
        for (const char* effect : {"Audio/Success", "Audio/Error", "Audio/Done", "Audio/Finded", "Audio/Effects/Magic1"}) {
            platform.AddAudio(effect, 0.5f);
        }
        // Clip numbers start at 1 and card ids at 0: card 4 is voiced by clip 5, and 12 clips
        // cover ids 0 to 11.
        for (int n = 1; n <= 12; ++n) {
            platform.AddAudio("Decks/ForestAnimals/AudioEN/" + std::to_string(n), 0.8f);
        }
        for (int n = 1; n <= 3; ++n) {
            platform.AddAudio("AudioEN/LevelSuccessRecord_" + std::to_string(n), 5.0f);
        }
        platform.AddAudio("AudioEN/Pairs/Question", 3.0f);
        platform.AddAudio("AudioEN/Competition/Question", 3.0f);
        platform.AddAudio("AudioEN/Competition/CompetitionWin", 2.0f);
        platform.AddAudio("AudioEN/Competition/CompetitionLose", 2.0f);

        // The channels are made before the controller is added, and the finished element joins the
        // tree last.
        auto audio = std::make_unique<zb::Element>("Audio");
        for (const char* channel : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(channel)->AddComponent<zb::AudioSource>();
        }
        audio->AddComponent<AudioController>();
        tree.Root().AddChild(std::move(audio));
    }

    // Progress is held statically by GameManager and outlives the fixture, so it is put back to an
    // empty one for the next test.
    void TearDown() override { GameManager::SetProgress(Progress()); }

    // Changes the current progress in place; a later SetProgress discards the level, so call this
    // after it.
    void SetDeckLevel(int level) { GameManager::Progress().GetCurrentDeck().SetLevel(level); }

    // A pairs board under `parent` with one layout per entry: {number, pairs, with a counter}.
    struct LayoutSpec {
        // Becomes the name of the layout's element, which is how tests look it up with Find.
        int number;
        int pairs;
        bool counter;
    };
    // The parent owns the board and the returned pointer is a plain view of it. Board and layouts
    // are left inactive; starting a game switches on the board and one layout. The controller is
    // added last, when its layouts already exist.
    PairGameController* MakeBoard(zb::Element& parent, const std::string& name, const std::vector<LayoutSpec>& layouts) {
        auto owned = std::make_unique<zb::Element>(name);
        for (const LayoutSpec& shape : layouts) {
            zb::Element* layout = owned->CreateChild(std::to_string(shape.number));
            // Two cards per pair, without pictures yet: ids are dealt when a game starts.
            for (int i = 0; i < shape.pairs * 2; ++i) {
                MakeTestCard(*layout, "Card" + std::to_string(i));
            }
            if (shape.counter) {
                zb::Element* counter = layout->CreateChild("Counter");
                auto* animator = counter->AddComponent<zb::Animator>("AnimationState", 0);
                for (int value : {Card::DEFAULT, Card::SHOW, Card::RESULT, Card::RESULT_2, Card::RESULT_3,
                                  Card::RESULT_NO_SCORE}) {
                    animator->AddState(value, "Counter", 0.3f);
                }
                counter->CreateChild("TextCounter")->AddComponent<zb::Text>();
                counter->CreateChild("TextBest")->AddComponent<zb::Text>();
            }
            layout->SetActive(false);
        }
        auto* board = owned->AddComponent<PairGameController>();
        owned->SetActive(false);
        parent.AddChild(std::move(owned));
        return board;
    }

    void Run(double seconds) {
        // Rounds to the nearest frame: 0.05 s is 3 frames and 1.45 s is 87. Each call rounds on
        // its own, so many tiny runs can drift from their sum.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            tree.RunFrame(frame);
        }
    }
    // A touch on the card, through its button (nothing happens while the button is off).
    static void Tap(Card* card) {
        if (auto* button = card->BackButton()) {
            button->Click();
        }
    }
    // The other card of the board with the same id.
    static Card* PartnerOf(const std::vector<Card*>& cards, const Card* card) {
        // Compares pointers first, so a card is not its own partner. A done partner is returned
        // too, and null means the given list, which may be just part of a board, has no twin.
        for (Card* other : cards) {
            if (other != card && other->id == card->id) {
                return other;
            }
        }
        return nullptr;
    }
    // A card whose id differs from `card`'s, not done.
    static Card* StrangerOf(const std::vector<Card*>& cards, const Card* card) {
        // Takes the first match in list order, so the same deal gives the same card. Null when
        // each card left is done or shares the id.
        for (Card* other : cards) {
            if (other->id != card->id && !other->Done()) {
                return other;
            }
        }
        return nullptr;
    }
    // Reading also clears the log, so each call returns the sounds since the one before. Tests
    // drop the result to start from silence.
    std::vector<std::string> Played() {
        auto labels = platform.audio.PlayedLabels();
        platform.audio.ClearPlayed();
        return labels;
    }
    static bool Contains(const std::vector<std::string>& labels, const std::string& part) {
        for (auto& label : labels) {
            if (label.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    FakePlatform platform;
    // Declared after the platform and so destroyed before it: the elements go while the platform
    // still exists.
    zb::SceneTree tree;
};
