#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Bitmap.h"

namespace zb {

// Pictures through SDL_image (and libpng on the desktop): decoding PNG (and SVG at a given size) to bitmaps in
// either order of their bytes, and writing PNG files.
class SdlImages {
public:
    // svgWidth/svgHeight apply to SVG files only; 0 keeps the picture's own size. False, without a log line,
    // when the file cannot be read or decoded (libpng may still write its own line to stderr).
    // A PNG file of the kind the game's content is made of goes to libpng straight (PngFile), with the same
    // pixels; anything else to SDL_image.
    static bool Decode(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out,
                       Bitmap::Order order = Bitmap::Order::Rgba);
    // The same through SDL_image alone, whatever the file.
    static bool DecodeWithSdl(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out,
                              Bitmap::Order order = Bitmap::Order::Rgba);
    // The size of a PNG file from its header (an SVG or another kind is decoded to learn it).
    static bool ReadSize(const std::string& filePath, int& width, int& height);
    static bool SavePng(const Bitmap& bitmap, const std::string& filePath);
    // The bytes of a PNG file of the picture; empty (and a log line) for an empty picture or a failure.
    static std::vector<uint8_t> EncodePng(const Bitmap& bitmap);
    // SDL's pixel format whose bytes lie in memory in `order`, and the order of a format's bytes (none for a
    // format whose bytes lie in neither order, such as ARGB8888 on a big-endian machine).
    static uint32_t FormatOf(Bitmap::Order order);
    static std::optional<Bitmap::Order> OrderOf(uint32_t pixelFormat);
};

} // namespace zb
