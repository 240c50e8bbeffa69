#pragma once
#include <memory>
#include <string>

#include "engine/graphics/Bitmap.h"
#include "engine/core/Vector2.h"

namespace zb {

// Turns a run of text in one style into pixels. The backend supplies it (SDL_ttf); the engine's Text component
// lays out rich text from runs. Glyphs are white, so the renderer can tint them.
class TextRasterizer {
public:
    // The font texts use unless they name another.
    static constexpr const char* DefaultFont = "Fonts/Nunito-ExtraBold";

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
    // A rasterizer of the same fonts for one other thread, which then uses it alone (the first frame's texts
    // are laid out side by side); made and destroyed on this one's thread. Null where there are no threads.
    virtual std::unique_ptr<TextRasterizer> ForAnotherThread() { return nullptr; }
};

} // namespace zb
