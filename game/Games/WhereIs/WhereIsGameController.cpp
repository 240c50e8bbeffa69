#include "game/Games/WhereIs/WhereIsGameController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/Games/Pairs/Card.h"

namespace {

constexpr int titleShow = 1;
constexpr int titleHide = 2;
constexpr double cardShowInterval = 0.05;
constexpr double clearTime = 0.75;

float LengthOf(const std::shared_ptr<zb::AudioClip>& clip) { return clip ? clip->Length() : 0.0f; }

int CurrentDeckId() { return static_cast<int>(Decks::GetCurrentDeck().Type()); }

} // namespace

WhereIsGameController::WhereIsGameController() { IsGameFinished = true; }

void WhereIsGameController::StartGame(std::queue<int> newItems) {
    IsGameFinished = false;
    GetElement()->SetActive(true);
    zb::Resources::UnloadUnusedAssets();

    items = std::move(newItems);
    cards = GetElement()->GetComponentsInChildren<Card>(true);
    if (items.empty()) {
        return;
    }
    const int asked = items.front();
    const auto names = Decks::GetDeckCardNamesById(CurrentDeckId());

    titlePanelAnimator = nullptr;
    if (zb::Element* titlePanel = GetElement()->Find("TitlePanel")) {
        titlePanelAnimator = titlePanel->GetComponent<zb::Animator>();
        if (auto* title = titlePanel->GetComponentInChildren<zb::Text>(true)) {
            title->SetText(asked >= 0 && asked < static_cast<int>(names.size()) ? names[asked].Name : "");
        }
    }

    // Distinct cards of the deck without the asked one, then the asked one put in the stead of a random place.
    std::vector<int> candidates;
    for (int id = 0; id < static_cast<int>(names.size()); ++id) {
        if (id != asked) {
            candidates.push_back(id);
        }
    }
    std::vector<int> chosen;
    while (chosen.size() < cards.size() && !candidates.empty()) {
        int i = zb::Random::Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(candidates[i]);
        candidates.erase(candidates.begin() + i);
    }
    if (!chosen.empty()) {
        chosen[zb::Random::Range(0, static_cast<int>(chosen.size()))] = asked;
    }

    const int deck = CurrentDeckId();
    for (size_t i = 0; i < cards.size() && i < chosen.size(); ++i) {
        Card* card = cards[i];
        card->id = chosen[i];
        if (card->back) {
            card->back->SetSprite(Decks::CardPicturePath(deck, chosen[i]));
        }
        card->OnClickListener.Add(this, &WhereIsGameController::OnCardClicked);
        card->OnShowAnimationEnd.Add(this, &WhereIsGameController::OnShowAnimationEnd);
    }

    StartSequence("ShowCards", ShowCards());
    VoiceQuestion();
}

void WhereIsGameController::StopGame() {
    if (IsGameFinished) {
        return;
    }
    IsGameFinished = true;
    for (Card* card : cards) {
        Unsubscribe(card);
    }
    zb::Resources::UnloadUnusedAssets();
    GetElement()->SetActive(false);
}

void WhereIsGameController::VoiceQuestion() {
    StopSequence("Question");
    StartSequence("Question", Question());
}

void WhereIsGameController::OnCardClicked(Card* card) {
    if (items.empty()) {
        return;
    }
    if (card->id != items.front()) {
        AudioController::Play(AudioController::Error);
        return;
    }
    if (items.size() == 1) {
        OnGameResult.Invoke(true);
        AudioController::Play(AudioController::Done);
    } else {
        AudioController::Play(AudioController::Finded);
    }
    card->OnClickListener.Remove(this, &WhereIsGameController::OnCardClicked);
    StopSequence("Question");
    if (AudioController::CharacterAudioSource) {
        AudioController::CharacterAudioSource->Stop();
    }
    OnQuestionStart.Invoke();
    StartSequence("OnEnd", OnEnd());
}

void WhereIsGameController::OnShowAnimationEnd(Card* card) {
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] == card) {
            if (i % 2 == 1) {
                card->StartRightAnimation();
            } else {
                card->StartLeftAnimation();
            }
            return;
        }
    }
}

zb::Sequence WhereIsGameController::ShowCards() {
    if (titlePanelAnimator) {
        titlePanelAnimator->SetInteger("AnimationState", titleShow);
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->ShowRotation();
        if (i + 1 < cards.size()) {
            co_await zb::Wait(cardShowInterval);
        }
    }
}

zb::Sequence WhereIsGameController::Question() {
    OnQuestionStart.Invoke();
    if (!items.empty()) {
        NextQuestionCounter();
        const int asked = items.front();
        const auto names = Decks::GetDeckCardNamesById(CurrentDeckId());
        const bool isVowel = asked >= 0 && asked < static_cast<int>(names.size()) && names[asked].IsVowel;

        auto question = AudioController::WhereIsClip(QuestionCounter, isVowel);
        AudioController::PlayCharacter(question);
        co_await zb::Wait(LengthOf(question));

        auto name = zb::Resources::LoadAudioClip(Decks::CardClipPath(CurrentDeckId(), asked));
        AudioController::PlayCharacter(name);
        co_await zb::Wait(LengthOf(name));
    }
    OnQuestionEnd.Invoke();
}

zb::Sequence WhereIsGameController::OnEnd() {
    if (titlePanelAnimator) {
        titlePanelAnimator->SetInteger("AnimationState", titleHide);
    }
    for (Card* card : cards) {
        card->HideWithRotation();
        Unsubscribe(card);
    }
    co_await zb::Wait(clearTime);

    items.pop();
    if (!items.empty()) {
        StartGame(std::move(items));
    } else {
        GetElement()->SetActive(false);
        StopGame();
        OnGameFinished.Invoke();
    }
}

void WhereIsGameController::Unsubscribe(Card* card) {
    card->OnClickListener.Remove(this, &WhereIsGameController::OnCardClicked);
    card->OnShowAnimationEnd.Remove(this, &WhereIsGameController::OnShowAnimationEnd);
}

std::string WhereIsGameController::DumpState() const {
    return std::string("WhereIsGameController finished=") + (IsGameFinished ? "1" : "0") +
           " questions=" + std::to_string(items.size()) + " counter=" + std::to_string(QuestionCounter) +
           (items.empty() ? "" : " asked=" + std::to_string(items.front()));
}
