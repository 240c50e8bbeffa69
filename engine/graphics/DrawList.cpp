#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/Texture.h"

namespace zb {

namespace {
// The smallest upright rectangle holding the points.
Rect BoundsOf(const Vector2* points, size_t count) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Apart(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || a.y + a.height <= b.y || a.x >= b.x + b.width || a.y >= b.y + b.height;
}

// FNV-1a over raw bytes: cheap and good enough to tell one frame from the next.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace

Rect DrawQuadCommand::Bounds() const { return BoundsOf(corners.data(), corners.size()); }

bool DrawQuadCommand::IsOutside(const Rect& view) const { return Apart(Bounds(), view); }

std::optional<Rect> DrawQuadCommand::VisibleBounds() const {
    const Rect& part = visiblePart;
    if (texture == nullptr || part == Rect{0, 0, 1, 1}) {
        return Bounds();
    }
    // The part of the texture shown, cut to the visible part, as shares of the quad from its first corner.
    const float shownU0 = std::min(uv.x, uv.x + uv.width), shownU1 = std::max(uv.x, uv.x + uv.width);
    const float shownV0 = std::min(uv.y, uv.y + uv.height), shownV1 = std::max(uv.y, uv.y + uv.height);
    const float u0 = std::max(shownU0, part.x), u1 = std::min(shownU1, part.x + part.width);
    const float v0 = std::max(shownV0, part.y), v1 = std::min(shownV1, part.y + part.height);
    if (u0 >= u1 || v0 >= v1) {
        return std::nullopt;
    }
    if (u0 == shownU0 && u1 == shownU1 && v0 == shownV0 && v1 == shownV1) {
        return Bounds();
    }
    const float s[2] = {(u0 - uv.x) / uv.width, (u1 - uv.x) / uv.width};
    const float t[2] = {(v0 - uv.y) / uv.height, (v1 - uv.y) / uv.height};
    // The quad is drawn as two triangles, corners 0-1-2 and 0-2-3, and each carries the texture across by a
    // map of its own (the same one when the quad is a parallelogram): the bounds hold the cut part by both.
    const Vector2 c0 = corners[0], c1 = corners[1], c2 = corners[2], c3 = corners[3];
    Vector2 points[8];
    size_t n = 0;
    for (float si : s) {
        for (float ti : t) {
            points[n++] = c0 + (c1 - c0) * si + (c2 - c1) * ti;  // by the triangle 0-1-2
            points[n++] = c0 + (c2 - c3) * si + (c3 - c0) * ti;  // by the triangle 0-2-3
        }
    }
    return BoundsOf(points, n);
}

bool DrawQuadCommand::ShowsNothingIn(const Rect& view) const {
    const std::optional<Rect> visible = VisibleBounds();
    return !visible || Apart(*visible, view);
}

bool DrawQuadCommand::IsUpright() const {
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
           corners[1].x == corners[2].x;
}

bool DrawQuadCommand::Spans(const Rect& view) const {
    if (!IsUpright()) {
        return false;
    }
    const Rect b = Bounds();
    return b.x <= view.x - 1 && b.y <= view.y - 1 && b.x + b.width >= view.x + view.width + 1 &&
           b.y + b.height >= view.y + view.height + 1;
}

bool DrawQuadCommand::Covers(const Rect& view) const {
    const bool opaque = tint.a >= 1.0f && (texture == nullptr || texture->IsOpaque());
    return opaque && Spans(view);
}

size_t DrawList::FirstSeen(const Rect& view) const {
    for (size_t i = quads.size(); i-- > 0;) {
        if (quads[i].Covers(view)) {
            return i;
        }
    }
    return 0;
}

uint64_t DrawList::Hash(uint64_t seed) const {
    uint64_t hash = seed ^ 14695981039346656037ull;
    for (const DrawQuadCommand& q : quads) {
        float values[4 + 8 + 4] = {q.uv.x, q.uv.y, q.uv.width, q.uv.height};
        for (int i = 0; i < 4; ++i) {
            values[4 + 2 * i] = q.corners[i].x;
            values[5 + 2 * i] = q.corners[i].y;
        }
        values[12] = q.tint.r;
        values[13] = q.tint.g;
        values[14] = q.tint.b;
        values[15] = q.tint.a;
        hash = Mix(hash, &q.texture, sizeof(q.texture));
        hash = Mix(hash, &q.version, sizeof(q.version));
        hash = Mix(hash, values, sizeof(values));
    }
    uint64_t count = quads.size();
    return Mix(hash, &count, sizeof(count));
}

} // namespace zb
