#include "platform/common/QuadBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace zb {

namespace {

// The pixels x of a row where lo <= start + step * x < hi: [first, end).
void Span(double start, double step, double lo, double hi, int& first, int& end) {
    constexpr double Far = 1e9;
    if (step > 0) {
        first = static_cast<int>(std::clamp(std::ceil((lo - start) / step), -Far, Far));
        end = static_cast<int>(std::clamp(std::ceil((hi - start) / step), -Far, Far));
    } else if (step < 0) {
        first = static_cast<int>(std::clamp(std::floor((hi - start) / step) + 1, -Far, Far));
        end = static_cast<int>(std::clamp(std::floor((lo - start) / step) + 1, -Far, Far));
    } else if (start >= lo && start < hi) {
        first = static_cast<int>(-Far);
        end = static_cast<int>(Far);
    } else {
        first = end = 0;
    }
}

// 32.32 fixed point (a picture's pixel and the part of the next one).
int64_t Fixed(double value) { return static_cast<int64_t>(std::floor(std::clamp(value, -1e8, 1e8) * 4294967296.0)); }

// A quad no picture's pixel fits in a pixel of (so thin that the steps along a row would leave fixed point's
// range): left to SDL.
constexpr double MostPixelsAStep = 65536;

} // namespace

bool QuadBlend::Draw(const ScaledBlend::Picture& from, const Rect& uv, const Rect& visible,
                     const std::array<Vector2, 4>& corners, uint32_t* onto, int ontoPitch, Box clip, uint8_t red,
                     uint8_t green, uint8_t blue, uint8_t alpha, bool redLow) {
    const double c0x = corners[0].x, c0y = corners[0].y;
    const double e1x = corners[1].x - c0x, e1y = corners[1].y - c0y;  // along the picture's rows
    const double e2x = corners[3].x - c0x, e2y = corners[3].y - c0y;  // down its columns
    const double det = e1x * e2y - e1y * e2x;
    constexpr double Slack = 0.01;  // of a pixel
    if (std::abs(corners[2].x - (c0x + e1x + e2x)) > Slack || std::abs(corners[2].y - (c0y + e1y + e2y)) > Slack ||
        std::abs(det) < 1e-9 || uv.width <= 0 || uv.height <= 0 || from.width <= 0 || from.height <= 0) {
        return false;
    }
    // Where in the quad (s along its top edge, t down its left one, 0 to 1) the part that can be seen lies.
    const double sLo = std::max(0.0, (static_cast<double>(visible.x) - uv.x) / uv.width);
    const double sHi = std::min(1.0, (static_cast<double>(visible.x) + visible.width - uv.x) / uv.width);
    const double tLo = std::max(0.0, (static_cast<double>(visible.y) - uv.y) / uv.height);
    const double tHi = std::min(1.0, (static_cast<double>(visible.y) + visible.height - uv.y) / uv.height);
    if (sHi <= sLo || tHi <= tLo) {
        return true;  // nothing of it can be seen
    }
    // The rows the quad covers, inside the clip.
    const float top = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float bottom = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(top)));
    const int y1 = std::min(clip.y + clip.height, static_cast<int>(std::ceil(bottom)) + 1);
    // A pixel's centre p in the quad: s = cross(p - c0, e2) / det, t = cross(e1, p - c0) / det; along a row both
    // change by the same step from one pixel to the next.
    const double sStep = e2y / det, tStep = -e1y / det;
    const double columnScale = uv.width * from.width, rowScale = uv.height * from.height;
    const double columnStart = uv.x * from.width, rowStart = uv.y * from.height;
    if (std::abs(sStep * columnScale) > MostPixelsAStep || std::abs(tStep * rowScale) > MostPixelsAStep) {
        return false;
    }
    const uint8_t tintHigh = redLow ? blue : red, tintLow = redLow ? red : blue;
    constexpr int Chunk = 256;
    uint32_t picked[Chunk];
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - c0y, dx0 = 0.5 - c0x;  // from the first corner to the centre of pixel (0, y)
        const double s0 = (dx0 * e2y - dy * e2x) / det, t0 = (e1x * dy - e1y * dx0) / det;
        int sFirst = 0, sEnd = 0, tFirst = 0, tEnd = 0;
        Span(s0, sStep, sLo, sHi, sFirst, sEnd);
        Span(t0, tStep, tLo, tHi, tFirst, tEnd);
        const int first = std::max({sFirst, tFirst, clip.x});
        const int end = std::min({sEnd, tEnd, clip.x + clip.width});
        // The picture's column and row at pixel x: a + b * x in 32.32 fixed point (worked out for each pixel
        // from the row's start, never summed along it, so a pixel's source does not depend on where a clip
        // starts the row), cut to a whole pixel of it.
        const int64_t columnA = Fixed(columnStart + s0 * columnScale), columnB = Fixed(sStep * columnScale);
        const int64_t rowA = Fixed(rowStart + t0 * rowScale), rowB = Fixed(tStep * rowScale);
        auto* target = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(onto) +
                                                   static_cast<size_t>(y) * static_cast<size_t>(ontoPitch));
        const auto* pixels = reinterpret_cast<const uint8_t*>(from.pixels);
        for (int x = first; x < end; x += Chunk) {
            const int count = std::min(Chunk, end - x);
            for (int i = 0; i < count; ++i) {
                const int64_t at = x + i;
                const int64_t column = std::clamp<int64_t>((columnA + columnB * at) >> 32, 0, from.width - 1);
                const int64_t row = std::clamp<int64_t>((rowA + rowB * at) >> 32, 0, from.height - 1);
                std::memcpy(&picked[i], pixels + row * from.pitch + column * 4, 4);
            }
            ScaledBlend::BlendRow(picked, target + x, count, tintHigh, green, tintLow, alpha);
        }
    }
    return true;
}

} // namespace zb
