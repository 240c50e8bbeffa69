#pragma once
#include "engine/core/Component.h"
#include "game/Decks/DeckTypes.h"

namespace zb {
class Image;
}

// One deck in the deck chooser's carousel: the deck's title picture in a hexagon, a green frame with a tick when it
// is the current deck and a cup badge once it is finished.
class DeckCard : public zb::Component {
public:
    int Id = 0;  // position in the carousel, which is its panel index
    DeckTypes Type = DeckTypes::ForestAnimals;
    zb::Image* Image = nullptr;
    zb::Image* HexSelected = nullptr;
    zb::Image* Cup = nullptr;

    void Bind(int id, DeckTypes type);
    void UpdateState();

    std::string DumpState() const override;
};
