// Not a check: plays whole matches against the computer at levels 4, 8 and 12 with two kinds of child
// (one who taps at random, one who never forgets a card) and prints how often the computer wins.
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter="OpponentSimulation*"
#include <cstdio>
#include <map>
#include <vector>

#include "CompetitionFixture.h"

namespace {

class OpponentSimulation : public CompetitionFixture {
protected:
    // Plays one match to its end; true when the computer won.
    bool PlayMatch(bool perfectMemory) {
        std::map<Card*, bool> seen;
        bool computerWon = false;
        competition->OnGameResult = [&](bool childWon) { computerWon = !childWon; };
        bool finished = false;
        competition->OnGameFinished = [&] { finished = true; };
        StartMatch();
        Card* pending = nullptr;
        for (int frame = 0; frame < 60 * 600 && !finished; ++frame) {
            tree.RunFrame(GamesFixture::frame);
            for (Card* card : board->Cards) {
                if (card->isFlipped) {
                    seen[card] = true;
                }
            }
            if (frame % 12 != 0 || !competition->IsFirstPlayerTurn() || board->IsGameFinished) {
                continue;
            }
            std::vector<Card*> playable;
            for (Card* card : board->Cards) {
                if (card->IsButtonOn() && !card->Done() && !card->isFlipped) {
                    playable.push_back(card);
                }
            }
            if (playable.empty()) {
                continue;
            }
            Card* choice = playable[zb::Random::Range(0, static_cast<int>(playable.size()))];
            if (perfectMemory) {
                Card* open = board->SelectedCard();
                for (Card* card : playable) {
                    bool partnerSeen = false;
                    for (Card* other : playable) {
                        partnerSeen = partnerSeen || (other != card && other->id == card->id && seen[other] && seen[card]);
                    }
                    if (open && card->id == open->id) {
                        choice = card;  // the partner of the open card
                        break;
                    }
                    if (!open && partnerSeen) {
                        choice = card;  // a known pair
                        break;
                    }
                }
                if (open && choice->id != open->id) {
                    // Nothing known: an unseen card if there is one.
                    for (Card* card : playable) {
                        if (!seen[card]) {
                            choice = card;
                            break;
                        }
                    }
                } else if (!open && !seen[choice]) {
                    for (Card* card : playable) {
                        if (!seen[card]) {
                            choice = card;
                            break;
                        }
                    }
                }
            }
            pending = choice;
            Tap(pending);
        }
        competition->StopGame();
        return computerWon;
    }
};

// Disabled by default (it plays 240 matches, minutes under the sanitizers); run it on request.
TEST_F(OpponentSimulation, DISABLED_ComputerWinRates) {
    const int matches = 40;
    for (int level : {4, 8, 12}) {
        for (bool perfect : {false, true}) {
            SetDeckLevel(level);
            zb::Random::Seed(1000u + static_cast<uint32_t>(level));
            int wins = 0;
            for (int i = 0; i < matches; ++i) {
                wins += PlayMatch(perfect) ? 1 : 0;
            }
            std::printf("level %2d, child %-14s: computer wins %2d of %d (%.0f%%)\n", level,
                        perfect ? "perfect memory" : "random taps", wins, matches, 100.0 * wins / matches);
        }
    }
}

}  // namespace
