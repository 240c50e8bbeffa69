#pragma once
#include <queue>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/Games/QuestionGame.h"
#include "game/Games/WhoIsIt/AnswerButton.h"
#include "game/Games/WhoIsIt/IdVowel.h"
#include "game/Games/WhoIsIt/QuestionMark.h"

class Card;

// The who-is-it game: one picture of the current deck and a few buttons with names; the voice asks who it is
// and reads every answer, and the child taps the right name. One question per card id of the queue.
class WhoIsItGameController : public QuestionGame {
public:
    WhoIsItGameController();

    // Set by the scene.
    std::vector<::QuestionMark*> QuestionMarks;
    std::vector<::AnswerButton*> AnswerButton;  // in display order; their number is the number of answers
    ::Card* Card = nullptr;                     // the picture

    // Starts the question for the head of `items` (the queue is taken over and consumed by the game).
    void StartGame(std::queue<int> items);
    void StopGame() override;
    // VoiceQuestion() repeats the question and the answers, hinting each answer as it is read.

    // Bound to each answer button's click, with that button.
    void OnButtonClicked(::AnswerButton* button);
    // The picture card's show-end event.
    void OnShowAnimationEnd(::Card* card);

    // Answers whose vowel flag equals the asked card's come first; each group keeps its drawn order.
    static std::vector<IdVowel> OrderByVowel(std::vector<IdVowel> answers, bool askedIsVowel);
    const std::queue<int>& Items() const { return items; }
    std::string DumpState() const override;

private:
    // Puts out every answer's light: a reading cut short leaves none lit.
    void UnlightAnswers();
    zb::Sequence ShowAnswers();
    zb::Sequence OnEnd() override;
    zb::Sequence Question() override;
    size_t QuestionsLeft() const override { return items.size(); }
    void DropAnsweredQuestion() override { items.pop(); }
    void DealNextQuestion() override { StartGame(std::move(items)); }
    bool FirstAnswerIsVowel() const;

    std::queue<int> items;
};
