#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Sequence.h"
#include "game/Games/BaseGame.h"

namespace zb {
class AudioClip;
}

// The common part of the three question games (where-is, find-all, who-is-it). Each holds a queue of
// questions; Question() speaks the head one and VoiceQuestion() repeats it. A right answer silences the
// question at once and starts OnEnd(), which clears the board and then calls MoveOn(): the next question,
// or the game's end once the queue is empty.
class QuestionGame : public BaseGame {
public:
    // Counter of spoken questions: runs 1, 2, 3, 1, ... (a value that would reach 4 becomes 1). Never reset.
    int32_t QuestionCounter = 0;

    // Speaks the question again from its start.
    void VoiceQuestion();
    // Ends the game at once; does nothing when it is not running.
    virtual void StopGame() = 0;

protected:
    // How long the board of an answered question takes to clear.
    static constexpr double ClearTime = 0.75;

    // The spoken question of the head of the queue, between OnQuestionStart and OnQuestionEnd.
    virtual zb::Sequence Question() = 0;
    // Clears the board of the answered question, then calls MoveOn().
    virtual zb::Sequence OnEnd() = 0;
    // The questions still in the queue, the one asked included.
    virtual size_t QuestionsLeft() const = 0;
    // Takes the answered question off the queue.
    virtual void DropAnsweredQuestion() = 0;
    // Deals the board for the new head of the queue.
    virtual void DealNextQuestion() = 0;

    // Moves QuestionCounter on to the next recording: 1, 2, 3, 1, ...
    void NextQuestionCounter();
    // Stops the spoken question and the voice at once; OnQuestionStart keeps the question button dimmed while
    // the board clears.
    void SilenceQuestion();
    // A right answer: the last question's wins the game (Done), any other is praised (Finded); then the
    // question is silenced and the board clears.
    void AnswerRight();
    // After OnEnd() has cleared the board: the next question, or the game's end.
    void MoveOn();

    // The length of a clip that may be missing (then 0).
    static float LengthOf(const std::shared_ptr<zb::AudioClip>& clip);
};
