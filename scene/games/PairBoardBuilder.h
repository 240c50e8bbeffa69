#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace zb {
class Element;
}
class PairGameController;

// The pairs boards as the scene stores them: a "PairGame"-style element with one layout per board, the
// cards laid out in a honeycomb around the middle of the board.
//
// Level boards: layouts "1" to "10", layout n holding n + 1 pairs and, in the middle of the honeycomb, the
// step-counter card. The competition's board: layouts "0" to "3" with 3, 5, 7 and 9 pairs and no counter.
// The layouts are built empty and get their cards when first played (PairGameController::BuildLayout): the
// boards hold 178 cards, most of the scene, and a game start needs one layout.
class PairBoardBuilder {
public:
    // Pairs per layout number, from 0 (competition) or 1 (level boards).
    static std::vector<int> LevelBoardPairs();        // {2, 3, ..., 11} for "1".."10"
    static std::vector<int> CompetitionBoardPairs();  // {3, 5, 7, 9} for "0".."3"

    static PairGameController* BuildLevelBoard(zb::Element& parent, const std::string& name);
    static PairGameController* BuildCompetitionBoard(zb::Element& parent, const std::string& name);

    // Centres of `slots` hexagons in a honeycomb (rows offset by half a card), centred on (0, 0).
    static std::vector<zb::Vector2> Honeycomb(int slots);

private:
    // The cards of one layout (and the counter in the middle when `counter`).
    static void FillLayout(zb::Element& layout, int pairs, bool counter);
    static PairGameController* Build(zb::Element& parent, const std::string& name, int firstNumber,
                                     const std::vector<int>& pairs, bool counter);
};
