#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zb {

class Texture;

// One quad for the renderer: texture (null fills with the tint), part of the texture, corners in pixels of
// the target (top-left, top-right, bottom-right, bottom-left) and tint.
struct DrawQuadCommand {
    const Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
    std::array<Vector2, 4> corners;
    Color tint;
    // Changes when what the texture shows changes (a new sprite, rebuilt glyphs), as a texture at the same
    // address may hold a different picture from one frame to the next.
    uint64_t version = 0;

    // Wholly outside the rectangle (pixels of the target).
    bool IsOutside(const Rect& view) const;
    // Outside the rectangle or invisible: it would draw nothing there.
    bool IsUnseenIn(const Rect& view) const { return tint.a <= 0.0f || IsOutside(view); }
};

// The quads of one camera's view in draw order.
struct DrawList {
    std::vector<DrawQuadCommand> quads;

    void Clear() { quads.clear(); }
    // A cheap fingerprint of everything drawn: equal lists give equal hashes.
    uint64_t Hash(uint64_t seed) const;
};

} // namespace zb
