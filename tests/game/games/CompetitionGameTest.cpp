/*
 * Plays whole matches between the child and a second player, the computer or a friend, on a pairs
 * board and checks turns, touch times, memory, scores, sounds and endings. Tap acts at once, while
 * the computer's waits pass as Run moves the frame loop, so successive Run calls in a test add up
 * and changing one shifts the checks after it. board->Step() counts touches and shows when the
 * computer acts. Tests that need a given memory write competition->Memory() after the child's
 * miss, before the computer's first touch 2.5 s later.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CompetitionFixture.h"

namespace {

using Competition = CompetitionFixture;

TEST(RememberChanceTest, FollowsTheScore) {
    struct Case {
        int c, f, s, expected;
    };
    // Where the second number is not above the third, the expected value is first * (second + 1) /
    // (third + 2), rounded: {15, 1, 3} gives 30 / 5 = 6 and {15, 2, 2} gives 45 / 4 = 11.25, so
    // 11. Rows with 15 and a larger second number stop at the cap of 15.
    const Case cases[] = {
        {15, 0, 0, 8}, {15, 2, 2, 11}, {15, 1, 3, 6}, {15, 3, 1, 15}, {15, 1, 0, 15}, {15, 0, 1, 5},
        {15, 0, 2, 4},   // 15 / 4 = 3.75
        {15, 2, 4, 8},   // 45 / 6 = 7.5: halves go to the even neighbour
        {15, 4, 2, 15},  // 15 - 45 / 5 + 15 = 21, capped
        {0, 0, 0, 0},  {0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompetitionGameController::RememberChance(c.c, c.f, c.s), c.expected) << c.f << ":" << c.s;
    }
}

// The players come in first and the board waits: it still counts as finished until their entrance
// is over, which falls within the 0.6 s run (36 frames).
TEST_F(Competition, PlayersAppearThenTheBoardStartsWithTheChildsTurn) {
    SetDeckLevel(4);
    competition->StartGame(CharacterCard::BEE, CharacterCard::BUNNY, false, false);
    EXPECT_EQ(competition->FirstPlayer->GetAnimationState(), CharacterCard::SHOW_LEFT);
    EXPECT_EQ(competition->SecondPlayer->GetAnimationState(), CharacterCard::SHOW_RIGHT);
    // No frame has run yet, so the animator itself must already be in the entrance state.
    EXPECT_EQ(competition->FirstPlayer->animator->CurrentState(), CharacterCard::SHOW_LEFT) << "shown at once";
    EXPECT_FALSE(competition->WinnerPanel->IsActiveSelf());
    EXPECT_TRUE(board->IsGameFinished);
    Run(0.6);
    EXPECT_FALSE(board->IsGameFinished);
    EXPECT_TRUE(board->IsCompetition());
    EXPECT_TRUE(board->GetElement()->Find("1")->IsActiveSelf());
    EXPECT_EQ(competition->FirstPlayer->State, CharacterCard::ACTIVE);
    EXPECT_EQ(competition->SecondPlayer->State, CharacterCard::INACTIVE);
    EXPECT_EQ(competition->FirstPlayer->GetAnimationState(), CharacterCard::IDLE_LEFT);
    EXPECT_EQ(competition->SecondPlayer->GetAnimationState(), CharacterCard::IDLE_RIGHT);
    // The base depends on the deck level: 0 here at level 4, but 15 at level 8, where the computer
    // can hold on to what it sees.
    EXPECT_EQ(competition->RememberChanceBase(), 0);
}

// Layout "0" holds 3 pairs, hence 6 cards. The last-pair test below relies on this size when it
// works out what is left.
TEST_F(Competition, MinigameAtLowLevelsUsesLayoutZero) {
    SetDeckLevel(2);
    StartMatch(false, true);
    EXPECT_TRUE(board->GetElement()->Find("0")->IsActiveSelf());
    EXPECT_EQ(board->Cards.size(), 6u);
}

TEST_F(Competition, AMismatchPassesTheTurnAndTheComputerPlaysWithItsTimes) {
    SetDeckLevel(4);
    StartMatch();
    Card* first = board->Cards[0];
    Tap(first);
    // A card with another id makes the miss certain, and the miss is what hands over the turn.
    Tap(StrangerOf(board->Cards, first));
    EXPECT_FALSE(competition->IsFirstPlayerTurn());
    EXPECT_EQ(competition->SecondPlayer->State, CharacterCard::ACTIVE);
    for (Card* card : board->Cards) {
        EXPECT_FALSE(card->IsButtonOn()) << "the child cannot touch during the computer's turn";
        EXPECT_TRUE(card->disable);
    }
    // 1.0 s to start, 1.5 s thinking, then its first touch; the second 1.5 s later.
    int before = board->Step();
    // The short runs straddle the due times: nothing at 2.45 s after the miss, one touch by 2.55
    // s, still one at 3.95 s, two by 4.05 s. If a wait changes, these four lengths must change
    // together.
    Run(2.45);
    EXPECT_EQ(board->Step(), before);
    Run(0.1);
    EXPECT_EQ(board->Step(), before + 1);
    Run(1.4);
    EXPECT_EQ(board->Step(), before + 1);
    Run(0.1);
    EXPECT_EQ(board->Step(), before + 2);
}

TEST_F(Competition, ARememberedPairIsPlayedForCertainAndForgotten) {
    SetDeckLevel(8);
    StartMatch();
    EXPECT_EQ(competition->RememberChanceBase(), 15);
    Card* first = board->Cards[0];
    Tap(first);
    Tap(StrangerOf(board->Cards, first));
    Run(1.5);  // the computer is thinking
    Card* known = board->Cards[5];
    Card* partner = PartnerOf(board->Cards, known);
    // Written 1.5 s into the computer's turn, before it picks at 2.5 s. The stranger lies between
    // the two halves, so the pair has to be found by id and not by being neighbours in the list.
    competition->Memory() = {known, StrangerOf(board->Cards, known), partner};
    Run(1.05);
    EXPECT_TRUE(known->isFlipped);
    Run(1.5);
    EXPECT_TRUE(known->Done());
    EXPECT_TRUE(partner->Done());
    EXPECT_EQ(known->frame->GetColor(), CompetitionGameController::characterColor);
    // The unrelated card was in the list as well, so more than the played pair has to be gone.
    EXPECT_TRUE(competition->RememberedCards().empty());
    EXPECT_EQ(competition->SecondPlayerScore, 1);
}

TEST_F(Competition, ARandomFirstCardWithARememberedPartnerIsMatched) {
    SetDeckLevel(4);
    int partnerPlays = 0;
    // The computer's first card is drawn at random, so many seeds are needed to see it land on
    // cards outside its memory.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        zb::Random::Seed(seed);
        competition->StopGame();
        StartMatch();
        Card* first = board->Cards[0];
        Tap(first);
        Tap(StrangerOf(board->Cards, first));
        Run(2.0);
        // One member of every pair is remembered: whatever unremembered card comes up first, its partner follows.
        std::vector<Card*> memory;
        // PartnerOf searches the cards kept so far, so the first card met of each id is kept and
        // its twin is left out. On a board of 4 pairs the memory would get 4 cards.
        for (Card* card : board->Cards) {
            if (!PartnerOf(memory, card) && std::find(memory.begin(), memory.end(), card) == memory.end() &&
                !card->Done()) {
                bool partnerKept = false;
                for (Card* kept : memory) {
                    partnerKept = partnerKept || kept->id == card->id;
                }
                if (!partnerKept) {
                    memory.push_back(card);
                }
            }
        }
        competition->Memory() = memory;
        Run(0.55);
        Card* touched = nullptr;
        // At 2.55 s after the miss the computer has made one touch, so the card lying open and not
        // done is its choice.
        for (Card* card : board->Cards) {
            if (card->isFlipped && !card->Done()) {
                touched = card;
            }
        }
        ASSERT_NE(touched, nullptr);
        bool remembered = std::find(memory.begin(), memory.end(), touched) != memory.end();
        Run(1.5);
        // If the touched card was itself in memory, its twin is not, and a match would be luck;
        // those seeds are left without a check.
        if (!remembered) {
            EXPECT_TRUE(touched->Done()) << seed;
            ++partnerPlays;
        }
    }
    // Guards against an empty pass: without enough first cards from outside the memory, the rule
    // would hardly have been tried.
    EXPECT_GT(partnerPlays, 5);
}

TEST_F(Competition, TheLastPairIsTakenWithoutThinking) {
    SetDeckLevel(2);
    // Two pairs left, the child misses, and the computer (remembering one pair) takes it: the last pair then
    // comes 1.0 s after its pair and 1.0 s between the two touches.
    bool checked = false;
    for (uint32_t seed = 1; seed <= 5 && !checked; ++seed) {
        zb::Random::Seed(seed);
        competition->StopGame();
        StartMatch(false, true);  // layout "0": 3 pairs
        std::vector<Card*> cards = board->Cards;
        Tap(cards[0]);
        Tap(PartnerOf(cards, cards[0]));
        // With the first pair done, a and b come from the two pairs left, one from each. Touching
        // them is a miss that uses up neither pair.
        Card* a = StrangerOf(cards, cards[0]);
        Card* b = StrangerOf(cards, a);
        while (b && b->id == cards[0]->id) {
            b = nullptr;
        }
        if (!b || b->Done()) {
            continue;
        }
        Tap(a);
        Tap(b);
        Run(1.5);
        competition->Memory() = {a, PartnerOf(cards, a)};
        Run(2.6);  // its pair: touches at 2.5 s and 4.0 s after the miss
        // The timing below has meaning just when the computer has taken its remembered pair.
        // Otherwise the next seed is tried, and the check after the loop fails if none of the five
        // got that far.
        if (competition->SecondPlayerScore != 1) {
            continue;
        }
        std::vector<int> frames;
        int before = board->Step();
        // Counting begins about 0.1 s after the computer's second touch, so the last pair is due
        // near frames 54 and 114, well inside these 150 frames (2.5 s).
        for (int frame = 1; frame <= 150; ++frame) {
            tree.RunFrame(GamesFixture::frame);
            if (board->Step() != before) {
                frames.push_back(frame);
                before = board->Step();
            }
        }
        ASSERT_EQ(frames.size(), 2u) << (frames.empty() ? -1 : frames[0]) << " open=" << [&] {
            int open = 0;
            for (Card* c : cards) open += c->Done() ? 0 : 1;
            return open;
        }();
        // 60 frames are 1.0 s. With the usual 1.5 s between touches the gap would be 90.
        EXPECT_NEAR(frames[1] - frames[0], 60, 1);
        checked = true;
    }
    EXPECT_TRUE(checked);
}

TEST_F(Competition, ChildTouchesAreRememberedAtTheChanceOfTheLevel) {
    // Below level 8 the chance is 0: a card is kept only on a draw of exactly 0 (1 in 100). From level 8 with
    // the scores level the chance is 8: draws 0..8, 9 in 100.
    struct Case {
        int level;
        double expected;
    };
    for (const Case& c : {Case{4, 0.01}, Case{8, 0.09}}) {
        SetDeckLevel(c.level);
        int touches = 0;
        int kept = 0;
        for (int run = 0; run < 400; ++run) {
            competition->StopGame();
            StartMatch();
            // One first touch per match: the score is 0:0.
            Tap(board->Cards[run % board->Cards.size()]);
            ++touches;
            // One touch can leave at most one card in memory, so adding the sizes counts the
            // matches in which the draw succeeded.
            kept += static_cast<int>(competition->RememberedCards().size());
        }
        // Both tolerances leave more than four standard deviations: 2.5 points is five of them at
        // 1%, and 6 points is about 4.2 at 9%.
        double rate = static_cast<double>(kept) / touches;
        // 400 draws: sd 0.5% at 1%, 1.4% at 9%.
        EXPECT_NEAR(rate, c.expected, c.expected < 0.05 ? 0.025 : 0.06) << c.level;
    }
}

TEST_F(Competition, TiesAndLossesGoToTheSecondPlayer) {
    struct Case {
        int first, second;
        bool childWins;
    };
    for (const Case& c : {Case{3, 2, true}, Case{2, 2, false}, Case{1, 3, false}}) {
        SetDeckLevel(4);
        StartMatch();
        events.clear();
        // Called for its side effect: it empties the sound log, so the later call returns the
        // sounds of the ending alone.
        Played();
        competition->FirstPlayerScore = c.first;
        competition->SecondPlayerScore = c.second;
        // Raised by hand after the scores are set, which reaches the ending at any score without
        // playing out a board.
        board->OnGameFinished.Invoke();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "QuestionStart");
        EXPECT_EQ(events[1], c.childWins ? "Result(true)" : "Result(false)");
        EXPECT_EQ(competition->FirstPlayer->GetAnimationState(), c.childWins ? CharacterCard::WIN_LEFT : CharacterCard::HIDE);
        EXPECT_EQ(competition->SecondPlayer->GetAnimationState(), c.childWins ? CharacterCard::HIDE : CharacterCard::WIN_RIGHT);
        EXPECT_TRUE(competition->WinnerPanel->IsActiveSelf());
        EXPECT_TRUE(Contains(Played(), c.childWins ? "Competition/CompetitionWin" : "Competition/CompetitionLose"));
        // Just past the 2.0 s that GamesFixture gives both the win and the lose clip.
        Run(2.1);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[2], "Finished");
        EXPECT_TRUE(competition->IsGameFinished);
    }
}

TEST_F(Competition, NoWinClipAtTheLastLevelOfAnUnfinishedDeckOutsideMinigames) {
    // The child leads 5:4 at level 12 in both rounds, so the minigame flag is the one thing that
    // can decide whether the clip plays.
    for (bool minigame : {false, true}) {
        SetDeckLevel(12);
        StartMatch(false, minigame);
        Played();
        competition->FirstPlayerScore = 5;
        competition->SecondPlayerScore = 4;
        board->OnGameFinished.Invoke();
        EXPECT_EQ(Contains(Played(), "CompetitionWin"), minigame);
        competition->StopGame();
    }
}

TEST_F(Competition, AFriendPlaysByTouchInYellow) {
    SetDeckLevel(4);
    StartMatch(true);
    EXPECT_EQ(competition->SecondPlayerFrameColor(), CompetitionGameController::friendFrameColor);
    EXPECT_EQ(competition->SecondPlayerBackColor(), CompetitionGameController::friendBackColor);
    Card* first = board->Cards[0];
    Tap(first);
    Tap(StrangerOf(board->Cards, first));
    // A miss stays on show for 1.5 s, so after 1.6 s the cards are face down again and belong to
    // the friend.
    Run(1.6);
    // The friend's turn: the open cards carry the friend's colour and take touches.
    Card* pick = nullptr;
    for (Card* card : board->Cards) {
        EXPECT_TRUE(card->IsButtonOn());
        EXPECT_EQ(card->disableBack->ImageBack->GetColor(), CompetitionGameController::friendBackColor);
        if (!pick) {
            pick = card;
        }
    }
    Tap(pick);
    Tap(PartnerOf(board->Cards, pick));
    EXPECT_EQ(competition->SecondPlayerScore, 1);
    EXPECT_EQ(pick->frame->GetColor(), CompetitionGameController::friendFrameColor);
    EXPECT_TRUE(competition->RememberedCards().empty()) << "nothing is remembered for a friend";
    // The child's own pairs keep the board's green.
    Card* next = StrangerOf(board->Cards, pick);
    Tap(next);
    Tap(StrangerOf(board->Cards, next));
    Run(2.1);
    EXPECT_TRUE(competition->IsFirstPlayerTurn());
    // The friend's miss left its two cards unmatched, so this search finds the same card as next,
    // now played by the child.
    Card* mine = StrangerOf(board->Cards, pick);
    Tap(mine);
    Tap(PartnerOf(board->Cards, mine));
    EXPECT_EQ(mine->frame->GetColor(), PairGameController::MatchedFrameColor);
}

TEST_F(Competition, StopFromOutsideEndsEverythingAndRestartKeepsOneListener) {
    SetDeckLevel(8);
    StartMatch();
    // Starts over a match that is still running. If the old listener stayed, each touch would be
    // handled twice.
    competition->StartGame(CharacterCard::BEE, CharacterCard::KID, false, false);
    Run(0.6);
    EXPECT_EQ(board->OnCardClick.ListenerCount(), 1u);
    Card* first = board->Cards[0];
    Tap(first);
    Tap(StrangerOf(board->Cards, first));
    // Stops short of the computer's first touch at 2.5 s, so a move is still pending when the
    // match is stopped.
    Run(1.2);
    events.clear();
    Played();
    int steps = board->Step();
    competition->StopGame();
    competition->StopGame();
    EXPECT_EQ(board->OnCardClick.ListenerCount(), 0u);
    EXPECT_FALSE(competition->GetElement()->IsActiveSelf());
    EXPECT_FALSE(competition->FirstPlayer->GetElement()->IsActiveSelf());
    // Long enough for several computer moves, had its turn gone on.
    Run(10.0);
    EXPECT_EQ(board->Step(), steps) << "the computer stopped playing";
    EXPECT_TRUE(events.empty());
    for (const std::string& sound : Played()) {
        EXPECT_EQ(sound.find("Competition/"), std::string::npos) << sound;
        // "Audio/" does not match "AudioEN/", so this bars the effects but not the spoken card
        // names; the match's own clips are caught by "Competition/".
        EXPECT_EQ(sound.find("Audio/"), std::string::npos) << sound;
    }
}

}  // namespace
