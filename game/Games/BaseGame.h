#pragma once
#include "engine/core/Action.h"
#include "engine/core/Component.h"

// The common base of the five game controllers: the events through which a game reports its progress and
// its result, and the running flag. The three question games share more in QuestionGame.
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
};
