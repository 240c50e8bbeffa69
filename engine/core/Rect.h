#pragma once
#include "engine/core/Vector2.h"

namespace zb {

// An axis-aligned rectangle: x, y is the top-left corner (y grows downwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // The smallest rectangle holding this one and `other`.
    constexpr Rect JoinedWith(const Rect& other) const {
        const float x0 = x < other.x ? x : other.x, y0 = y < other.y ? y : other.y;
        const float x1 = x + width > other.x + other.width ? x + width : other.x + other.width;
        const float y1 = y + height > other.y + other.height ? y + height : other.y + other.height;
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace zb
