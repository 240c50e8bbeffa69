#include "platform/common/ScaledBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zb {

namespace {

// x / 255 cut to a whole number, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One row: `picked` (the source pixel of each target pixel) over `target`, with the tint's steps known when it
// is compiled, so the loop has no test in it and is vectorised.
template <bool Tinted, bool Faded>
inline void BlendRowAs(const uint32_t* __restrict picked, uint32_t* __restrict target, int width, uint32_t r,
                       uint32_t g, uint32_t b, uint32_t a) {
    for (int i = 0; i < width; ++i) {
        const uint32_t s = picked[i], d = target[i];
        uint32_t sa = s >> 24, sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        if constexpr (Tinted) {
            sr = Div255(sr * r);
            sg = Div255(sg * g);
            sb = Div255(sb * b);
        }
        if constexpr (Faded) {
            sa = Div255(sa * a);
        }
        // (SDL leaves an opaque pixel as it is here: the same sum.)
        sr = Div255(sr * sa);
        sg = Div255(sg * sa);
        sb = Div255(sb * sa);
        const uint32_t rest = 255 - sa;
        const uint32_t da = Div255(rest * (d >> 24)) + sa;
        const uint32_t dr = Div255(rest * ((d >> 16) & 0xFF)) + sr;
        const uint32_t dg = Div255(rest * ((d >> 8) & 0xFF)) + sg;
        const uint32_t db = Div255(rest * (d & 0xFF)) + sb;
        target[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
}

// On x86-64 this is also compiled for AVX2, and the processor's best is taken when the program starts (eight
// pixels at once there, four with the SSE2 every x86-64 has).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendRowOf(const uint32_t* picked, uint32_t* target, int width, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                bool tinted, bool faded) {
    if (tinted && faded) {
        BlendRowAs<true, true>(picked, target, width, r, g, b, a);
    } else if (tinted) {
        BlendRowAs<true, false>(picked, target, width, r, g, b, a);
    } else if (faded) {
        BlendRowAs<false, true>(picked, target, width, r, g, b, a);
    } else {
        BlendRowAs<false, false>(picked, target, width, r, g, b, a);
    }
}

} // namespace

void ScaledBlend::Draw(const Picture& from, uint32_t* onto, int ontoPitch, int x, int y, int width, int height,
                       Box clip, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (width <= 0 || height <= 0 || from.width <= 0 || from.height <= 0) {
        return;
    }
    const int first = std::max(0, clip.x - x), end = std::min(width, clip.x + clip.width - x);
    const int top = std::max(0, clip.y - y), bottom = std::min(height, clip.y + clip.height - y);
    if (end <= first || bottom <= top) {
        return;
    }
    std::vector<int> columns(static_cast<size_t>(end - first));
    for (int i = first; i < end; ++i) {
        columns[static_cast<size_t>(i - first)] = Nearest(from.width, width, i);
    }
    const bool tinted = (r & g & b) != 0xFF, faded = a != 0xFF;
    std::vector<uint32_t> row(columns.size());
    int pickedRow = -1;
    for (int j = top; j < bottom; ++j) {
        // A picture drawn taller than it is shows some of its rows twice: those are picked once.
        const int sourceRow = Nearest(from.height, height, j);
        if (sourceRow != pickedRow) {
            pickedRow = sourceRow;
            const auto* source = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(from.pixels) +
                                                                   static_cast<size_t>(pickedRow) * static_cast<size_t>(from.pitch));
            for (size_t i = 0; i < columns.size(); ++i) {
                row[i] = source[columns[i]];
            }
        }
        auto* target = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(onto) +
                                                   static_cast<size_t>(y + j) * static_cast<size_t>(ontoPitch)) + x + first;
        BlendRowOf(row.data(), target, static_cast<int>(columns.size()), r, g, b, a, tinted, faded);
    }
}

int ScaledBlend::Nearest(int size, int shown, int at) {
    const uint64_t step = (static_cast<uint64_t>(size) << 16) / static_cast<uint64_t>(shown);
    return static_cast<int>((step / 2 + step * static_cast<uint64_t>(at)) >> 16);
}

void ScaledBlend::BlendRow(const uint32_t* picked, uint32_t* target, int width, uint8_t r, uint8_t g, uint8_t b,
                           uint8_t a) {
    BlendRowOf(picked, target, width, r, g, b, a, (r & g & b) != 0xFF, a != 0xFF);
}

} // namespace zb
