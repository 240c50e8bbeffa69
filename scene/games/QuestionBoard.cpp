/*
 * Turns the wanted width into an even holder scale, size over CardBuilder::CardSize, and builds
 * the card at the holder's origin.
 */
#include "scene/games/QuestionBoard.h"

#include "engine/core/Element.h"
#include "scene/games/CardBuilder.h"

Card* BuildCardPlace(zb::Element& parent, const std::string& name, zb::Vector2 position, float size) {
    zb::Element* holder = parent.CreateChild(name);
    holder->Position = position;
    float scale = size / CardBuilder::CardSize;
    holder->Scale = {scale, scale};
    return CardBuilder::Build(*holder, "Card", {0.0f, 0.0f});
}
