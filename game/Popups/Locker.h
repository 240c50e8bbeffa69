#pragma once
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace zb {
class Button;
class Element;
class Text;
}

// The parental gate: four different three-digit numbers, and only the largest counts. A grown-up taps the
// largest number three times in a row, each time on fresh numbers; the owner's action runs after the third.
//
// New numbers come up dimmed and take a pick only once they light up, a moment later; a wrong pick dims them for
// a longer pause, twice as long after each further wrong pick in a row, and then starts again from the first
// round on new numbers. A touch on dimmed numbers is refused and keeps them dimmed for the whole wait again. A
// grown-up reads the numbers while they light up and taps once; a child drumming on the screen keeps them dimmed
// and almost never gets through. A pause outlasts closing and reopening the gate.
class Locker : public zb::Component {
public:
    static constexpr int Rounds = 3;
    static constexpr double NewNumbersWait = 1.0;  // seconds before new numbers take a pick
    static constexpr double WrongPickPause = 2.0;  // seconds after a wrong pick
    static constexpr double LongestPause = 30.0;   // the doubling stops here

    zb::Action<> OnCorrectAnswer;  // raised once the last round is passed
    zb::Action<> OnWrongAnswer;    // raised on each wrong pick; the gate stays open, paused
    zb::Action<> OnClose;
    zb::Action<> OnShow;

    zb::Text* BtnClose = nullptr;
    zb::Text* TextAttention = nullptr;
    zb::Text* TextMessage = nullptr;

    // Raises OnShow, fills the captions, starts from the first round on new numbers and shows the gate.
    void Show();
    // Bound to the answer buttons: button i (in hierarchy order under "Answers") passes i.
    void OnAnswerClicked(int id);
    // Bound to the close button: raises OnClose, then closes.
    void OnCloseClicked();
    void Close();

    const std::vector<int>& Answers() const { return answersList; }
    // The position of the largest number on show (-1 before the first showing).
    int CorrectIndex() const;
    int RoundsPassed() const { return roundsPassed; }
    // How long the numbers stay dimmed after the given count of wrong picks in a row: 2, 4, 8, 16, 30, 30... s.
    static double PauseAfter(int wrongPicksInARow);
    // Wrong picks since the gate was last passed.
    int WrongPicksInARow() const { return wrongPicks; }
    // The numbers on show take a pick now (they are lit, not dimmed).
    bool TakesPicks() const;

    void Update() override;
    std::string DumpState() const override;

private:
    void InitAnswers();
    void ShowRounds();
    void Wait(double seconds);
    void SetDimmed(bool dimmed);

    std::vector<zb::Button*> answers;
    std::vector<int> answersList;
    zb::Element* answersHolder = nullptr;
    std::vector<zb::Element*> roundMarks;  // "Rounds/Round<i>/Done", shown for each round passed
    int roundsPassed = 0;
    bool dimmed = false;
    // The numbers take picks from litAt on (the game's clock); a refused touch moves it a whole wait on.
    double litAt = 0;
    double wait = 0;
    bool pausedAfterWrongPick = false;
    int wrongPicks = 0;
};
