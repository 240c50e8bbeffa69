#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/Bitmap.h"

// Writes pictures as PNG files: 8-bit RGBA, rows unfiltered, the image data in stored (uncompressed) deflate
// blocks. Any PNG reader opens them; they are larger than a compressing encoder's output.
class PngEncoder {
public:
    // The whole file; empty for an empty or inconsistent bitmap.
    static std::vector<uint8_t> Encode(const zb::Bitmap& bitmap);
    static uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc = 0);
    static uint32_t Adler32(const std::vector<uint8_t>& data);
};
