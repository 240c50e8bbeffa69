#pragma once
// Taking a parental gate in tests as a grown-up does: wait for the numbers to light up, then press the largest,
// round after round. Frames run on the given tree, so the game's clock moves as it does in play.

#include <vector>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "game/Popups/Locker.h"

class GateSteps {
public:
    // Runs frames until the numbers take a pick (at most two minutes of game time).
    static void WaitUntilLit(zb::SceneTree& tree, const Locker& gate) {
        for (int frame = 0; frame < 120 * 60 && !gate.TakesPicks(); ++frame) {
            tree.RunFrame(1 / 60.0);
        }
    }
    // Presses answer button i, as a touch would.
    static void Press(Locker& gate, int i) {
        std::vector<zb::Button*> answers = gate.GetElement()->Find("Answers")->GetComponentsInChildren<zb::Button>(true);
        answers.at(static_cast<size_t>(i))->Click();
    }
    // Every round: waits for the numbers, then presses the largest.
    static void Pass(zb::SceneTree& tree, Locker& gate) {
        for (int round = 0; round < Locker::Rounds; ++round) {
            WaitUntilLit(tree, gate);
            Press(gate, gate.CorrectIndex());
        }
    }
    // Waits for the numbers, then presses one that is not the largest.
    static void Fail(zb::SceneTree& tree, Locker& gate) {
        WaitUntilLit(tree, gate);
        Press(gate, (gate.CorrectIndex() + 1) % 4);
    }
};
