/*
 * Asks for one card at a time and deals a fresh board for each question. StartGame fills the board
 * from the head of the queue and starts the voice, and OnCardClicked compares the tapped id with
 * that same head. The head stays in place until the base class drops it after a right answer, then
 * DealNextQuestion calls StartGame with the remaining ids.
 */
#include "game/Games/WhereIs/WhereIsGameController.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/Games/Pairs/Card.h"

namespace {

int CurrentDeckId() { return static_cast<int>(Decks::GetCurrentDeck().Type()); }

} // namespace

WhereIsGameController::WhereIsGameController() { IsGameFinished = true; }

void WhereIsGameController::StartGame(std::queue<int> newItems) {
    OpenBoard();
    // DealNextQuestion passes this very member; the by-value parameter has already taken its
    // contents, so assigning them back loses nothing.
    items = std::move(newItems);
    if (items.empty()) {
        return;
    }
    const int asked = items.front();
    const auto names = Decks::GetDeckCardNamesById(CurrentDeckId());
    // An id outside the deck's names leaves the title empty instead of reading past the list.
    SetTitle(asked >= 0 && asked < static_cast<int>(names.size()) ? names[asked].Name : "");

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
        // Overwriting one place puts the asked card on the board exactly once: with 5 asked, 2, 7,
        // 0 may become 2, 5, 0.
        chosen[zb::Random::Range(0, static_cast<int>(chosen.size()))] = asked;
    }

    const int deck = CurrentDeckId();
    for (size_t i = 0; i < cards.size() && i < chosen.size(); ++i) {
        Card* card = cards[i];
        card->id = chosen[i];
        if (card->back) {
            card->back->SetSprite(Decks::CardPicturePath(deck, chosen[i]));
        }
        Subscribe(card);
    }

    StartSequence("ShowCards", ShowCards());
    VoiceQuestion();
}

void WhereIsGameController::OnCardClicked(Card* card) {
    if (items.empty()) {
        return;
    }
    // A wrong tap changes neither the queue nor the subscriptions, so the child can try again.
    if (card->id != items.front()) {
        AudioController::Play(AudioController::Error);
        return;
    }
    // Without this, a second tap while the board clears would count as another right answer.
    Unsubscribe(card);
    AnswerRight();
}

zb::Sequence WhereIsGameController::Question() {
    OnQuestionStart.Invoke();
    if (!items.empty()) {
        // Advanced before the clip is chosen, so a repeated question uses the next recording.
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

std::string WhereIsGameController::DumpState() const {
    return std::string("WhereIsGameController finished=") + (IsGameFinished ? "1" : "0") +
           " questions=" + std::to_string(items.size()) + " counter=" + std::to_string(QuestionCounter) +
           (items.empty() ? "" : " asked=" + std::to_string(items.front()));
}
