/*
 * Turns the list of completed decks into hexagon states and two cup pictures. UpdateState recounts
 * the decks on each call and keeps no progress of its own.
 */
#include "game/UI/SuperCup.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "game/Decks/Decks.h"
#include "game/UI/SuperCupHex.h"

// No completed deck still shows picture 1, and 7 or more stay at 6.
int SuperCup::CupNumber(int completed) { return std::clamp(completed, 1, 6); }
// One step ahead of the count: 0 gives 1, 3 gives 4, and from 6 on it stays at 7.
int SuperCup::CurrentCupNumber(int completed) { return std::min(completed + 1, 7); }

void SuperCup::UpdateState(bool animated) {
    std::vector<DeckItem*> completed = Decks::GetCompletedDecks();
    const int c = static_cast<int>(completed.size());
    const DeckItem* current = &Decks::GetCurrentDeck();
    for (size_t i = 0; i < SuperCupHexs.size(); ++i) {
        SuperCupHex* hex = SuperCupHexs[i];
        // This test comes first because it also keeps completed[i] below from reading past the
        // list.
        if (static_cast<int>(i) >= c) {
            // Decks are compared by address, so at most the current deck's hexagon plays the
            // animation.
            hex->Deactivate();
        } else if (animated && completed[i] == current) {
            hex->ShowAnimated(static_cast<int>(completed[i]->Type()));
        } else {
            hex->Activate(static_cast<int>(completed[i]->Type()));
        }
    }
    if (Cup) {
        Cup->SetSprite("SuperCup/" + std::to_string(CupNumber(c)));
    }
    if (CurrentCup) {
        CurrentCup->SetSprite("SuperCup/" + std::to_string(CurrentCupNumber(c)));
    }
}
