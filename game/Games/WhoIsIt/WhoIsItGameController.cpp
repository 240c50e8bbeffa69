/*
 * Runs one question at a time of a naming game. The head of the queue is the asked card, and
 * clicks are checked against it until DropAnsweredQuestion pops it. StartGame deals the answers
 * onto the buttons, hooks up the card and starts the ShowAnswers sequence, which speaks the
 * question and then each name. A click on the asked card's button calls AnswerRight; OnEnd clears
 * the board and calls MoveOn. Question speaks the same round again without dealing new answers.
 */
#include "game/Games/WhoIsIt/WhoIsItGameController.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/Games/Pairs/Card.h"

namespace {

constexpr double answerPause = 0.25;

int CurrentDeckId() { return static_cast<int>(Decks::GetCurrentDeck().Type()); }

Decks::CardNamesEN CurrentDeckNames() { return Decks::GetDeckCardNamesById(CurrentDeckId()); }

std::shared_ptr<zb::AudioClip> CardNameClip(int id) {
    return zb::Resources::LoadAudioClip(Decks::CardClipPath(CurrentDeckId(), id));
}

} // namespace

// Starts out finished, so StopGame and clicks do nothing before the first StartGame.
WhoIsItGameController::WhoIsItGameController() { IsGameFinished = true; }

std::vector<IdVowel> WhoIsItGameController::OrderByVowel(std::vector<IdVowel> answers, bool askedIsVowel) {
    // The partition has to be stable to keep the drawn order. With a vowel asked, ids 3 (no), 7
    // (yes), 5 (yes) become 7, 5, 3.
    std::stable_partition(answers.begin(), answers.end(),
                          [askedIsVowel](const IdVowel& answer) { return answer.IsVowel == askedIsVowel; });
    return answers;
}

void WhoIsItGameController::StartGame(std::queue<int> newItems) {
    OnQuestionStart.Invoke();
    IsGameFinished = false;
    GetElement()->SetActive(true);
    zb::Resources::UnloadUnusedAssets();
    // newItems is taken by value, so DealNextQuestion can pass this same queue in by move: it is
    // emptied into the parameter first and moved back here.
    items = std::move(newItems);
    if (items.empty()) {
        return;
    }
    const int asked = items.front();
    const auto names = CurrentDeckNames();
    const int deckSize = static_cast<int>(names.size());
    auto flagOf = [&names](int id) { return id >= 0 && id < static_cast<int>(names.size()) && names[id].IsVowel; };

    // Other cards drawn at random, the asked one put in the stead of a random answer, then the names that
    // sound like the asked one's first.
    std::vector<int> candidates;
    for (int id = 0; id < deckSize; ++id) {
        if (id != asked) {
            candidates.push_back(id);
        }
    }
    std::vector<IdVowel> answers;
    // Each draw removes its card from the candidates, so no name comes up twice; a deck with too
    // few cards ends the loop early.
    while (answers.size() < AnswerButton.size() && !candidates.empty()) {
        int i = zb::Random::Range(0, static_cast<int>(candidates.size()));
        answers.push_back({candidates[i], flagOf(candidates[i])});
        candidates.erase(candidates.begin() + i);
    }
    if (!answers.empty()) {
        // Replacing a drawn answer rather than adding one keeps the count within the number of
        // buttons.
        answers[zb::Random::Range(0, static_cast<int>(answers.size()))] = {asked, flagOf(asked)};
    }
    // The asked card is in the leading group itself, so after this the first button has its vowel
    // flag, which FirstAnswerIsVowel relies on.
    answers = OrderByVowel(std::move(answers), flagOf(asked));

    for (size_t i = 0; i < AnswerButton.size() && i < answers.size(); ++i) {
        AnswerButton[i]->Id = answers[i].Id;
        if (AnswerButton[i]->Title) {
            AnswerButton[i]->Title->SetText(names[answers[i].Id].Name);
        }
    }
    for (size_t i = 0; i < QuestionMarks.size(); ++i) {
        QuestionMarks[i]->Id = static_cast<int>(i);
    }

    if (Card) {
        Card->DisableButtons();
        if (Card->back) {
            Card->back->SetSprite(Decks::CardPicturePath(CurrentDeckId(), asked));
        }
        // Added for each question, so it is paired with a Remove in OnEnd and in StopGame.
        Card->OnShowAnimationEnd.Add(this, &WhoIsItGameController::OnShowAnimationEnd);
    }
    StartSequence("ShowAnswers", ShowAnswers());
}

void WhoIsItGameController::StopGame() {
    if (IsGameFinished) {
        return;
    }
    IsGameFinished = true;
    if (Card) {
        Card->OnShowAnimationEnd.Remove(this, &WhoIsItGameController::OnShowAnimationEnd);
    }
    zb::Resources::UnloadUnusedAssets();
    GetElement()->SetActive(false);
}

void WhoIsItGameController::OnButtonClicked(::AnswerButton* button) {
    if (items.empty() || IsGameFinished) {
        return;
    }
    if (button->Id != items.front()) {
        AudioController::Play(AudioController::Error);
        return;
    }
    if (auto* pushButton = button->GetButton()) {
        pushButton->Interactable = false;
    }
    AnswerRight();
}

void WhoIsItGameController::OnShowAnimationEnd(::Card* card) { card->StartLeftAnimation(); }

// Picks the wording of the question clip by the name that is read straight after it.
bool WhoIsItGameController::FirstAnswerIsVowel() const {
    if (AnswerButton.empty()) {
        return false;
    }
    const auto names = CurrentDeckNames();
    const int id = AnswerButton.front()->Id;
    return id >= 0 && id < static_cast<int>(names.size()) && names[id].IsVowel;
}

zb::Sequence WhoIsItGameController::ShowAnswers() {
    UnlightAnswers();
    if (Card) {
        Card->ShowRotation();
    }
    for (auto* mark : QuestionMarks) {
        mark->Show();
    }
    // Counted up before the clip is fetched, since the counter is one of the things that choose
    // it.
    NextQuestionCounter();
    auto question = AudioController::WhoIsItClip(QuestionCounter, FirstAnswerIsVowel());
    AudioController::PlayCharacter(question);
    co_await zb::Wait(LengthOf(question));

    for (auto* answer : AnswerButton) {
        answer->Show();
        answer->SetLit(true);
        auto name = CardNameClip(answer->Id);
        AudioController::PlayCharacter(name);
        co_await zb::Wait(LengthOf(name));
        answer->SetLit(false);
        co_await zb::Wait(answerPause);
    }
    OnQuestionEnd.Invoke();
}

void WhoIsItGameController::UnlightAnswers() {
    for (auto* answer : AnswerButton) {
        answer->SetLit(false);
    }
}

zb::Sequence WhoIsItGameController::Question() {
    UnlightAnswers();
    // Raised here because a repeat does not pass through StartGame, which raises it for a new
    // question.
    OnQuestionStart.Invoke();
    NextQuestionCounter();
    auto question = AudioController::WhoIsItClip(QuestionCounter, FirstAnswerIsVowel());
    AudioController::PlayCharacter(question);
    co_await zb::Wait(LengthOf(question));

    for (auto* answer : AnswerButton) {
        answer->Hint();
        answer->SetLit(true);
        auto name = CardNameClip(answer->Id);
        AudioController::PlayCharacter(name);
        co_await zb::Wait(LengthOf(name));
        answer->SetLit(false);
        co_await zb::Wait(answerPause);
        answer->AfterHint();
    }
    OnQuestionEnd.Invoke();
}

zb::Sequence WhoIsItGameController::OnEnd() {
    // A right tap can come while the names are still being read; the reading is stopped before the
    // answers are hidden.
    StopSequence("ShowAnswers");
    if (Card) {
        Card->HideWithRotation();
    }
    for (auto* answer : AnswerButton) {
        answer->Hide();
    }
    if (Card) {
        Card->OnShowAnimationEnd.Remove(this, &WhoIsItGameController::OnShowAnimationEnd);
    }
    for (auto* mark : QuestionMarks) {
        mark->Hide();
    }
    co_await zb::Wait(ClearTime);
    MoveOn();
}

// With card 5 asked and two more after it this gives, for example, finished=0 questions=3
// counter=1 asked=5 answers=5,2,9; asked is left out when the queue is empty.
std::string WhoIsItGameController::DumpState() const {
    std::string answers;
    for (auto* answer : AnswerButton) {
        answers += (answers.empty() ? "" : ",") + std::to_string(answer->Id);
    }
    return std::string("WhoIsItGameController finished=") + (IsGameFinished ? "1" : "0") +
           " questions=" + std::to_string(items.size()) + " counter=" + std::to_string(QuestionCounter) +
           (items.empty() ? "" : " asked=" + std::to_string(items.front())) + " answers=" + answers;
}
