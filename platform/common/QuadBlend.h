#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "platform/common/ScaledBlend.h"

namespace zb {

// A picture drawn on any quad whose sides are parallel in pairs (turned, as a title card bobbing, or upright at
// another size) onto a surface of the same channel order, tinted and blended with ScaledBlend's sums, sampled
// nearest: each pixel whose centre lies in the quad takes the picture's pixel under that centre. A pixel's
// colour depends only on the quad and the pixel, never on the clip, so a screen drawn again in parts shows what
// drawing it whole would (SDL's scaled blit, cut by a clip, starts at a whole pixel of the picture: the part
// may be shifted). SDL's software renderer draws a turned quad as two triangles, testing every option at every
// pixel, many times slower.
class QuadBlend {
public:
    using Box = ScaledBlend::Box;

    // Draws the part `uv` of `from` over the quad `corners` (top left, top right, bottom right, bottom left),
    // inside `clip` (which must lie inside the surface `onto`, rows `ontoPitch` bytes apart); only the part
    // `visible` of the picture (Texture::VisiblePart) is drawn, as what lies outside it is wholly transparent.
    // The channel that the tint's `red` multiplies is the one in bits 16-23 (ARGB8888); `redLow` says it is
    // in bits 0-7 (RGBA bytes). False, drawing nothing, when the corners are not a parallelogram (the caller
    // lets SDL draw it).
    static bool Draw(const ScaledBlend::Picture& from, const Rect& uv, const Rect& visible,
                     const std::array<Vector2, 4>& corners, uint32_t* onto, int ontoPitch, Box clip, uint8_t red,
                     uint8_t green, uint8_t blue, uint8_t alpha, bool redLow);
};

} // namespace zb
