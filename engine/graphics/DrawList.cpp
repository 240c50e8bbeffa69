#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/Texture.h"

namespace zb {

namespace {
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

Rect DrawQuadCommand::Bounds() const {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool DrawQuadCommand::IsOutside(const Rect& view) const {
    const Rect b = Bounds();
    return b.x + b.width <= view.x || b.y + b.height <= view.y || b.x >= view.x + view.width ||
           b.y >= view.y + view.height;
}

bool DrawQuadCommand::Covers(const Rect& view) const {
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x;
    const bool opaque = tint.a >= 1.0f && (texture == nullptr || texture->IsOpaque());
    if (!upright || !opaque) {
        return false;
    }
    const float minX = std::min(corners[0].x, corners[1].x), maxX = std::max(corners[0].x, corners[1].x);
    const float minY = std::min(corners[0].y, corners[3].y), maxY = std::max(corners[0].y, corners[3].y);
    return minX <= view.x - 1 && minY <= view.y - 1 && maxX >= view.x + view.width + 1 &&
           maxY >= view.y + view.height + 1;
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
