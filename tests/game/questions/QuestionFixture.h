#pragma once
// A small world for the question games: a fake device with the clips and pictures the games ask for, the
// audio controller with its five channels, a progress record, and a frame loop to run it all.
//
// Clip lengths: every question prompt is 1.0 s, every card name 0.8 s, every deck title 0.6 s, the effects
// 0.5 s, so the timings a test expects follow from these.

#include <gtest/gtest.h>

#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/Pairs/Card.h"
#include "game/LanguageController.h"
#include "game/Progress.h"
#include "support/FakePlatform.h"

namespace questions {

constexpr float questionLength = 1.0f;
constexpr float nameLength = 0.8f;
constexpr float titleLength = 0.6f;
constexpr float effectLength = 0.5f;
constexpr double frame = 1.0 / 60.0;

// Everything a game reports, in order, as short words: "start", "end", "result:1", "finished".
struct EventLog {
    std::vector<std::string> events;
    template <typename Game>
    void Listen(Game& game) {
        game.OnQuestionStart = [this] { events.push_back("start"); };
        game.OnQuestionEnd = [this] { events.push_back("end"); };
        game.OnGameResult = [this](bool success) { events.push_back(success ? "result:1" : "result:0"); };
        game.OnGameFinished = [this] { events.push_back("finished"); };
    }
    size_t Count(const std::string& word) const {
        size_t n = 0;
        for (auto& e : events) {
            n += e == word ? 1 : 0;
        }
        return n;
    }
};

class QuestionWorld : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Install();
        LanguageController::SetAppLanguage(AppLanguageType::English);
        for (const char* effect : {"Audio/Success", "Audio/Error", "Audio/Done", "Audio/Finded"}) {
            platform.AddAudio(effect, effectLength);
        }
        for (const char* folder : {"Audio", "AudioEN", "AudioPL"}) {
            for (int k = 1; k <= 3; ++k) {
                for (const char* vowel : {"", "a"}) {
                    std::string n = std::to_string(k) + vowel;
                    platform.AddAudio(std::string(folder) + "/WhereIs/WhereIs_" + n, questionLength);
                    platform.AddAudio(std::string(folder) + "/WhoIsIt/ThisIs_" + n, questionLength);
                    platform.AddAudio(std::string(folder) + "/WhichAre/WhichAre_" + n, questionLength);
                }
            }
        }
        for (int deck = 0; deck < DeckTypesCount; ++deck) {
            for (int card = 0; card < Decks::CardCount; ++card) {
                platform.AddAudio(Decks::CardClipPath(deck, card, "AudioEN"), nameLength);
                platform.AddAudio(Decks::CardClipPath(deck, card, "Audio"), nameLength);
                platform.AddImage(Decks::CardPicturePath(deck, card), 4, 4);
            }
            platform.AddAudio(Decks::TitleClipPath(deck, "AudioEN"), titleLength);
            platform.AddAudio(Decks::TitleClipPath(deck, "Audio"), titleLength);
        }

        zb::Element* audio = tree.Root().CreateChild("Audio");
        for (const char* channel : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(channel)->AddComponent<zb::AudioSource>();
        }
        audio->AddComponent<AudioController>();

        GameManager::SetProgress(Progress::FirstStart());
        SetLevel(DeckTypes::ForestAnimals, 1);
        zb::Random::Seed(7);
        platform.audio.ClearPlayed();
    }

    // Makes `type` the current deck at `level`.
    void SetLevel(DeckTypes type, int level) {
        GameManager::Progress().SetActiveDeckId(static_cast<int>(type));
        GameManager::Progress().GetCurrentDeck().SetLevel(level);
    }

    void Run(double seconds) {
        int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) {
            tree.RunFrame(frame);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.RunFrame(frame);
        }
    }

    // Sounds started since the last call, by resource path.
    std::vector<std::string> TakeSounds() {
        auto labels = platform.audio.PlayedLabels();
        platform.audio.ClearPlayed();
        return labels;
    }

    // A card with just what the games touch: a back image with a button that raises the card's click.
    static Card* AddCard(zb::Element& parent, const std::string& name) {
        zb::Element* element = parent.CreateChild(name);
        auto* card = element->AddComponent<Card>();
        zb::Element* back = element->CreateChild("Back");
        card->back = back->AddComponent<zb::Image>();
        auto* button = back->AddComponent<zb::Button>();
        button->OnClick = [card] { card->OnClicked(); };
        return card;
    }

    // What the end of each card's show clip does in the scene: the card's button comes on and the game hears it.
    static void FinishShowing(const std::vector<Card*>& cards) {
        for (Card* card : cards) {
            card->OnShowEnd();
        }
    }

    // The board's clips with the scene's timings: a card spins in for `spinTime` and its button comes on when the
    // spin ends (the card's show end); it spins out for `spinOutTime`; waiting cards rock.
    static constexpr float spinTime = 0.5f;
    static constexpr float spinOutTime = 0.4f;
    static void GiveCardClips(const std::vector<Card*>& cards) {
        for (Card* card : cards) {
            auto* animator = card->GetElement()->AddComponent<zb::Animator>("AnimationState", Card::DEFAULT);
            card->animator = animator;
            animator->AddState(Card::DEFAULT, "Default", 0.0f);
            animator->AddState(Card::SHOW_ROTATION, "ShowRotation", spinTime)
                .Scale("", {{0, 0}, {spinTime, 1}})
                .Event(spinTime, [card] { card->OnShowEnd(); });
            animator->AddState(Card::HIDE_WITH_ROTATION, "HideWithRotation", spinOutTime)
                .Scale("", {{0, 1}, {spinOutTime, 0}});
            for (int rock : {Card::ROTATE_LEFT, Card::ROTATE_RIGHT}) {
                animator->AddState(rock, "Rock", 2.4f).Looping();
            }
        }
    }

    static std::queue<int> Queue(std::initializer_list<int> ids) {
        std::queue<int> q;
        for (int id : ids) {
            q.push(id);
        }
        return q;
    }

    FakePlatform platform;
    zb::SceneTree tree;
};

} // namespace questions
