#pragma once
#include <cstdint>

#include "game/Decks/DeckTypesCount.h"

// The decks the code names. Every deck is a row of the deck catalogue (DeckTable, written from
// assets/decks/decks.tsv), numbered from 0; the value is the deck's number in the stored progress and the
// member name is also the folder of the deck's pictures and clips ("Decks/ForestAnimals/..."). A deck added
// to the catalogue needs no member here: it is its number.
enum class DeckTypes : int32_t {
    ForestAnimals = 0,
    Colors = 1,
    Figures = 2,
    DomesticAnimals = 3,
    ExoticAnimals = 4,
    Birds = 5,
    Flowers = 6,
    Transport = 7,
    Professions = 8,
    Sport = 9,
    Vegetables = 10,
    Fruits = 11,
    Berries = 12,
};

static_assert(static_cast<int>(DeckTypes::Berries) < DeckTypesCount, "every named deck is in the catalogue");

// True for the numbers of the catalogue's decks (0 to DeckTypesCount - 1).
constexpr bool IsDefinedDeckType(int value) { return value >= 0 && value < DeckTypesCount; }
