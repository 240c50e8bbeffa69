/*
 * Takes a question game from a right answer to the next question or the end, with the queue itself
 * left to the derived class.
 */
#include "game/Games/QuestionGame.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "game/Audio/AudioController.h"

void QuestionGame::VoiceQuestion() {
    StopSequence("Question");
    StartSequence("Question", Question());
}

void QuestionGame::NextQuestionCounter() {
    QuestionCounter += 1;
    if (QuestionCounter >= 4) {
        QuestionCounter = 1;
    }
}

void QuestionGame::SilenceQuestion() {
    StopSequence("Question");
    if (AudioController::CharacterAudioSource) {
        AudioController::CharacterAudioSource->Stop();
    }
    OnQuestionStart.Invoke();
}

void QuestionGame::AnswerRight() {
    // The answered question leaves the queue only in MoveOn, so a count of 1 here means that it
    // was the last.
    if (QuestionsLeft() == 1) {
        OnGameResult.Invoke(true);
        AudioController::Play(AudioController::Done);
    } else {
        AudioController::Play(AudioController::Finded);
    }
    SilenceQuestion();
    StartSequence("OnEnd", OnEnd());
}

void QuestionGame::MoveOn() {
    DropAnsweredQuestion();
    if (QuestionsLeft() > 0) {
        DealNextQuestion();
    } else {
        GetElement()->SetActive(false);
        StopGame();
        // Raised after the game is closed, so a listener can start a new one without it being
        // stopped again.
        OnGameFinished.Invoke();
    }
}

float QuestionGame::LengthOf(const std::shared_ptr<zb::AudioClip>& clip) { return clip ? clip->Length() : 0.0f; }
