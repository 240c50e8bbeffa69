/*
 * Makes a band of a scaled, tinted picture straight into the caller's pixels. The source column of
 * each target column is worked out once per call. Each target row is then either sampled from its
 * source row and tinted in place, or copied from a finished row that came from the same source
 * row. Nothing is kept here between calls.
 */
#include "platform/common/ScaledRows.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace zb {

namespace {

const uint32_t* SourceRow(const ScaledBlend::Picture& from, int row) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(from.pixels) +
                                             static_cast<size_t>(row) * static_cast<size_t>(from.pitch));
}

} // namespace

void ScaledRows::Write(const ScaledBlend::Picture& from, int width, int height, int firstColumn, int columns,
                       int firstRow, int rows, uint32_t* onto, int ontoPitch, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a) {
    if (width <= 0 || height <= 0 || columns <= 0 || rows <= 0 || from.width <= 0 || from.height <= 0) {
        return;
    }
    std::vector<int> picked(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        picked[static_cast<size_t>(i)] = ScaledBlend::Nearest(from.width, width, firstColumn + i);
    }
    // The and of the three is 0xFF only when each is 0xFF, so one lowered channel turns tinting
    // on.
    const bool tinted = (r & g & b) != 0xFF, faded = a != 0xFF;
    const uint32_t tr = r, tg = g, tb = b, ta = a;
    int previousSource = -1;
    uint32_t* previous = nullptr;
    for (int j = 0; j < rows; ++j) {
        // Row 0 of onto holds picture row firstRow; the pitch counts bytes, so the step is taken
        // on a byte pointer.
        auto* target = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(onto) +
                                                   static_cast<size_t>(j) * static_cast<size_t>(ontoPitch));
        const int sourceRow = ScaledBlend::Nearest(from.height, height, firstRow + j);
        if (sourceRow == previousSource) {
            // A picture shown taller repeats source rows: the row just made is this one too.
            std::memcpy(target, previous, static_cast<size_t>(columns) * 4);
            continue;
        }
        const uint32_t* source = SourceRow(from, sourceRow);
        for (int i = 0; i < columns; ++i) {
            target[i] = source[picked[static_cast<size_t>(i)]];
        }
        if (tinted || faded) {
            for (int i = 0; i < columns; ++i) {
                const uint32_t s = target[i];
                uint32_t sa = s >> 24, sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
                if (tinted) {
                    // Whole-number division drops the fraction: 200 under a tint of 128 gives
                    // 25600 / 255 = 100.
                    sr = sr * tr / 255;
                    sg = sg * tg / 255;
                    sb = sb * tb / 255;
                }
                if (faded) {
                    sa = sa * ta / 255;
                }
                target[i] = sa << 24 | sr << 16 | sg << 8 | sb;
            }
        }
        // Noted after the tint, so a repeated row copies finished pixels and is not tinted twice.
        previousSource = sourceRow;
        previous = target;
    }
}

} // namespace zb
