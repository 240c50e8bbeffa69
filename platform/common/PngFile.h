#pragma once
#include <cstdint>
#include <vector>

#include "engine/graphics/Bitmap.h"

namespace zb {

// A PNG file decoded straight into the Bitmap's own pixels, with the same bytes SDL_image gives for the pictures
// whose colours need no conversion: 8 bits a channel or fewer, no gamma of the file's own and no colour profile
// (every picture the content builder makes). Another file is not read here (CanRead), and goes to SDL_image as
// before. The file's bytes come from FileBytes.
//
// A file laid out as the content builder writes them (a palette or 8-bit channels, not interlaced, only the
// chunks the pixels need, every CRC right) is decoded by the game itself: its compressed rows inflated in one
// call by libdeflate, several times faster than zlib's inflate under libpng, then unfiltered and expanded a row
// at a time. Any other file, and one whose data does not make exactly its rows, goes to libpng's simplified
// reader, which gives the same pixels for the plain ones.
class PngFile {
public:
    // Whether the bytes are a PNG picture this reader decodes to SDL_image's very pixels.
    static bool CanRead(const std::vector<uint8_t>& bytes);
    // The picture in `order`; false (out left empty) when the bytes cannot be decoded, or declare more pixels
    // than their compressed data could hold.
    static bool Decode(const std::vector<uint8_t>& bytes, Bitmap& out, Bitmap::Order order = Bitmap::Order::Rgba);
    // The game's own decoding alone, as Decode tries it first: false (out left empty) for a file it gives to
    // libpng.
    static bool DecodeItself(const std::vector<uint8_t>& bytes, Bitmap& out,
                             Bitmap::Order order = Bitmap::Order::Rgba);
};

} // namespace zb
