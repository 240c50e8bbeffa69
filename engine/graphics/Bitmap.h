#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zb {

// Decoded pixels, 8-bit RGBA, rows top to bottom, not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    uint8_t AlphaAt(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

} // namespace zb
