/*
 * Runs the gate as a small state machine driven by the clock. Wait sets litAt, the time from which
 * picks count; OnAnswerClicked judges a pick only once that time has come, and Update lights the
 * numbers up then. The position of the largest entry in answersList is the right button id, so the
 * list and the button labels are filled together in InitAnswers. The last correct pick clears the
 * state, calls OnCorrectAnswer and hides the gate.
 */
#include "game/Popups/Locker.h"

#include <algorithm>
#include <string>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/LanguageController.h"

namespace {
constexpr int answerCount = 4;
constexpr int smallestNumber = 100;
constexpr int largestNumber = 999;
constexpr float dimmedAlpha = 100.0f / 255.0f;
} // namespace

void Locker::Show() {
    OnShow.Invoke();
    if (BtnClose != nullptr) {
        BtnClose->SetText(LanguageController::CloseTitle());
    }
    if (TextAttention != nullptr) {
        TextAttention->SetText(LanguageController::AttantionTitle());
    }
    if (TextMessage != nullptr) {
        TextMessage->SetText(LanguageController::AttantionText());
    }
    answers.clear();
    answersHolder = GetElement()->Find("Answers");
    if (answersHolder != nullptr) {
        answers = answersHolder->GetComponentsInChildren<zb::Button>(true);
    }
    // A wrong count is logged and the gate still opens; InitAnswers labels only as many buttons as
    // there are.
    if (answers.size() != answerCount) {
        zb::Log::Error("parental gate '" + GetElement()->GetPath() + "' has " + std::to_string(answers.size()) +
                       " answer buttons instead of 4");
    }
    roundMarks.clear();
    for (int i = 0; i < Rounds; ++i) {
        if (zb::Element* mark = GetElement()->Find("Rounds/Round" + std::to_string(i) + "/Done")) {
            roundMarks.push_back(mark);
        }
    }
    roundsPassed = 0;
    InitAnswers();
    ShowRounds();
    // A pause still running keeps its litAt, so reopening doesn't swap it for the shorter wait;
    // one that ran out while the gate was closed is dropped here, as new numbers are already
    // drawn.
    if (!pausedAfterWrongPick || TakesPicks()) {
        pausedAfterWrongPick = false;
        Wait(NewNumbersWait);
    }
    SetDimmed(true);
    GetElement()->SetActive(true);
}

void Locker::InitAnswers() {
    answersList.clear();
    // Repeats are drawn again, so the largest number is unique and has one right button.
    while (answersList.size() < answerCount) {
        int number = zb::Random::Range(smallestNumber, largestNumber + 1);
        if (std::find(answersList.begin(), answersList.end(), number) == answersList.end()) {
            answersList.push_back(number);
        }
    }
    for (size_t i = 0; i < answers.size() && i < answersList.size(); ++i) {
        if (auto* label = answers[i]->GetElement()->GetComponentInChildren<zb::Text>(true)) {
            label->SetText(std::to_string(answersList[i]));
        }
    }
}

void Locker::ShowRounds() {
    for (size_t i = 0; i < roundMarks.size(); ++i) {
        roundMarks[i]->SetActive(static_cast<int>(i) < roundsPassed);
    }
}

void Locker::Wait(double seconds) {
    wait = seconds;
    // The length is kept in wait so that an early touch can restart it: 5 seconds into an 8 second
    // pause, a touch puts litAt 13 seconds after the wrong pick.
    litAt = zb::Time::PreciseTime() + seconds;
    SetDimmed(true);
}

void Locker::SetDimmed(bool value) {
    dimmed = value;
    if (answersHolder != nullptr) {
        answersHolder->Alpha = dimmed ? dimmedAlpha : 1.0f;
    }
}

int Locker::CorrectIndex() const {
    if (answersList.empty()) {
        return -1;
    }
    return static_cast<int>(std::max_element(answersList.begin(), answersList.end()) - answersList.begin());
}

double Locker::PauseAfter(int wrongPicksInARow) {
    double pause = WrongPickPause;
    // Five wrong picks give 2, 4, 8, 16, 32, cut to 30; the loop ends once the limit is reached,
    // so a large count can't overflow.
    for (int i = 1; i < wrongPicksInARow && pause < LongestPause; ++i) {
        pause *= 2;
    }
    return std::min(pause, LongestPause);
}

bool Locker::TakesPicks() const { return zb::Time::PreciseTime() >= litAt; }

void Locker::OnAnswerClicked(int id) {
    // Only a gate on show answers: a press that arrives after the gate has closed opens nothing.
    if (!GetElement()->IsActiveInHierarchy() || answersList.empty()) {
        return;
    }
    if (!TakesPicks()) {
        Wait(wait);  // too soon: the numbers stay dimmed for the whole wait again
        return;
    }
    if (id != CorrectIndex()) {
        AudioController::PlayEffect(AudioController::Error);
        roundsPassed = 0;
        ShowRounds();
        // Tells Update to draw new numbers when the pause ends; until then the old ones stay up,
        // dimmed.
        pausedAfterWrongPick = true;
        ++wrongPicks;
        Wait(PauseAfter(wrongPicks));
        OnWrongAnswer.Invoke();
        return;
    }
    ++roundsPassed;
    if (roundsPassed < Rounds) {
        AudioController::PlayEffect(AudioController::Finded);
        InitAnswers();
        ShowRounds();
        Wait(NewNumbersWait);
        return;
    }
    AudioController::PlayEffect(AudioController::Success);
    answersList.clear();  // the same numbers never open the way twice
    roundsPassed = 0;
    // Reset only here, so closing the gate doesn't shorten later pauses.
    wrongPicks = 0;
    ShowRounds();
    OnCorrectAnswer.Invoke();
    GetElement()->SetActive(false);
}

void Locker::Update() {
    if (!dimmed || !TakesPicks()) {
        return;
    }
    SetDimmed(false);
    // After the ordinary wait the numbers just light up, since they were new when it began.
    if (pausedAfterWrongPick) {
        // The pause is over: the first round again, on new numbers.
        pausedAfterWrongPick = false;
        InitAnswers();
    }
}

void Locker::OnCloseClicked() {
    OnClose.Invoke();
    Close();
}

void Locker::Close() { GetElement()->SetActive(false); }

std::string Locker::DumpState() const {
    std::string numbers;
    for (int n : answersList) {
        numbers += (numbers.empty() ? "" : ",") + std::to_string(n);
    }
    return "Locker answers=" + numbers + " round=" + std::to_string(roundsPassed + 1) + "/" +
           std::to_string(Rounds) + " lit=" + (TakesPicks() ? "1" : "0");
}
