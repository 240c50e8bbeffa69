/*
 * Steps the question counter through 1, 2, 3 and back to 1.
 */
#include "game/Games/BaseGame.h"

void BaseGame::NextQuestionCounter() {
    QuestionCounter += 1;
    if (QuestionCounter >= 4) {
        QuestionCounter = 1;
    }
}
