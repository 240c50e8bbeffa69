#pragma once
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Component.h"

// The common base of the five game controllers: the events through which a game reports its progress and
// its result, the running flag, and the counter that picks a recorded variant of a spoken question.
//
// Per run the events come in this order: zero or more OnQuestionStart / OnQuestionEnd pairs around spoken
// questions (a question stopped before its end raises no OnQuestionEnd), at most one OnGameResult, then
// OnGameFinished once the game's panel is gone. A stop from outside (StopGame) raises none of them.
//
// Each derived game offers StartGame(...) with its own arguments, StopGame() and VoiceQuestion().
class BaseGame : public zb::Component {
public:
    BaseGame() = default;

    // Each holds one listener, assigned by the owner; raising an unassigned one does nothing.
    zb::Action<> OnGameFinished;
    zb::Action<> OnQuestionStart;
    zb::Action<> OnQuestionEnd;
    zb::Action<bool> OnGameResult;

    // True while the game is not running: before the first start and after a stop.
    bool IsGameFinished = true;
    // Counter of spoken questions: runs 1, 2, 3, 1, ... (a value that would reach 4 becomes 1). Never reset.
    int32_t QuestionCounter = 0;

protected:
    // Moves QuestionCounter on to the next recording: 1, 2, 3, 1, ...
    void NextQuestionCounter();
};
