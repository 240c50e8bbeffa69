#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zb {

// Decoded pixels, 8 bits a channel, rows top to bottom, not premultiplied.
struct Bitmap {
    // The order of each pixel's four bytes in memory. A picture is decoded in the order its renderer keeps its
    // textures in (Platform::DecodeImage), so it becomes a texture as it is: Bgra is SDL's ARGB8888 on a
    // little-endian machine, the software renderer's. The alpha is the fourth byte either way.
    enum class Order { Rgba, Bgra };

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    Order order = Order::Rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    uint8_t AlphaAt(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    // The same pixels in `wanted` order, the first and third byte of each pixel swapped in place when it differs.
    void PutInOrder(Order wanted);
};

} // namespace zb
