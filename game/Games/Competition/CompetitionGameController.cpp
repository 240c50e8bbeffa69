/*
 * Runs a match of pairs between the child and either a friend on the same screen or the computer.
 * StartGame wires the events and shows the player cards; the end of the first card's show clip
 * starts the board. From then on the pairs game reports each result: a found pair keeps the turn,
 * a mismatch passes it on, and timed sequences pace the change. The computer plays by clicking
 * cards itself, guided by rememberCards, a memory fed by chance. A finished board leads through
 * the winner's clip to OnMatchEnd.
 */
#include "game/Games/Competition/CompetitionGameController.h"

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
#include "game/Games/Competition/CharacterAvatar.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/Games/Pairs/Card.h"
#include "game/Games/Pairs/PairGameController.h"
#include "game/LanguageController.h"
#include "game/SettingsContoller.h"

namespace {
constexpr double friendPause = 1.5;
constexpr double computerPause = 1.0;
constexpr double thinking = 1.5;
constexpr double lastPairTouch = 1.0;
constexpr double turnBackPause = 1.5;
constexpr double thinkAfterTurnBack = 0.5;

void ShowScore(zb::Text* label, int32_t score) {
    if (label) {
        label->SetText(std::to_string(score));
    }
}
}  // namespace

// Scales the base chance c by the score, f for the first player and s for the second, and never
// returns more than c. With c = 40, a score of 1:3 gives 40 * 2 / 5 = 16, and 0:0 gives 40 * 1 / 2
// = 20.
int32_t CompetitionGameController::RememberChance(int32_t c, int32_t f, int32_t s) {
    float v;
    if (f > s) {
        // Here (s + 1) / (f + 1) is below 1, so the value is never under c and the cap brings it
        // back to c: 40 at 3:1 gives 40 - 20 + 40 = 60, returned as 40. While the child leads, the
        // computer therefore remembers at the full base chance.
        v = static_cast<float>(c) - static_cast<float>(c * (s + 1)) / static_cast<float>(f + 1) + static_cast<float>(c);
    } else {
        // The divisor is always larger than f + 1 here, so even a level score stays below a
        // positive base. A base of 50 at 0:2 gives 12.5, which rounds to 12.
        v = static_cast<float>(c * (f + 1)) / static_cast<float>(s + 2);
    }
    // Halves go to the even neighbour (the default rounding mode).
    auto rounded = static_cast<int32_t>(std::nearbyint(v));
    return std::min(rounded, c);
}

int32_t CompetitionGameController::GetRememberChance() {
    int32_t value = RememberChance(rememberChance, FirstPlayerScore, SecondPlayerScore);
    zb::Log::Info("CCCAAAANNCCCEE  " + std::to_string(value));
    return value;
}

void CompetitionGameController::StartGame(int firstPlayer, int secondPlayer, bool isMinigameMode,
                                          bool twoPlayersGame) {
    // The parameters hide the fields of the same name, hence `this->`.
    this->twoPlayersGame = twoPlayersGame;
    this->isMinigameMode = isMinigameMode;
    secondPlayerFrameColor = twoPlayersGame ? friendFrameColor : characterColor;
    secondPlayerBackColor = twoPlayersGame ? friendBackColor : characterColor;

    AudioController::StartCompetition();
    if (TextWinner) {
        TextWinner->SetText(LanguageController::WinnerTitle());
    }

    IsGameFinished = false;
    if (WinnerPanel) {
        WinnerPanel->SetActive(false);
    }
    GetElement()->SetActive(true);

    FirstPlayer->InitAvatar(firstPlayer);
    SecondPlayer->InitAvatar(secondPlayer);

    FirstPlayerScore = 0;
    SecondPlayerScore = 0;
    ShowScore(FirstPlayerCounter, 0);
    ShowScore(SecondPlayerCounter, 0);
    isFirstPlayerTurn = true;
    rememberCards.clear();

    // These are plain assignments, so starting again replaces the earlier listener instead of
    // adding a second one.
    PairGameController->OnCorrectPairSelected = [this](int32_t i2, int32_t i1) { OnPairFound(i2, i1); };
    PairGameController->OnGameFinished = [this] { OnBoardFinished(); };
    PairGameController->OnIncorrectPairSelected = [this] { OnMismatch(); };
    // One listener per match, even when a match is started again while one still runs.
    PairGameController->OnCardClick.Remove(this, &CompetitionGameController::OnCardClicked);
    PairGameController->OnCardClick.Add(this, &CompetitionGameController::OnCardClicked);

    // Only the first player's card starts the board. Listening to both cards would start it twice.
    FirstPlayer->OnShowEnd = [this] { OnBoardStart(); };
    // Both cards are wired because either may win, but only the winner plays a win clip. The
    // loser's hide clip ends in OnHideEnd, which raises nothing, so the match ends once.
    FirstPlayer->OnWinAnimationEnd = [this] { OnMatchEnd(); };
    SecondPlayer->OnWinAnimationEnd = [this] { OnMatchEnd(); };

    for (CharacterCard* player : {FirstPlayer, SecondPlayer}) {
        player->GetElement()->SetActive(true);
    }
    FirstPlayer->SetAnimationState(CharacterCard::SHOW_LEFT);
    SecondPlayer->SetAnimationState(CharacterCard::SHOW_RIGHT);
    for (CharacterCard* player : {FirstPlayer, SecondPlayer}) {
        if (player->animator) {
            player->animator->Evaluate();
        }
    }

    // The spoken explanation belongs to the first competition: no deck completed yet, level 4, and
    // the stored flag not set. The flag is set before speaking, so the explanation is not started
    // again if it is cut short.
    if (Decks::GetCompletedDecks().empty() && Decks::GetCurrentDeck().Level() == 4 &&
        !SettingsContoller::GetFirstCompetitionExplanationState()) {
        SettingsContoller::SetFirstCompetitionExplanationState(true);
        VoiceQuestion();
    }
}

void CompetitionGameController::OnBoardStart() {
    FirstPlayer->SetState(CharacterCard::ACTIVE);
    SecondPlayer->SetState(CharacterCard::INACTIVE);
    int level = Decks::GetCurrentDeck().Level();
    // Below level 8 the base is 0, and RememberChance then yields 0 at any score.
    rememberChance = level >= 8 ? MaxRememberChance : 0;
    // Whole-number division turns levels 4, 8 and 12 into 1, 2 and 3.
    PairGameController->StartGame(level / 4, true, isMinigameMode);
}

// A found pair leaves isFirstPlayerTurn alone, so the finder plays on. The computer needs a new
// EnemyTurn for that; a friend simply goes on touching cards, and only the pair's frames are
// marked here.
void CompetitionGameController::OnPairFound(int32_t i2, int32_t i1) {
    if (isFirstPlayerTurn) {
        FirstPlayer->StartAnimation(CharacterAvatar::HAPPY_1);
        FirstPlayerScore += 1;
        ShowScore(FirstPlayerCounter, FirstPlayerScore);
        return;
    }
    SecondPlayer->StartAnimation(CharacterAvatar::HAPPY_1);
    SecondPlayerScore += 1;
    ShowScore(SecondPlayerCounter, SecondPlayerScore);
    if (!twoPlayersGame) {
        StartSequence("EnemyTurn", EnemyTurn());
    } else {
        auto& cards = PairGameController->Cards;
        if (i2 >= 0 && i1 >= 0 && i2 < static_cast<int32_t>(cards.size()) && i1 < static_cast<int32_t>(cards.size())) {
            MarkSecondPlayerPair(cards[i2], cards[i1]);
        }
    }
}

void CompetitionGameController::OnMismatch() {
    bool wasChildTurn = isFirstPlayerTurn;
    // Flipped at once, before the pauses of the turn change, so OnCardClicked and the scoring
    // follow the new turn from this moment. The old value is kept to choose whose reaction to
    // play.
    isFirstPlayerTurn = !isFirstPlayerTurn;
    if (wasChildTurn) {
        FirstPlayer->StartAnimation(CharacterAvatar::SAD_1);
        SwitchToEnemyTurn();
    } else {
        SecondPlayer->StartAnimation(CharacterAvatar::SAD_1);
        if (twoPlayersGame) {
            // The friend was playing by touch, so the cards are locked until CharacterTurn enables
            // them after its pause.
            PairGameController->MakeCardsNonInteractable();
        }
        SwitchToCharacterTurn();
    }
}

void CompetitionGameController::SwitchToEnemyTurn() {
    FirstPlayer->SetState(CharacterCard::INACTIVE);
    SecondPlayer->SetState(CharacterCard::ACTIVE);
    if (twoPlayersGame) {
        PairGameController->MakeCardsNonInteractable();
    } else {
        PairGameController->DisableCards(secondPlayerBackColor);
    }
    StartSequence("EnemyTurn", EnemyTurn());
}

void CompetitionGameController::SwitchToCharacterTurn() { StartSequence("CharacterTurn", CharacterTurn()); }

zb::Sequence CompetitionGameController::CharacterTurn() {
    co_await zb::Wait(turnBackPause);
    FirstPlayer->SetState(CharacterCard::ACTIVE);
    SecondPlayer->SetState(CharacterCard::INACTIVE);
    PairGameController->EnableCards();
    co_await zb::Wait(thinkAfterTurnBack);
    FirstPlayer->StartAnimation(CharacterAvatar::THINKING_1);
}

// Plays one turn of the second player. For a friend it only opens the board after a pause. The
// computer tries a pair it remembers, then a random card with a remembered partner, then two
// random cards. A pair leads back here through OnPairFound, a mismatch to the child through
// OnMismatch.
zb::Sequence CompetitionGameController::EnemyTurn() {
    std::vector<Card*> open;
    for (Card* card : PairGameController->Cards) {
        if (!card->Done()) {
            open.push_back(card);
        }
    }
    if (open.empty()) {
        co_return;  // the last pair was just found
    }
    co_await zb::Wait(twoPlayersGame ? friendPause : computerPause);

    if (twoPlayersGame) {
        SecondPlayer->StartAnimation(CharacterAvatar::THINKING_1);
        PairGameController->DisableCards(secondPlayerBackColor);
        PairGameController->MakeCardsInteractable();
        co_return;  // the friend plays by touch
    }

    // With just the last two cards left there is nothing to choose, so the thinking pose is
    // skipped and the touches come 1.0 apart instead of 1.5.
    bool manyLeft = open.size() > 2;
    if (manyLeft) {
        SecondPlayer->StartAnimation(CharacterAvatar::THINKING_1);
        co_await zb::Wait(thinking);
    }
    double betweenTouches = manyLeft ? thinking : lastPairTouch;

    // At 2:4 the memory is emptied, and this turn falls through to the random choice below.
    if (SecondPlayerScore - FirstPlayerScore >= 2) {
        ClearMemory();  // far ahead: it lets its memory go
    }
    // Pairs found since these cards were remembered may still be in memory. Left there, they could
    // be chosen as a known pair and clicked again.
    std::erase_if(rememberCards, [](const Card* card) { return card->Done(); });

    std::vector<std::vector<Card*>> knownPairs;
    for (Card* remembered : rememberCards) {
        std::vector<Card*> same;
        for (Card* other : rememberCards) {
            if (other->id == remembered->id) {
                same.push_back(other);
            }
        }
        // Every known pair enters the list twice, once from each of its cards, so the draw below
        // stays even between pairs. The count of two relies on a card being remembered only once,
        // which the callers of Remember check.
        if (same.size() == 2) {
            knownPairs.push_back(same);
        }
    }
    if (!knownPairs.empty()) {
        int r = zb::Random::Range(0, static_cast<int>(knownPairs.size()));
        Card* first = knownPairs[r][0];
        Card* second = knownPairs[r][1];
        first->OnClicked();
        co_await zb::Wait(betweenTouches);
        second->OnClicked();
        MarkSecondPlayerPair(first, second);
        // After scoring from memory the computer forgets everything, including other pairs it
        // knew.
        ClearMemory();
        co_return;
    }

    int count = static_cast<int>(open.size());
    int f = zb::Random::Range(0, count);
    int k = zb::Random::Range(0, count - 1);
    // Draws a second card that is never the first: k has one value fewer than count, and values
    // from f upwards move up by one. With six cards and f = 2, k = 1 stays 1, k = 2 becomes 3 and
    // k = 4 becomes 5.
    int s = k >= f ? k + 1 : k;
    // No complete pair is known at this point, so an already remembered first card has no
    // remembered partner and the random second card stands.
    if (!IsRemembered(open[f])) {
        auto partner = std::find_if(rememberCards.begin(), rememberCards.end(),
                                    [&](const Card* card) { return card->id == open[f]->id; });
        if (partner != rememberCards.end()) {
            // The partner is found in `open` because finished cards have been removed from memory
            // above. It replaces the random second card, so the pair is certain.
            s = static_cast<int>(std::find(open.begin(), open.end(), *partner) - open.begin());
        } else {
            // Each card gets its own draw, so both, one or neither may enter the memory for a
            // later turn.
            int x = zb::Random::Range(0, 100);
            if (x <= GetRememberChance()) {
                Remember(open[f]);
            }
            int y = zb::Random::Range(0, 100);
            if (y <= GetRememberChance() && !IsRemembered(open[s])) {
                Remember(open[s]);
            }
        }
    }
    Card* first = open[f];
    Card* second = open[s];
    first->OnClicked();
    co_await zb::Wait(betweenTouches);
    second->OnClicked();
    // Reached by a remembered partner or by plain luck; the frames are marked and the memory
    // emptied just as for a known pair.
    if (first->id == second->id) {
        MarkSecondPlayerPair(first, second);
        ClearMemory();
    }
}

void CompetitionGameController::OnCardClicked(Card* card) {
    // The computer learns here only from the child's touches; what it learns from its own cards is
    // decided in EnemyTurn.
    if (!isFirstPlayerTurn) {
        return;
    }
    int x = zb::Random::Range(0, 100);
    if (x <= GetRememberChance() && !IsRemembered(card)) {
        Remember(card);
    }
}

void CompetitionGameController::OnBoardFinished() {
    if (AudioController::CharacterAudioSource) {
        AudioController::CharacterAudioSource->Stop();
    }
    OnQuestionStart.Invoke();
    FirstPlayer->SetState(CharacterCard::DISABLE);
    SecondPlayer->SetState(CharacterCard::DISABLE);
    const DeckItem& deck = Decks::GetCurrentDeck();
    std::string folder = AudioController::AudioPath();
    // The first player has to be strictly ahead. A draw such as 3:3 takes the other branch and
    // reports false.
    if (FirstPlayerScore > SecondPlayerScore) {
        // On level 12 of a deck not yet completed, outside minigame mode, the winning clip is left
        // out; the result and the card clips go on as usual.
        bool quietWin = !isMinigameMode && deck.Level() == 12 && !deck.IsCompleted();
        if (!twoPlayersGame && !quietWin) {
            AudioController::PlayCharacter(zb::Resources::LoadAudioClip(folder + "/Competition/CompetitionWin"));
        }
        OnGameResult.Invoke(true);
        FirstPlayer->SetAnimationState(CharacterCard::WIN_LEFT);
        SecondPlayer->SetAnimationState(CharacterCard::HIDE);
    } else {
        OnGameResult.Invoke(false);
        if (!twoPlayersGame) {
            AudioController::PlayCharacter(zb::Resources::LoadAudioClip(folder + "/Competition/CompetitionLose"));
        }
        FirstPlayer->SetAnimationState(CharacterCard::HIDE);
        SecondPlayer->SetAnimationState(CharacterCard::WIN_RIGHT);
    }
    if (WinnerPanel) {
        WinnerPanel->SetActive(true);
    }
}

void CompetitionGameController::OnMatchEnd() {
    // Stopping comes first, so the listener finds the game finished and its panel hidden, and a
    // match it starts is not closed again by this call.
    StopGame();
    OnGameFinished.Invoke();
}

void CompetitionGameController::VoiceQuestion() {
    // A repeated request starts the question over. The sequence that was cut off never reaches its
    // OnQuestionEnd.
    StopSequence("Question");
    StartSequence("Question", Question());
}

zb::Sequence CompetitionGameController::Question() {
    OnQuestionStart.Invoke();
    auto clip = zb::Resources::LoadAudioClip(AudioController::AudioPath() + "/Competition/Question");
    AudioController::PlayCharacter(clip);
    // A missing clip gives a wait of zero, so OnQuestionEnd still follows.
    co_await zb::Wait(clip ? clip->Length() : 0.0f);
    OnQuestionEnd.Invoke();
}

void CompetitionGameController::StopGame() {
    if (IsGameFinished) {
        return;
    }
    // Set before the rest, so that a further StopGame during the shutdown returns at once. No
    // event is raised here; OnMatchEnd adds OnGameFinished for a match played to its end.
    IsGameFinished = true;
    PairGameController->StopGame();
    PairGameController->OnCardClick.Remove(this, &CompetitionGameController::OnCardClicked);
    for (CharacterCard* player : {FirstPlayer, SecondPlayer}) {
        player->SetState(CharacterCard::DISABLE);
        player->GetElement()->SetActive(false);
    }
    AudioController::EndCompetition();
    GetElement()->SetActive(false);
}

bool CompetitionGameController::IsRemembered(const Card* card) const {
    return std::find(rememberCards.begin(), rememberCards.end(), card) != rememberCards.end();
}

void CompetitionGameController::Remember(Card* card) {
    rememberCards.push_back(card);
    auto names = Decks::GetDeckCardNamesById(static_cast<int>(Decks::GetCurrentDeck().Type()));
    // The name is only for the log, and an id outside the deck's list prints as "?".
    std::string name = card->id >= 0 && card->id < static_cast<int>(names.size()) ? names[card->id].Name : "?";
    zb::Log::Info("REMEMBER " + name);
}

void CompetitionGameController::ClearMemory() {
    rememberCards.clear();
    zb::Log::Info("REMEMBER CLEAR !!!!!!!!!!!!");
}

// Gives both cards the second player's frame, for the friend's pairs and the computer's alike.
// Cards without a frame are passed over.
void CompetitionGameController::MarkSecondPlayerPair(Card* a, Card* b) {
    for (Card* card : {a, b}) {
        if (card->frame) {
            card->frame->SetSprite(PairGameController->Hex);
            card->frame->SetColor(secondPlayerFrameColor);
        }
    }
}

// Puts the state on one line, for example "CompetitionGameController finished=0 score=3:2
// turn=first computer memory=4".
std::string CompetitionGameController::DumpState() const {
    return std::string("CompetitionGameController finished=") + (IsGameFinished ? "1" : "0") + " score=" +
           std::to_string(FirstPlayerScore) + ":" + std::to_string(SecondPlayerScore) +
           (isFirstPlayerTurn ? " turn=first" : " turn=second") + (twoPlayersGame ? " friend" : " computer") +
           " memory=" + std::to_string(rememberCards.size());
}
