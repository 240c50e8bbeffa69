#pragma once
#include "engine/core/Color.h"

// The game's colours, in one place: honey and cream, warm browns for text. Every pair of text and background
// here is checked for contrast by the content tests, which read this file.
class Palette {
public:
    static constexpr zb::Color Honey = zb::Color::FromHex(0xFFBA00);
    static constexpr zb::Color DeepHoney = zb::Color::FromHex(0xA85F00);  // text on cream: 4.6:1
    static constexpr zb::Color Cream = zb::Color::FromHex(0xFFF8E6);
    static constexpr zb::Color Brown = zb::Color::FromHex(0x7A4300);
    // The light honeycomb behind everything: the camera's clear colour, the bands around the picture.
    static constexpr zb::Color Honeycomb = zb::Color::FromHex(0xFFE9A8);
    static constexpr zb::Color VersionPlate = zb::Color(1.0f, 0.973f, 0.902f, 0.7f);  // cream, see-through
};
