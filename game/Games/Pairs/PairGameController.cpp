/*
 * Runs one board of the memory game from dealing to the final score. StartGame picks a layout,
 * hands out the ids from Deal and subscribes OnCardClicked, which then drives the play touch by
 * touch. selectedCard holds the first card of the open pair and currentCard the latest touched;
 * both stay set after a mismatch so that OnError, or the next touch, can turn them back. The timed
 * parts run as named sequences, and stopping one by its name is what keeps it from acting on newer
 * state. The last match starts OnEnd, which scores the game, calls StopGame and raises
 * OnGameFinished.
 */
#include "game/Games/Pairs/PairGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/Pairs/Card.h"
#include "game/SettingsContoller.h"

namespace {
constexpr double showStep = 0.05;
constexpr double mismatchShown = 1.5;
constexpr double endPause = 1.0;
constexpr double resultShown = 4.5;
constexpr double firstResultShown = 1.4;
// Card ids run from 0 to 11, which is why NewestCardId caps its result at 11.
constexpr int deckCards = 12;
}  // namespace

// The id grows by one per level but pauses at each multiple of d. Level 3 gives 3 + 2 - 0 = 5 and
// level 4 gives 4 + 2 - 1 = 5 again, then level 5 gives 6. In a minigame levels 1 to 11 get one id
// less, so level 1 gives 2 instead of 3.
int PairGameController::NewestCardId(int deckLevel, bool isMinigame) {
    double d = isMinigame ? 4.4 : 4.0;
    double level = deckLevel;
    int a = static_cast<int>(std::min(level + 2.0 - std::trunc(level / d), 11.0));
    if (isMinigame && deckLevel <= 11 && deckLevel != 0) {
        a -= 1;
    }
    return a;
}

// With newest card 3 and 5 pairs, the result starts with 3, 3, goes on with the pairs of 0, 1 and
// 2 in random order, and ends with one pair from 4 to 11. Both cards of a pair are adjacent here;
// StartGame does the mixing. Zero or negative pairs give an empty deal.
std::vector<int> PairGameController::Deal(int newestCardId, int pairs) {
    std::vector<int> deal;
    if (pairs <= 0) {
        return deal;
    }
    deal.push_back(newestCardId);
    deal.push_back(newestCardId);
    std::vector<int> candidates;
    for (int id = 0; id <= newestCardId; ++id) {
        if (id != newestCardId) {
            candidates.push_back(id);
        }
    }
    bool warned = false;
    for (int i = 0; i < pairs - 1; ++i) {
        if (candidates.empty()) {
            // A board larger than the cards learned so far: take cards of the deck not met yet rather than
            // repeating a pair, and say so (the layouts are meant to stay within the level).
            if (!warned) {
                zb::Log::Warning("Pairs board of " + std::to_string(pairs) + " pairs is larger than the " +
                                 std::to_string(newestCardId + 1) + " cards of the level");
                warned = true;
            }
            for (int id = 0; id < deckCards; ++id) {
                if (std::find(deal.begin(), deal.end(), id) == deal.end()) {
                    candidates.push_back(id);
                }
            }
            // Once all twelve ids are dealt, the whole deck becomes available again, so only
            // boards above 12 pairs repeat a picture.
            if (candidates.empty()) {
                for (int id = 0; id < deckCards; ++id) {
                    candidates.push_back(id);
                }
            }
        }
        int pick = zb::Random::Range(0, static_cast<int>(candidates.size()));
        deal.push_back(candidates[pick]);
        deal.push_back(candidates[pick]);
        // Removing the drawn id keeps later draws different until the candidates are refilled.
        candidates.erase(candidates.begin() + pick);
    }
    return deal;
}

// With layouts 1, 2, 3 and 6, a request for 5 gets 3, because a smaller board wins even when a
// larger one is nearer. Only a request below every number gets a larger board.
zb::Element* PairGameController::FindLayout(int number) const {
    zb::Element* own = GetElement();
    if (zb::Element* exact = own->Find(std::to_string(number))) {
        return exact;
    }
    // No layout of that number: the nearest smaller board, else the nearest larger one.
    zb::Element* below = nullptr;
    zb::Element* above = nullptr;
    int belowNumber = -1;
    int aboveNumber = 1 << 30;
    for (size_t i = 0; i < own->ChildCount(); ++i) {
        zb::Element* child = own->GetChild(i);
        char* end = nullptr;
        long value = std::strtol(child->Name.c_str(), &end, 10);
        // Children whose name is not wholly a number are not boards. An empty name needs its own
        // test, since strtol stops at its terminator just as it does after a complete number.
        if (child->Name.empty() || *end != '\0') {
            continue;
        }
        int n = static_cast<int>(value);
        if (n < number && n > belowNumber) {
            below = child;
            belowNumber = n;
        } else if (n > number && n < aboveNumber) {
            above = child;
            aboveNumber = n;
        }
    }
    zb::Element* chosen = below ? below : above;
    zb::Log::Warning("Pairs board has no layout " + std::to_string(number) +
                     (chosen ? ", playing layout " + chosen->Name : ", nothing to play"));
    return chosen;
}

// A layout that already has children is returned as it is, so calling this again does not build
// its cards twice.
zb::Element* PairGameController::PreparedLayout(int number) {
    zb::Element* layout = FindLayout(number);
    // An empty layout is one not built yet: there is nothing to play on it otherwise. It is inactive, so
    // its new cards wake only when it is shown.
    if (layout != nullptr && layout->ChildCount() == 0 && BuildLayout) {
        BuildLayout(*layout);
    }
    return layout;
}

void PairGameController::StartGame(int currentLevel, bool isCompetition, bool isMinigame) {
    // A Question sequence stopped midway never reaches the line that clears this flag, so each new
    // game clears it.
    questionExplanation = false;
    this->isCompetition = isCompetition;
    IsGameFinished = false;
    zb::Element* own = GetElement();
    own->SetActive(true);
    zb::Resources::UnloadUnusedAssets();
    step = 0;

    // Every layout is switched off first, so the board of an earlier game cannot stay visible
    // beside the new one.
    for (size_t i = 0; i < own->ChildCount(); ++i) {
        own->GetChild(i)->SetActive(false);
    }
    Cards.clear();
    isError = false;
    currentCard = nullptr;
    selectedCard = nullptr;

    // A competition at level 6 plays layout 3, at level 2 it plays layout 2; outside the
    // competition the level is used unchanged.
    int layoutNumber = isCompetition && currentLevel >= 4 ? 3 : currentLevel;
    zb::Element* layout = PreparedLayout(layoutNumber);
    counterCardAnimator = nullptr;
    counter = nullptr;
    counterBest = nullptr;
    // Cards is already empty and the counter pointers are null here, so the methods that loop over
    // the cards or write the counter have nothing to touch.
    if (!layout) {
        difficulty = 0;
        return;
    }
    layout->SetActive(true);
    Cards = layout->GetComponentsInChildren<Card>(true);

    if (zb::Element* counterCard = layout->Find("Counter")) {
        counterCardAnimator = counterCard->GetComponent<zb::Animator>();
        if (zb::Element* text = counterCard->Find("TextCounter")) {
            counter = text->GetComponent<zb::Text>();
        }
        if (zb::Element* text = counterCard->Find("TextBest")) {
            counterBest = text->GetComponent<zb::Text>();
        }
    }
    WriteCounter();

    // Integer division: 7 cards make 3 pairs. This count of pairs is also the key under which
    // OnEnd looks up and saves records.
    difficulty = static_cast<int32_t>(Cards.size() / 2);

    const DeckItem& deck = Decks::GetCurrentDeck();
    int deckId = static_cast<int>(deck.Type());
    std::vector<int> deal = Deal(NewestCardId(deck.Level(), isMinigame), difficulty);
    for (Card* card : Cards) {
        if (deal.empty()) {
            break;  // an odd card out: it keeps its old id and is never dealt
        }
        // Each card takes a random entry of what remains of the deal, and erasing that entry below
        // makes sure that it is used once.
        int j = zb::Random::Range(0, static_cast<int>(deal.size()));
        card->id = deal[j];
        if (card->front) {
            card->front->SetSprite(Decks::CardPicturePath(deckId, card->id));
        }
        card->OnClickListener.Add(this, &PairGameController::OnCardClicked);
        if (card->frame) {
            card->frame->SetColor(UnmatchedFrameColor);
            card->frame->SetSprite(Hex);
        }
        deal.erase(deal.begin() + j);
    }

    StartSequence("ShowCards", ShowCards());

    // The rules are spoken unasked only to a beginner: no completed deck, deck level 1, no
    // competition and not explained before. The flag is set before the voice starts, so stopping
    // the game early does not bring the explanation back.
    if (Decks::GetCompletedDecks().empty() && deck.Level() == 1 && !isCompetition &&
        !SettingsContoller::GetFirstPairExplanationState()) {
        SettingsContoller::SetFirstPairExplanationState(true);
        VoiceQuestion();
    }
}

// Stopping first keeps two explanations from running side by side. The stopped one does not raise
// OnQuestionEnd; the new one does when it finishes.
void PairGameController::VoiceQuestion() {
    StopSequence("Question");
    StartSequence("Question", Question());
}

// OnEnd also closes the game through here. The flag is set before anything else, so a repeated
// call returns without touching the cards.
void PairGameController::StopGame() {
    if (IsGameFinished) {
        return;
    }
    IsGameFinished = true;
    if (counterCardAnimator) {
        counterCardAnimator->SetInteger("AnimationState", Card::DEFAULT);
    }
    for (Card* card : Cards) {
        card->OnClickListener.Remove(this, &PairGameController::OnCardClicked);
    }
    zb::Resources::UnloadUnusedAssets();
    GetElement()->SetActive(false);
}

void PairGameController::EnableCards() {
    for (Card* card : Cards) {
        if (!card->Done()) {
            card->EnableCard();
        }
    }
}

void PairGameController::DisableCards(zb::Color color) {
    for (Card* card : Cards) {
        if (!card->Done()) {
            card->DisableCard(color);
        }
    }
}

void PairGameController::MakeCardsInteractable() {
    for (Card* card : Cards) {
        if (!card->Done()) {
            card->MakeCardsInteractable();
        }
    }
}

void PairGameController::MakeCardsNonInteractable() {
    for (Card* card : Cards) {
        if (!card->Done()) {
            card->MakeCardsNonInteractable();
        }
    }
}

// Each touch counts as a step, so three pairs found without a mistake give 6. The event and the
// counter come first, before any card is turned.
void PairGameController::OnCardClicked(Card* card) {
    OnCardClick.Invoke(card);
    step += 1;
    WriteCounter();

    // A touch during the mismatch display does not wait for it: both cards turn back now and the
    // touched one starts a new pair. Without the stop, OnError would later turn back the newly
    // chosen card. If OnError has already finished, isError is still set but both pointers are
    // null, so no card is turned.
    if (isError) {
        StopSequence("OnError");
        if (currentCard) {
            currentCard->Flip();
        }
        if (selectedCard) {
            selectedCard->Flip();
        }
        currentCard = nullptr;
        selectedCard = nullptr;
    }

    currentCard = card;
    card->Flip();
    isError = false;

    const DeckItem& deck = Decks::GetCurrentDeck();
    if (!selectedCard) {
        selectedCard = card;
        // The card's name stays silent while the rules are being spoken, because both use the
        // character voice.
        if (!isCompetition && VoiceOver && !questionExplanation) {
            AudioController::PlayCharacter(
                zb::Resources::LoadAudioClip(Decks::CardClipPath(static_cast<int>(deck.Type()), card->id)));
        }
        return;
    }

    // Both pointers are kept on purpose, since OnError and the next touch need them to turn the
    // cards back.
    if (selectedCard->id != currentCard->id) {
        isError = true;
        AudioController::Play(AudioController::Error);
        StartSequence("OnError", OnError());
        OnIncorrectPairSelected.Invoke();
        return;
    }

    // The second card's index comes first in the event: touching card 0 and then card 4 raises
    // OnCorrectPairSelected(4, 0).
    int i2 = IndexOf(currentCard);
    int i1 = IndexOf(selectedCard);
    for (Card* matched : {currentCard, selectedCard}) {
        matched->SetDone(true);
        if (matched->frame) {
            matched->frame->SetColor(MatchedFrameColor);
            matched->frame->SetSprite(GreyHex);
        }
    }
    selectedCard = nullptr;
    // Both cards must already be marked done here, otherwise the last pair would still count as
    // left.
    bool anyLeft = std::any_of(Cards.begin(), Cards.end(), [](const Card* c) { return !c->Done(); });
    if (anyLeft) {
        AudioController::Play(AudioController::Finded);
    } else {
        StopSequence("Question");
        OnQuestionStart.Invoke();
        AudioController::Play(AudioController::Success);
        OnGameResult.Invoke(true);
        StartSequence("OnEnd", OnEnd());
    }
    // On the last pair, listeners get OnGameResult before this event.
    OnCorrectPairSelected.Invoke(i2, i1);
}

int PairGameController::IndexOf(const Card* card) const {
    auto it = std::find(Cards.begin(), Cards.end(), card);
    return it == Cards.end() ? -1 : static_cast<int>(it - Cards.begin());
}

void PairGameController::WriteCounter() {
    if (counter) {
        counter->SetText(std::to_string(step));
    }
}

// Cards appear 0.05 apart with the same wait before the first, so the twelfth is shown after 0.6.
zb::Sequence PairGameController::ShowCards() {
    if (counterCardAnimator) {
        counterCardAnimator->GetElement()->Scale = {0.0f, 0.0f};
        counterCardAnimator->SetInteger("AnimationState", Card::SHOW);
    }
    co_await zb::Wait(showStep);
    for (size_t i = 0; i < Cards.size(); ++i) {
        Cards[i]->Show();
        if (i + 1 < Cards.size()) {
            co_await zb::Wait(showStep);
        }
    }
}

zb::Sequence PairGameController::OnError() {
    co_await zb::Wait(mismatchShown);
    if (currentCard) {
        currentCard->Flip();
    }
    if (selectedCard) {
        selectedCard->Flip();
    }
    currentCard = nullptr;
    selectedCard = nullptr;
}

zb::Sequence PairGameController::OnEnd() {
    co_await zb::Wait(endPause);
    for (Card* card : Cards) {
        card->Hide();
    }
    // A layout without a counter card shows no result and saves no record; the game simply closes
    // after the pause.
    if (counterCardAnimator) {
        // The lowest positive score for this number of pairs, over all decks. Scores of 0, 14 and
        // 10 give 10, and 0 means that there is no earlier result.
        int best = 0;
        for (const DeckItem& deck : GameManager::Progress().Decks()) {
            for (const RecordItem& record : deck.DifficultyRecords()) {
                if (record.Level() == difficulty && record.Score() > 0 && (best == 0 || record.Score() < best)) {
                    best = record.Score();
                }
            }
        }
        if (best != 0) {
            if (counterBest) {
                counterBest->SetText(std::to_string(best));
            }
            int level = Decks::GetCurrentDeck().Level();
            int result = level <= 4 ? Card::RESULT : level <= 6 ? Card::RESULT_2 : Card::RESULT_3;
            counterCardAnimator->SetInteger("AnimationState", result);
            // Saved after best was read, so the comparison below is with the earlier record.
            // Equalling it is not a new record.
            GameManager::SaveDifficultyRecord(step, difficulty);
            if (step < best) {
                if (AudioController::CharacterAudioSource) {
                    AudioController::CharacterAudioSource->Stop();
                }
                int n = zb::Random::Range(1, 4);
                auto clip = zb::Resources::LoadAudioClip(AudioController::AudioPath() + "/LevelSuccessRecord_" +
                                                         std::to_string(n));
                AudioController::PlayCharacter(clip);
                float length = clip ? clip->Length() : 0.0f;
                // A clip longer than 4.5 is heard to its end; a shorter or missing one still
                // leaves the result visible for 4.5.
                co_await zb::Wait(std::max<double>(length, resultShown));
            } else {
                co_await zb::Wait(resultShown);
            }
        } else {
            counterCardAnimator->SetInteger("AnimationState", Card::RESULT_NO_SCORE);
            GameManager::SaveDifficultyRecord(step, difficulty);
            co_await zb::Wait(firstResultShown);
        }
    }
    StopGame();
    GetElement()->SetActive(false);
    // Raised last, because a listener that starts the next game here would otherwise have its
    // board deactivated again.
    OnGameFinished.Invoke();
}

zb::Sequence PairGameController::Question() {
    questionExplanation = true;
    OnQuestionStart.Invoke();
    auto clip = zb::Resources::LoadAudioClip(AudioController::AudioPath() + "/Pairs/Question");
    AudioController::PlayCharacter(clip);
    // A missing clip waits for 0, so OnQuestionEnd is still raised and the flag cleared.
    co_await zb::Wait(clip ? clip->Length() : 0.0f);
    OnQuestionEnd.Invoke();
    questionExplanation = false;
}

std::string PairGameController::DumpState() const {
    return std::string("PairGameController finished=") + (IsGameFinished ? "1" : "0") +
           " step=" + std::to_string(step) + " pairs=" + std::to_string(difficulty) +
           (isError ? " mismatch" : "") + (isCompetition ? " competition" : "");
}
