#pragma once
#include <cstdint>

// The thirteen decks. The member name is also the folder of the deck's pictures and clips
// ("Decks/ForestAnimals/..."), see Decks::FolderName.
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

constexpr int DeckTypesCount = 13;

// True for the values of the members above (0 to 12).
constexpr bool IsDefinedDeckType(int value) { return value >= 0 && value < DeckTypesCount; }
