/*
 * Drives the level opening as a chain in which StartAnimation sets an animator state and a later
 * callback picks the next one. OnMeetEnd chooses the branch from the current deck's level and the
 * completed decks. The greeting leads through FIRST_DECK to OnGoPlay, a new deck through
 * SayDeckName, and a level opening through a magic cast to the card, whose OnFlipped starts
 * SayCardName. The ending leads to OnEnd instead. The animator's "AnimState" is the shared state,
 * and OnMagicCastEnd reads it back to choose the spell.
 */
#include "game/Character/Bee.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/LanguageController.h"
#include "game/UI/CurrentDeckCard.h"

namespace {

std::shared_ptr<zb::AudioClip> LoadPath(const std::string& path) { return zb::Resources::LoadAudioClip(path); }

float LengthOf(const std::shared_ptr<zb::AudioClip>& clip) { return clip ? clip->Length() : 0.0f; }

} // namespace

int Bee::LanguageVariant(int type, int language) {
    const auto spoken = std::find(SpokenTypes.begin(), SpokenTypes.end(), type);
    if (spoken == SpokenTypes.end() || language <= 0) {
        return type;
    }
    // NEW_DECK has index 2 in SpokenTypes, so language 2 gives 19 + (2 - 1) * 10 + 2 = 31, which
    // is NEW_DECK_PL. The enum's variants therefore have to keep the order of SpokenTypes, without
    // gaps.
    const int count = static_cast<int>(SpokenTypes.size());
    return FirstLanguageVariant + (language - 1) * count + static_cast<int>(spoken - SpokenTypes.begin());
}

void Bee::Awake() {
    if (CurrentDeckCard) {
        CurrentDeckCard->OnFlipped = [this] { StartSequence("SayCardName", SayCardName()); };
    }
}

// Returns the clip so that StartAnimation can fit the speech to its length. A type without a case
// returns null before PlayCharacter is reached, which is why the sequences play the card's or
// deck's name themselves after setting CARD_NAME.
std::shared_ptr<zb::AudioClip> Bee::PlayClipOf(int type) {
    std::shared_ptr<zb::AudioClip> clip;
    switch (type) {
    case GREATING: clip = AudioController::LoadVoice("Hello"); break;
    case MAGIC_CAST_1: clip = Magic1; break;
    case MAGIC_CAST_3: clip = Magic2; break;
    case MAGIC_CAST_4: clip = Magic3; break;
    case FIRST_DECK: clip = AudioController::LoadVoice("FirstPlay"); break;
    case NEW_DECK: clip = AudioController::LoadVoice("NewTheme"); break;
    case GO_TO_PLAY: clip = AudioController::LoadVoice("LetsFind_" + std::to_string(zb::Random::Range(1, 6))); break;
    case NEW_LEVEL_1: clip = AudioController::NewLevel1(); break;
    case NEW_LEVEL_2: clip = AudioController::NewLevel2(); break;
    case NEW_LEVEL_3: clip = AudioController::NewLevel3(); break;
    case NEW_LEVEL_4:
    case NEW_LEVEL_5: clip = AudioController::NewLevel4(); break;
    case NEW_LEVEL_6: clip = AudioController::NewLevel5(); break;
    case END_OF_GAME: clip = AudioController::LoadVoice("Ending"); break;
    default: return nullptr;
    }
    AudioController::PlayCharacter(clip);
    return clip;
}

void Bee::StartAnimation(int type) {
    std::shared_ptr<zb::AudioClip> clip = PlayClipOf(type);
    const int value = LanguageVariant(type, static_cast<int>(LanguageController::AppLanguage()));
    const bool spoken = std::find(SpokenTypes.begin(), SpokenTypes.end(), type) != SpokenTypes.end();
    // The state is prepared before "AnimState" selects it, so that the speech is built by the time
    // the animator needs it. A missing clip is passed as no length rather than as zero.
    if (spoken && PrepareSpeech) {
        PrepareSpeech(value, clip ? std::optional<float>(clip->Length()) : std::nullopt);
    }
    if (animator) {
        animator->SetInteger("AnimState", value);
    }
}

void Bee::OnMeetEnd() {
    const DeckItem& deck = Decks::GetCurrentDeck();
    if (deck.Level() == 1 && deck.Type() == DeckTypes::ForestAnimals) {
        StartAnimation(GREATING);
    } else if (deck.Level() == 1) {
        StartAnimation(NEW_DECK);
    } else if (Decks::GetCompletedDecks().size() == GameManager::Progress().Decks().size()) {
        StartAnimation(END_OF_GAME);
    } else {
        StartAnimation(zb::Random::Range(NEW_LEVEL_1, NEW_LEVEL_6 + 1));
    }
}

void Bee::OnGreatingEnd() { StartAnimation(FIRST_DECK); }
void Bee::OnFirstDeckGreatingEnd() { OnGoPlay.Invoke(); }
void Bee::OnNewDeckEnd() { StartSequence("SayDeckName", SayDeckName()); }
void Bee::OnEndingEnd() { OnEnd.Invoke(); }
void Bee::OnNewLevelEnd() { StartAnimation(zb::Random::Range(MAGIC_CAST_1, MAGIC_CAST_4 + 1)); }

void Bee::OnMagicCastEnd() {
    int spell = ::CurrentDeckCard::MAGIC_1;
    // Magic casts are not spoken types, so the value read back is the plain type in every
    // language. Without an animator State gives -1 and the spell stays MAGIC_1.
    switch (State()) {
    case MAGIC_CAST_1: spell = zb::Random::Range(::CurrentDeckCard::MAGIC_1, ::CurrentDeckCard::MAGIC_4 + 1); break;
    case MAGIC_CAST_2: spell = ::CurrentDeckCard::MAGIC_4; break;
    case MAGIC_CAST_3: spell = ::CurrentDeckCard::MAGIC_2; break;
    case MAGIC_CAST_4: spell = ::CurrentDeckCard::MAGIC_5; break;
    default: break;
    }
    if (CurrentDeckCard) {
        CurrentDeckCard->StartMagicAnimation(spell);
    }
}

zb::Sequence Bee::SayCardName() {
    co_await zb::Wait(2.0);
    StartAnimation(CARD_NAME);
    const DeckItem& deck = Decks::GetCurrentDeck();
    auto clip = LoadPath(Decks::CardClipPath(static_cast<int>(deck.Type()), deck.CurrentCardId()));
    AudioController::PlayCharacter(clip);
    // A 1.5 second clip waits 1.2 seconds, then STOP_WORD holds for 0.5, so GO_TO_PLAY starts 0.2
    // seconds after the voice ends. A clip longer than 2.5 seconds would still have more than 0.5
    // seconds left at that point. A missing clip has length 0 and the sequence goes straight on.
    co_await zb::Wait(0.8 * LengthOf(clip));
    StartAnimation(STOP_WORD);
    co_await zb::Wait(0.5);
    StartAnimation(GO_TO_PLAY);
    OnGoPlay.Invoke();
}

// Same timing as SayCardName but without the two-second lead, as it follows directly on the end of
// the new-deck speech.
zb::Sequence Bee::SayDeckName() {
    StartAnimation(CARD_NAME);
    auto clip = LoadPath(Decks::TitleClipPath(static_cast<int>(Decks::GetCurrentDeck().Type())));
    AudioController::PlayCharacter(clip);
    co_await zb::Wait(0.8 * LengthOf(clip));
    StartAnimation(STOP_WORD);
    co_await zb::Wait(0.5);
    StartAnimation(GO_TO_PLAY);
    OnGoPlay.Invoke();
}

// The -1 given without an animator matches none of the AnimationTypes, so it can't be mistaken for
// DEFAULT, which is 0.
int Bee::State() const { return animator ? animator->GetInteger("AnimState") : -1; }

std::string Bee::DumpState() const { return "Bee AnimState=" + std::to_string(State()); }
