#pragma once
#include <cstdint>

namespace zb {

// A see-through ARGB8888 picture drawn scaled onto an ARGB8888 surface, tinted and blended, with the very
// sums of SDL's software renderer (its nearest-pixel scaled blend, the one it takes for such a copy, and for a
// tinted one at its own size): each
// channel tinted, multiplied by the tinted alpha, then laid over what is there,
// out = src + (255 - srcA) * dst / 255, every product divided down by 255 and cut to a whole number. SDL does
// it pixel by pixel with a test of every option inside the loop (about ninety instructions a pixel); here a
// row's source pixels are picked first and the sums run over the row in one loop the compiler vectorises
// (a tenth of SDL's time with AVX2, a third with SSE2 alone).
class ScaledBlend {
public:
    struct Picture {
        const uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;  // bytes from a row to the next
    };

    // Whole pixels of a surface: x, y, width, height.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Draws all of `from` onto the rectangle (x, y, width, height) of the surface `onto` (rows `ontoPitch`
    // bytes apart), only inside `clip` (which must lie inside the surface): each pixel there gets what it gets
    // when the whole rectangle is drawn (SDL, cutting its copy at a clip, starts it at a whole pixel of the
    // picture instead).
    static void Draw(const Picture& from, uint32_t* onto, int ontoPitch, int x, int y, int width, int height,
                     Box clip, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // SDL's steps through a picture of `size` pixels shown at `shown` pixels (16.16 fixed point, starting half
    // a step in): the picture's pixel under shown pixel `at`.
    static int Nearest(int size, int shown, int at);
    // One row of the blend: `picked[i]` (the picture's pixel for each target pixel) over `target[i]`, with the
    // tint (r for bits 16-23, b for bits 0-7) and the fade `a`.
    static void BlendRow(const uint32_t* picked, uint32_t* target, int width, uint8_t r, uint8_t g, uint8_t b,
                         uint8_t a);
};

} // namespace zb
