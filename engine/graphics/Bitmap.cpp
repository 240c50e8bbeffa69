#include "engine/graphics/Bitmap.h"

#include <bit>
#include <cstring>

namespace zb {

void Bitmap::PutInOrder(Order wanted) {
    if (order == wanted) {
        return;
    }
    // A pixel at a time as one number, the second and fourth bytes kept and the first and third swapped: a loop
    // the compiler does many pixels a step of.
    const bool little = std::endian::native == std::endian::little;
    const uint32_t kept = little ? 0xFF00FF00u : 0x00FF00FFu, low = little ? 0xFFu : 0xFF00u;
    uint8_t* bytes = pixels.data();
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, bytes + i, 4);
        pixel = (pixel & kept) | ((pixel >> 16) & low) | ((pixel & low) << 16);
        std::memcpy(bytes + i, &pixel, 4);
    }
    order = wanted;
}

} // namespace zb
