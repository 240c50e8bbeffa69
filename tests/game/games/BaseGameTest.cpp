/*
 * Checks that a fresh game counts as finished, that raising events without handlers is harmless,
 * and that assigning a handler replaces the previous one.
 */
#include <gtest/gtest.h>

#include "game/Games/BaseGame.h"
#include "game/Games/WhereIs/WhereIsGameController.h"

TEST(BaseGameTest, NewGameIsFinishedAndUnassignedEventsDoNothing) {
    BaseGame game;
    EXPECT_TRUE(game.IsGameFinished);
    EXPECT_EQ(WhereIsGameController().QuestionCounter, 0);
    game.OnGameFinished.Invoke();
    game.OnQuestionStart.Invoke();
    game.OnQuestionEnd.Invoke();
    game.OnGameResult.Invoke(true);

    // If both handlers ran the sum would be 3.
    int results = 0;
    game.OnGameResult = [&](bool ok) { results += ok ? 1 : 100; };
    game.OnGameResult = [&](bool ok) { results += ok ? 2 : 200; };  // assigning replaces
    game.OnGameResult.Invoke(true);
    EXPECT_EQ(results, 2);
}
