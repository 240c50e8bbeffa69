#pragma once
#include <cstdint>
#include <vector>

#include "engine/graphics/Bitmap.h"

namespace zb {

// A PNG file decoded by libpng straight into the Bitmap's own pixels: one pass over the picture's memory, where
// SDL_image fills a surface of its own (a palette picture in two, the second converted to RGBA), which is then
// copied. The pixels are the same bytes SDL_image gives for the pictures whose colours need no conversion:
// 8 bits a channel or fewer, no gamma of the file's own and no colour profile (every picture the content
// builder makes). Another file is not read here (CanRead), and goes to SDL_image as before. The file's
// bytes come from FileBytes.
class PngFile {
public:
    // Whether the bytes are a PNG picture this reader decodes to SDL_image's very pixels.
    static bool CanRead(const std::vector<uint8_t>& bytes);
    // The picture in `order` (libpng puts blue first itself); false (out left empty) when the bytes cannot be
    // decoded.
    static bool Decode(const std::vector<uint8_t>& bytes, Bitmap& out, Bitmap::Order order = Bitmap::Order::Rgba);
};

} // namespace zb
