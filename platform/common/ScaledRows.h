#pragma once
#include <cstdint>

#include "platform/common/ScaledBlend.h"

namespace zb {

// Rows of an ARGB8888 picture copied at another size, each channel times a tint, written as they are (no
// blending), with the very steps and sums of SDL's software renderer when it copies a picture so: the source
// pixel nearest each target pixel's middle (16.16 fixed-point steps starting half a step in) and each channel
// times its tint divided by 255, cut to a whole number. A picture's copy at its shown size can so be made a few
// rows at a time, each band in a frame of its own, where SDL makes the whole copy in one go.
class ScaledRows {
public:
    // The picture `from` (all of it) shown at width x height: rows [firstRow, firstRow + rows) and columns
    // [firstColumn, firstColumn + columns) of it, times the tint, into `onto` (rows `ontoPitch` bytes apart).
    static void Write(const ScaledBlend::Picture& from, int width, int height, int firstColumn, int columns,
                      int firstRow, int rows, uint32_t* onto, int ontoPitch, uint8_t r, uint8_t g, uint8_t b,
                      uint8_t a);
};

} // namespace zb
