#pragma once
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace zb {
class Button;
class Text;
}

// The parental gate: four different three-digit numbers, and only pressing the largest lets the owner's
// action run. Every showing draws new numbers; there is no limit on attempts.
class Locker : public zb::Component {
public:
    zb::Action<> OnCorrectAnswer;
    zb::Action<> OnWrongAnswer;
    zb::Action<> OnClose;
    zb::Action<> OnShow;

    zb::Text* BtnClose = nullptr;
    zb::Text* TextAttention = nullptr;
    zb::Text* TextMessage = nullptr;

    // Raises OnShow, fills the captions, draws new numbers onto the answer buttons and shows the gate.
    void Show();
    // Bound to the answer buttons: button i (in hierarchy order under "Answers") passes i.
    void OnAnswerClicked(int id);
    // Bound to the close button: raises OnClose, then closes.
    void OnCloseClicked();
    void Close();

    const std::vector<int>& Answers() const { return answersList; }
    // The position of the largest number on show (-1 before the first showing).
    int CorrectIndex() const;

    std::string DumpState() const override;

private:
    void InitAnswers();

    std::vector<zb::Button*> answers;
    std::vector<int> answersList;
};
