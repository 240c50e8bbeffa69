/*
 * Checks the pairs game from the deal to the end of a board: which cards are dealt and where, how
 * touches, misses and matches are answered, and when results, sounds and the finish come. The
 * fixture records the board's callbacks as strings in one events list, so a test can compare their
 * order as well as their presence. Most timing checks run to just before a due moment, look, then
 * run just past it. Deal and NewestCardId are tested without a board, and the random ones by
 * counting over many rounds.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GamesFixture.h"
#include "game/Decks/Decks.h"
#include "game/SettingsContoller.h"

namespace {

class PairGameTest : public GamesFixture {
protected:
    // The base SetUp comes first because it installs the platform and the audio that the settings
    // and the board then work with.
    void SetUp() override {
        GamesFixture::SetUp();
        SettingsContoller::SetFirstPairExplanationState(true);  // no spoken rules unless a test asks
        // Entries are {number, pairs, counter}. Number 3 has no counter and 4 to 9 are absent; the
        // competition and fallback tests depend on both.
        board = MakeBoard(tree.Root(), "PairGame", {{1, 2, true}, {2, 3, true}, {3, 4, false}, {10, 11, true}});
        board->OnQuestionStart = [this] { events.push_back("QuestionStart"); };
        board->OnQuestionEnd = [this] { events.push_back("QuestionEnd"); };
        board->OnGameResult = [this](bool ok) { events.push_back(ok ? "Result(true)" : "Result(false)"); };
        board->OnGameFinished = [this] { events.push_back("Finished"); };
        board->OnCorrectPairSelected = [this](int i2, int i1) {
            events.push_back("Pair(" + std::to_string(i2) + "," + std::to_string(i1) + ")");
        };
        board->OnIncorrectPairSelected = [this] { events.push_back("Mismatch"); };
    }

    // Plays the board without a mistake, from the first card left each time.
    // Ends right after the last pair.
    void SolvePerfectly() {
        // Skips cards already matched as the partner of an earlier one. The 0.1 s pause falls
        // between pairs, not before the first or after the last, so callers can time the ending
        // from the last touch. A board of 2 pairs takes 4 touches.
        bool first = true;
        for (Card* card : board->Cards) {
            if (card->Done()) {
                continue;
            }
            if (!first) {
                Run(0.1);
            }
            first = false;
            Tap(card);
            Tap(PartnerOf(board->Cards, card));
        }
    }
    // Needs a running layout with a counter; on layout 3 CounterAnimator is null.
    int CounterState() const { return board->CounterAnimator()->GetInteger("AnimationState"); }
    std::string CounterText() const {
        return board->CounterAnimator()->GetElement()->Find("TextCounter")->GetComponent<zb::Text>()->GetText();
    }

    PairGameController* board = nullptr;
    std::vector<std::string> events;
};

TEST(PairDealTest, NewestCardByLevel) {
    // Index 0 is level 1. The minigame row is the level row one level behind, with 2 at its start:
    // a minigame at level 5 uses card 5, which level 4 uses in level play.
    const int levelPlay[] = {3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11, 11};
    const int minigame[] = {2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11};
    for (int level = 1; level <= 13; ++level) {
        EXPECT_EQ(PairGameController::NewestCardId(level, false), levelPlay[level - 1]) << level;
        EXPECT_EQ(PairGameController::NewestCardId(level, true), minigame[level - 1]) << level;
        // Ties the function to the deck's own idea of its current card, so the two cannot drift
        // apart unnoticed.
        DeckItem deck(0, level, false, 0, {});
        EXPECT_EQ(PairGameController::NewestCardId(level, false), deck.CurrentCardId()) << level;
    }
}

TEST(PairDealTest, EveryBoardHoldsTheNewestCardAndDifferentOlderOnesEvenly) {
    // 4 pairs around card 6: card 6 twice and 3 of the 6 older cards, each chosen with probability 1/2.
    zb::Random::Seed(7);
    const int runs = 6000;
    std::map<int, int> chosen;
    for (int run = 0; run < runs; ++run) {
        std::vector<int> deal = PairGameController::Deal(6, 4);
        ASSERT_EQ(deal.size(), 8u);
        std::map<int, int> counts;
        for (int id : deal) {
            counts[id] += 1;
        }
        // Four different ids among eight cards, each twice, means no pair is dealt double and no
        // card is left without a partner.
        ASSERT_EQ(counts.size(), 4u);
        ASSERT_EQ(counts[6], 2);
        for (auto [id, n] : counts) {
            ASSERT_EQ(n, 2);
            ASSERT_GE(id, 0);
            ASSERT_LE(id, 6);
            if (id != 6) {
                chosen[id] += 1;
            }
        }
    }
    // Expected 3000 each, standard deviation about 39: a wrong draw (a skipped or repeated candidate) is far
    // outside these bounds, a fair one inside for any seed in practice.
    for (int id = 0; id < 6; ++id) {
        // The bounds lie 250 from the expected 3000, more than six standard deviations.
        EXPECT_GT(chosen[id], 2750) << id;
        EXPECT_LT(chosen[id], 3250) << id;
    }
}

TEST(PairDealTest, ABoardLargerThanTheLevelStillDealsDistinctPairs) {
    zb::Random::Seed(3);
    // Newest card 2 offers ids 0 to 2, three pictures for five pairs, so at least two must come
    // from beyond the level. They still have to be different and below 12.
    std::vector<int> deal = PairGameController::Deal(2, 5);
    std::set<int> ids(deal.begin(), deal.end());
    EXPECT_EQ(deal.size(), 10u);
    EXPECT_EQ(ids.size(), 5u);
    for (int id : ids) {
        EXPECT_LT(id, 12);
    }
}

TEST_F(PairGameTest, PicturesLieEvenlyOverTheBoard) {
    // Where the newest card lands: each of the 6 places of a 3-pair board holds it 1/3 of the time.
    SetDeckLevel(2);  // newest card 4
    std::vector<int> atPlace(6, 0);
    const int runs = 1800;
    for (int run = 0; run < runs; ++run) {
        board->StartGame(2, false, false);
        for (size_t i = 0; i < board->Cards.size(); ++i) {
            // The newest card is on the board twice, so the six counts add up to 3600 over 1800
            // deals, 600 for each place.
            atPlace[i] += board->Cards[i]->id == 4 ? 1 : 0;
        }
        board->StopGame();
    }
    for (int n : atPlace) {
        // 80 either way is four standard deviations, wide enough for a fair shuffle and narrow
        // enough to show a favoured place.
        EXPECT_GT(n, 520);  // expected 600, sd 20
        EXPECT_LT(n, 680);
    }
}

TEST_F(PairGameTest, StartLaysOutTheLayoutAndDressesItsCards) {
    SetDeckLevel(1);
    // The first argument picks the layout: "2" has 3 pairs, which is the difficulty checked below.
    // Level 1 makes card 3 the newest.
    board->StartGame(2, false, false);
    EXPECT_FALSE(board->IsGameFinished);
    EXPECT_TRUE(board->GetElement()->IsActiveSelf());
    EXPECT_TRUE(board->GetElement()->Find("2")->IsActiveSelf());
    EXPECT_FALSE(board->GetElement()->Find("1")->IsActiveSelf());
    ASSERT_EQ(board->Cards.size(), 6u);
    EXPECT_EQ(board->Difficulty(), 3);
    EXPECT_EQ(CounterText(), "0");
    std::multiset<int> ids;
    for (Card* card : board->Cards) {
        ids.insert(card->id);
        EXPECT_LE(card->id, 3);
        EXPECT_EQ(card->frame->GetColor(), PairGameController::UnmatchedFrameColor);
        EXPECT_EQ(card->GetElement()->Scale.x, 0.0f) << "cards wait for their show clip";
    }
    EXPECT_EQ(ids.count(3), 2u) << "the level's newest card is on the board";

    // The cards pop up one after another, 0.05 s apart, after the counter.
    EXPECT_EQ(CounterState(), Card::SHOW);
    // Three frames: enough for the first card's show, too early for the second. The sixth is due
    // by about 0.3 s, inside the longer run that follows.
    Run(0.05);
    EXPECT_EQ(board->Cards[0]->animator->GetInteger("AnimationState"), Card::SHOW);
    EXPECT_EQ(board->Cards[1]->animator->GetInteger("AnimationState"), Card::DEFAULT);
    Run(0.3);
    for (Card* card : board->Cards) {
        EXPECT_EQ(card->animator->GetInteger("AnimationState"), Card::SHOW);
    }
}

TEST_F(PairGameTest, APerfectBoardEndsWithTheResultInOrder) {
    SetDeckLevel(1);
    board->StartGame(1, false, false);
    Run(0.5);
    // Empties the log so that the sounds read below belong to the touches, not to the start.
    Played();
    SolvePerfectly();
    EXPECT_EQ(board->Step(), 4);
    EXPECT_EQ(CounterText(), "4");
    std::vector<std::string> sounds = Played();
    EXPECT_TRUE(Contains(sounds, "Decks/ForestAnimals/AudioEN/"));
    EXPECT_TRUE(Contains(sounds, "Audio/Finded"));
    EXPECT_EQ(sounds.back().find("Audio/Success") != std::string::npos, true);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].rfind("Pair(", 0), 0u);
    // The question start and the result are raised from within the last touch, before the callback
    // for that last pair. Code that listens to both must expect the result first.
    EXPECT_EQ(events[1], "QuestionStart");
    EXPECT_EQ(events[2], "Result(true)");
    EXPECT_EQ(events[3].rfind("Pair(", 0), 0u);

    // 1 s later the cards go; the first game of this size anywhere shows no comparison and waits 1.4 s.
    Run(0.95);
    EXPECT_NE(board->Cards[0]->animator->GetInteger("AnimationState"), Card::HIDE);
    Run(0.05);
    // The two runs make exactly 1.0 s after the last touch, the frame in which the cards leave.
    EXPECT_EQ(board->Cards[0]->animator->GetInteger("AnimationState"), Card::HIDE);
    EXPECT_EQ(CounterState(), Card::RESULT_NO_SCORE);
    // Records are kept by number of pairs and count touches: 2 pairs solved in 4 touches.
    EXPECT_EQ(Decks::GetCurrentDeck().GetRecordsByDifficulty(2), 4);
    Run(1.35);
    EXPECT_EQ(events.size(), 4u);
    // The runs since the cards left add up to 1.45 s, just past the 1.4 s wait.
    Run(0.1);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[4], "Finished");
    EXPECT_TRUE(board->IsGameFinished);
    EXPECT_FALSE(board->GetElement()->IsActiveSelf());
}

TEST_F(PairGameTest, ResultLooksFollowTheDeckLevel) {
    struct Case {
        int level;
        int result;
    };
    const Case cases[] = {{1, Card::RESULT}, {4, Card::RESULT}, {5, Card::RESULT_2}, {6, Card::RESULT_2},
                          {7, Card::RESULT_3}, {12, Card::RESULT_3}};
    for (const Case& c : cases) {
        // Each round needs fresh progress, or the 4 touches of the round before would already be
        // the best and no record clip would play. It has to come before SetDeckLevel, which would
        // otherwise be lost.
        GameManager::SetProgress(Progress::FirstStart());
        // Another deck holds the best for 2 pairs: 9 touches.
        GameManager::Progress().GetDeckById(5).DifficultyRecords()[2].SetScore(9);
        SetDeckLevel(c.level);
        events.clear();
        board->StartGame(1, false, false);
        Run(0.5);
        SolvePerfectly();
        Played();
        Run(1.0);
        EXPECT_EQ(CounterState(), c.result) << c.level;
        // The text shows the best from before this board, held by the other deck, although the 4
        // touches have just beaten it.
        EXPECT_EQ(board->CounterAnimator()->GetElement()->Find("TextBest")->GetComponent<zb::Text>()->GetText(), "9");
        EXPECT_EQ(Decks::GetCurrentDeck().GetRecordsByDifficulty(2), 4);
        // A new best: one of the three record clips, and the result stays up for the clip (5 s) or 4.5 s.
        std::vector<std::string> sounds = Played();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].find("AudioEN/LevelSuccessRecord_"), 0u) << sounds[0];
        // The record clip is 5.0 s long and outlasts the plain 4.5 s wait, so the finish falls
        // between 4.9 s and 5.1 s.
        Run(4.9);
        EXPECT_NE(events.back(), "Finished") << "not finished before the clip ends";
        Run(0.2);
        EXPECT_EQ(events.back(), "Finished");
    }
}

TEST_F(PairGameTest, NoRecordClipWithoutANewBest) {
    // Two pairs take at least 4 touches, so a best of 3 on another deck cannot be beaten here. The
    // current deck still stores its own 4.
    GameManager::Progress().GetDeckById(5).DifficultyRecords()[2].SetScore(3);
    SetDeckLevel(2);
    board->StartGame(1, false, false);
    Run(0.5);
    SolvePerfectly();
    Played();
    Run(1.0);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Decks::GetCurrentDeck().GetRecordsByDifficulty(2), 4);
    // Without a clip the wait is 4.5 s; the runs look at 4.45 s and 4.55 s.
    Run(4.45);
    EXPECT_NE(events.back(), "Finished");
    Run(0.1);
    EXPECT_EQ(events.back(), "Finished");
}

TEST_F(PairGameTest, MismatchShowsBothCardsThenTurnsThemDown) {
    SetDeckLevel(1);
    board->StartGame(2, false, false);
    Run(0.5);
    Card* first = board->Cards[0];
    Card* other = StrangerOf(board->Cards, first);
    Tap(first);
    Tap(other);
    EXPECT_TRUE(board->IsError());
    EXPECT_EQ(events.back(), "Mismatch");
    EXPECT_TRUE(Contains(Played(), "Audio/Error"));
    EXPECT_TRUE(first->isFlipped);
    EXPECT_TRUE(other->isFlipped);
    // The display lasts 1.5 s: still open after 87 frames, turned down by 93.
    Run(1.45);
    EXPECT_TRUE(first->isFlipped);
    Run(0.1);
    EXPECT_FALSE(first->isFlipped);
    EXPECT_FALSE(other->isFlipped);
    EXPECT_TRUE(first->IsButtonOn());
    EXPECT_EQ(board->SelectedCard(), nullptr);
}

TEST_F(PairGameTest, AThirdTouchDuringTheMismatchStartsANewPair) {
    SetDeckLevel(1);
    board->StartGame(2, false, false);
    Run(0.5);
    Card* first = board->Cards[0];
    Card* other = StrangerOf(board->Cards, first);
    Card* third = nullptr;
    // Any card other than the two open ones will do, even the partner of one of them, since the
    // new touch begins a new pair.
    for (Card* card : board->Cards) {
        if (card != first && card != other) {
            third = card;
            break;
        }
    }
    Tap(first);
    Tap(other);
    Run(0.5);
    Played();
    // Touched 0.5 s into the display. The miss is cut short within the touch itself: both cards
    // turn down and the third becomes the selected card without a frame in between.
    Tap(third);
    EXPECT_EQ(board->Step(), 3);
    EXPECT_FALSE(board->IsError());
    EXPECT_FALSE(first->isFlipped);
    EXPECT_FALSE(other->isFlipped);
    EXPECT_TRUE(third->isFlipped);
    EXPECT_EQ(board->SelectedCard(), third);
    EXPECT_TRUE(Contains(Played(), "Decks/ForestAnimals/AudioEN/" + std::to_string(third->id + 1)));
    // The stopped mismatch display does not turn the new card down later.
    Run(1.5);
    EXPECT_TRUE(third->isFlipped);
}

TEST_F(PairGameTest, FirstCardIsVoicedOnlyInPlainLevelPlay) {
    struct Case {
        bool competition;
        bool voiceOver;
        bool voiced;
    };
    // The name is spoken when voice-over is on and the board is not part of a competition; each of
    // the other two rows breaks one of these conditions.
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        board->VoiceOver = c.voiceOver;
        board->StartGame(2, c.competition, false);
        Run(0.5);
        Played();
        Tap(board->Cards[0]);
        EXPECT_EQ(Contains(Played(), "Decks/ForestAnimals/AudioEN/"), c.voiced);
        board->StopGame();
    }
}

TEST_F(PairGameTest, TheFirstGameExplainsTheRulesOnceAndStaysQuietMeanwhile) {
    SettingsContoller::SetFirstPairExplanationState(false);
    SetDeckLevel(1);
    board->StartGame(2, false, false);
    // The flag is stored as the explanation starts, not when it ends, so a game stopped midway
    // does not explain again.
    EXPECT_TRUE(SettingsContoller::GetFirstPairExplanationState());
    EXPECT_TRUE(board->IsExplaining());
    EXPECT_TRUE(Contains(Played(), "AudioEN/Pairs/Question"));
    EXPECT_EQ(events, std::vector<std::string>{"QuestionStart"});
    Run(0.5);
    Tap(board->Cards[0]);
    EXPECT_FALSE(Contains(Played(), "Decks/ForestAnimals/")) << "no card name over the rules";
    // With the 0.5 s before, 3.1 s have passed, just beyond the 3.0 s length of the question clip.
    Run(2.6);
    EXPECT_EQ(events.back(), "QuestionEnd");
    EXPECT_FALSE(board->IsExplaining());

    board->StopGame();
    events.clear();
    board->StartGame(2, false, false);
    EXPECT_TRUE(events.empty()) << "only the very first game explains";
}

TEST_F(PairGameTest, StopEndsEverythingAtOnceAndTwiceActsOnce) {
    SetDeckLevel(1);
    board->StartGame(2, false, false);
    Run(0.5);
    Card* first = board->Cards[0];
    Tap(first);
    Tap(StrangerOf(board->Cards, first));
    events.clear();
    Played();
    board->StopGame();
    EXPECT_TRUE(board->IsGameFinished);
    EXPECT_FALSE(board->GetElement()->IsActiveSelf());
    // The miss display would still be due to turn the cards down; stopping has to end that
    // sequence along with the game.
    EXPECT_EQ(tree.Sequences().IsRunning(board, "OnError"), false);
    for (Card* card : board->Cards) {
        EXPECT_EQ(card->OnClickListener.ListenerCount(), 0u);
    }
    board->StopGame();
    // Longer than the miss display and the longest clip, so anything still scheduled would show up
    // in the events or sounds.
    Run(6.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Played().empty());
}

TEST_F(PairGameTest, StopDuringTheEndRaisesNothingMore) {
    SetDeckLevel(1);
    board->StartGame(1, false, false);
    Run(0.5);
    SolvePerfectly();
    events.clear();
    // Between the cards leaving at 1.0 s and the finish at 2.4 s, so the stop hits the middle of
    // the ending. The finish must not be raised later, and the counter goes back to its default
    // state.
    Run(1.2);
    board->StopGame();
    EXPECT_EQ(CounterState(), Card::DEFAULT);
    Run(6.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(PairGameTest, CompetitionBoardsFromLevelFourUseLayoutThree) {
    // Levels 12 and 13 matter most here: layout 10 exists and is nearer to them, yet a competition
    // stays on 3.
    for (int level : {3, 4, 12, 13}) {
        board->StartGame(level, true, false);
        EXPECT_TRUE(board->GetElement()->Find("3")->IsActiveSelf()) << level;
        EXPECT_EQ(board->CounterAnimator(), nullptr);
        board->StopGame();
    }
}

TEST_F(PairGameTest, AMissingLayoutFallsBackToTheNearestSmallerBoard) {
    SetDeckLevel(10);
    // There is no layout 7. Of 1, 2, 3 and 10 the largest number below it is 3, whose 4 pairs give
    // the difficulty; 10 is passed over because it is larger.
    board->StartGame(7, false, false);
    EXPECT_TRUE(board->GetElement()->Find("3")->IsActiveSelf());
    EXPECT_EQ(board->Difficulty(), 4);
}

}  // namespace
