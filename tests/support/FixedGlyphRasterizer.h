/*
 * Measures and draws text with one width for all code points of a style, so tests can work out
 * sizes by hand. Measuring and drawing share the same count and width, so a bitmap matches the
 * measured size; only drawing is recorded.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/graphics/TextRasterizer.h"

// Text for tests: every character (UTF-8 code point) is GlyphWidth wide, bold ones one unit wider, and a line is
// as high as the pixel size. Glyphs are solid white boxes; spaces are transparent.
class FixedGlyphRasterizer : public zb::TextRasterizer {
public:
    // The width at pixel size 10, scaled by Width: size 20 gives 20, or 21 in bold.
    int GlyphWidth = 10;
    struct Call {
        Style style;
        std::string text;
    };
    std::vector<Call> Rasterized;

    static int CodePoints(const std::string& s) {
        int n = 0;
        for (unsigned char c : s) {
            // UTF-8 continuation bytes look like 10xxxxxx, so only a code point's first byte
            // counts: a two-byte "é" is one character.
            if ((c & 0xC0) != 0x80) {
                ++n;
            }
        }
        return n;
    }
    int Width(const Style& style) const { return GlyphWidth * style.pixelSize / 10 + (style.bold ? 1 : 0); }

    zb::Vector2 Measure(const Style& style, const std::string& utf8) override {
        return {static_cast<float>(CodePoints(utf8) * Width(style)), static_cast<float>(style.pixelSize)};
    }
    zb::Bitmap Rasterize(const Style& style, const std::string& utf8) override {
        Rasterized.push_back({style, utf8});
        zb::Bitmap b;
        b.width = CodePoints(utf8) * Width(style);
        b.height = style.pixelSize;
        // Starts fully transparent, so a skipped space stays clear.
        b.pixels.assign(static_cast<size_t>(b.width) * b.height * 4, 0);
        int index = 0;
        for (size_t i = 0; i < utf8.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if ((c & 0xC0) == 0x80) {
                continue;
            }
            if (c != ' ') {
                for (int y = 0; y < b.height; ++y) {
                    for (int x = index * Width(style); x < (index + 1) * Width(style); ++x) {
                        for (int k = 0; k < 4; ++k) {
                            b.pixels[(static_cast<size_t>(y) * b.width + x) * 4 + k] = 255;
                        }
                    }
                }
            }
            // Counts code points, not bytes, and spaces too, so later boxes keep their measured
            // place.
            ++index;
        }
        return b;
    }
};
