/*
 * Deals a board that mixes cards of the asked deck with cards of other decks, and judges the taps
 * on it. The head of items is the asked deck throughout: dealing, judging, the spoken question and
 * the dump all read it, and DropAnsweredQuestion pops it. StartGame writes the deck into each
 * dealt card's id and marks the right ones with isSelected. OnCardClicked clears those marks one
 * by one, and the board is done when none is left. DealNextQuestion then feeds the rest of the
 * queue back into StartGame.
 */
#include "game/Games/FindAll/FindAllGameController.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/Audio/AudioController.h"
#include "game/Decks/Decks.h"
#include "game/GameManager.h"
#include "game/Games/Pairs/Card.h"

namespace {

constexpr int cardsPerDeck = 12;

} // namespace

// GameController::IsGameRunning counts a game as running while this flag is false, so a controller
// that has dealt nothing yet has to start out finished.
FindAllGameController::FindAllGameController() { IsGameFinished = true; }

// The relation is one-way, so the argument order matters: asking for Transport keeps Professions
// off the board, while asking for Professions lets Transport on. A deck without a case excludes
// nothing.
bool FindAllGameController::IsExcluded(DeckTypes asked, DeckTypes other) {
    using D = DeckTypes;
    switch (asked) {
    case D::ForestAnimals:
        return other == D::DomesticAnimals || other == D::Birds;
    case D::Birds:
        return other == D::DomesticAnimals || other == D::ForestAnimals;
    case D::DomesticAnimals:
        return other == D::Birds || other == D::Professions || other == D::ForestAnimals;
    case D::Vegetables:
        return other == D::Fruits || other == D::Berries;
    case D::Fruits:
        return other == D::Vegetables || other == D::Berries;
    case D::Berries:
        return other == D::Fruits || other == D::Vegetables;
    case D::Transport:
        return other == D::Professions;
    case D::Professions:
        return other == D::Sport;
    default:
        return false;
    }
}

// The level is the current deck's, even when another deck is asked. In a minigame below level 12
// the limit is one lower, except at level 1: with 5 reached, level 4 gives 4, while levels 1 and
// 12 give 5.
int FindAllGameController::LearnedLimit(DeckTypes asked) const {
    const int reached = Decks::GetDeckByType(asked).CurrentCardId();
    const int currentLevel = Decks::GetCurrentDeck().Level();
    if (isMinigames && currentLevel < 12) {
        return reached - 1 + (currentLevel == 1 ? 1 : 0);
    }
    return reached;
}

void FindAllGameController::StartGame(std::queue<DeckTypes> newItems, bool minigames) {
    isMinigames = minigames;
    OpenBoard();
    // DealNextQuestion passes this very member, so the queue is moved out into the by-value
    // parameter and back in here.
    items = std::move(newItems);
    board.clear();
    if (items.empty()) {
        return;
    }
    const DeckTypes asked = items.front();

    SetTitle(Decks::GetDeckNameByType(static_cast<int>(asked)).Name);

    // Wrong cards: every card of the other decks that do not look like the asked one, learned or not.
    std::vector<Entry> pool;
    for (auto& deck : GameManager::Progress().Decks()) {
        const DeckTypes type = deck.Type();
        if (type == asked || IsExcluded(asked, type)) {
            continue;
        }
        for (int index = 0; index < cardsPerDeck; ++index) {
            pool.push_back({type, index});
        }
    }

    // Right cards: always the newest reached card, then others below it.
    const int limit = LearnedLimit(asked);
    // Range leaves out its upper bound, as the index draws below rely on: a limit of 5 gives 2 to
    // 4 right cards, a limit of 8 or more gives 2 to 7.
    const int rightCount = zb::Random::Range(minRightCount, std::min(maxRightCount, limit));
    std::vector<Entry> entries{{asked, limit}};
    std::vector<int> learned;
    for (int index = 0; index < limit; ++index) {
        learned.push_back(index);
    }
    // Drawn indices are erased so that no card is dealt twice; limit itself is not in learned
    // because entries already starts with it.
    while (static_cast<int>(entries.size()) < rightCount && !learned.empty()) {
        int i = zb::Random::Range(0, static_cast<int>(learned.size()));
        entries.push_back({asked, learned[i]});
        learned.erase(learned.begin() + i);
    }
    while (entries.size() < cards.size() && !pool.empty()) {
        int i = zb::Random::Range(0, static_cast<int>(pool.size()));
        entries.push_back(pool[i]);
        pool.erase(pool.begin() + i);
    }

    // Drawing the entries in random order scatters the right cards, and board is filled in step,
    // so board[i] describes cards[i].
    for (Card* card : cards) {
        if (entries.empty()) {
            break;
        }
        int i = zb::Random::Range(0, static_cast<int>(entries.size()));
        const Entry entry = entries[i];
        entries.erase(entries.begin() + i);
        board.push_back(entry);

        // The id holds the deck, not the index within it; that is what OnCardClicked compares.
        card->id = static_cast<int>(entry.first);
        card->isSelected = entry.first == asked;
        if (card->back) {
            card->back->SetSprite(Decks::CardPicturePath(static_cast<int>(entry.first), entry.second));
        }
        Subscribe(card);
    }

    OnQuestionEnd.Invoke();
    StartSequence("ShowCards", ShowCards());
}

void FindAllGameController::OnCardClicked(Card* card) {
    if (items.empty()) {
        return;
    }
    const DeckTypes asked = items.front();
    if (card->id != static_cast<int>(asked)) {
        AudioController::Play(AudioController::Error);
        return;
    }
    card->isSelected = false;
    const bool moreToFind = std::any_of(cards.begin(), cards.end(), [](const Card* c) { return c->isSelected; });
    if (moreToFind) {
        AudioController::Play(AudioController::Finded);
    } else {
        SilenceQuestion();
        // The answered deck is still at the head here, so a size of 1 means that no question
        // follows.
        const bool last = items.size() == 1;
        AudioController::Play(last ? AudioController::Done : AudioController::Success);
        if (last) {
            OnGameResult.Invoke(true);
        }
        StartSequence("OnEnd", OnEnd());
    }
    card->HideWithRotation();
}

// Each clip is waited out before the next step, so the title does not talk over the question and
// OnQuestionEnd comes after both. With an empty queue the start and end events follow each other
// at once.
zb::Sequence FindAllGameController::Question() {
    OnQuestionStart.Invoke();
    if (!items.empty()) {
        NextQuestionCounter();
        const DeckTypes asked = items.front();
        const WordVowel name = Decks::GetDeckNameByType(static_cast<int>(asked));

        auto question = AudioController::WhichAreClip(QuestionCounter, name.IsVowel);
        AudioController::PlayCharacter(question);
        co_await zb::Wait(LengthOf(question));

        auto title = zb::Resources::LoadAudioClip(Decks::TitleClipPath(static_cast<int>(asked)));
        AudioController::PlayCharacter(title);
        co_await zb::Wait(LengthOf(title));
    }
    OnQuestionEnd.Invoke();
}

std::string FindAllGameController::DumpState() const {
    int left = 0;
    for (const Card* card : cards) {
        left += card->isSelected ? 1 : 0;
    }
    return std::string("FindAllGameController finished=") + (IsGameFinished ? "1" : "0") +
           " questions=" + std::to_string(items.size()) + " counter=" + std::to_string(QuestionCounter) +
           (items.empty() ? "" : " asked=" + std::to_string(static_cast<int>(items.front()))) +
           " toFind=" + std::to_string(left);
}
