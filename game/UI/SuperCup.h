#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace zb {
class Image;
}
class SuperCupHex;

// The cup of all decks (shown by the deck chooser): one hexagon per completed deck, in completion order, and
// the cup pictures "SuperCup/1".."SuperCup/7" for how far the child has come.
class SuperCup : public zb::Component {
public:
    std::vector<SuperCupHex*> SuperCupHexs;
    zb::Image* Cup = nullptr;
    zb::Image* CurrentCup = nullptr;

    void UpdateState(bool animated);

    // The picture numbers for c completed decks.
    static int CupNumber(int completed);
    static int CurrentCupNumber(int completed);
};
