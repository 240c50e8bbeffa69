#pragma once
#include <string>

#include "engine/graphics/Bitmap.h"
#include "engine/core/Vector2.h"

namespace zb {

// Turns a run of text in one style into pixels. The backend supplies it (SDL_ttf); the engine's Text component
// lays out rich text from runs. Glyphs are white, so the renderer can tint them.
class TextRasterizer {
public:
    struct Style {
        std::string fontPath;  // resource path of the font, e.g. "Fonts/Nunito-ExtraBold"
        int pixelSize = 32;
        bool bold = false;
        bool underline = false;
    };

    virtual ~TextRasterizer() = default;
    // Width and height in pixels of the run as it would be drawn; height is the font's line height.
    virtual Vector2 Measure(const Style& style, const std::string& utf8) = 0;
    virtual Bitmap Rasterize(const Style& style, const std::string& utf8) = 0;
};

} // namespace zb
