#include "game/Popups/Locker.h"

#include <algorithm>
#include <string>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/LanguageController.h"

namespace {
constexpr int answerCount = 4;
constexpr int smallestNumber = 100;
constexpr int largestNumber = 999;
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
    if (zb::Element* holder = GetElement()->Find("Answers")) {
        answers = holder->GetComponentsInChildren<zb::Button>(true);
    }
    if (answers.size() != answerCount) {
        zb::Log::Error("parental gate '" + GetElement()->GetPath() + "' has " + std::to_string(answers.size()) +
                       " answer buttons instead of 4");
    }
    InitAnswers();
    GetElement()->SetActive(true);
}

void Locker::InitAnswers() {
    answersList.clear();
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

int Locker::CorrectIndex() const {
    if (answersList.empty()) {
        return -1;
    }
    return static_cast<int>(std::max_element(answersList.begin(), answersList.end()) - answersList.begin());
}

void Locker::OnAnswerClicked(int id) {
    // Only a gate on show answers: a press that arrives after the gate has closed opens nothing.
    if (!GetElement()->IsActiveInHierarchy() || answersList.empty()) {
        return;
    }
    if (id == CorrectIndex()) {
        AudioController::PlayEffect(AudioController::Success);
        answersList.clear();  // the same numbers never open the way twice
        OnCorrectAnswer.Invoke();
    } else {
        AudioController::PlayEffect(AudioController::Error);
        OnWrongAnswer.Invoke();
    }
    GetElement()->SetActive(false);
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
    return "Locker answers=" + numbers;
}
