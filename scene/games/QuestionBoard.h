#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace zb {
class Element;
}
class Card;

// A card place of a question board: a holder "<name>" at `position`, scaled so the hexagon card inside it
// (the scene's playing card, named "Card") is `size` canvas units across. The card's own scale belongs to
// its clips, so the holder carries the size.
Card* BuildCardPlace(zb::Element& parent, const std::string& name, zb::Vector2 position, float size);
