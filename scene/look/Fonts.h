#pragma once

// The fonts the scene writes with, by resource path (under the content folder's Fonts/).
class Fonts {
public:
    // The rounded, extra-bold face of every label, caption and counter.
    static constexpr const char* Rounded = "Fonts/Nunito-ExtraBold";
};
