#pragma once
#include <array>
#include <cstdint>
#include <optional>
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
    // The texture's VisiblePart, kept with the quad when its list is built (a list kept from the frame before
    // may outlive its textures).
    Rect visiblePart{0, 0, 1, 1};

    // The smallest upright rectangle holding the four corners.
    Rect Bounds() const;
    // The smallest upright rectangle holding every pixel the quad can change: its bounds, or less when the
    // part of its texture it shows is partly wholly transparent (visiblePart); none when nothing it shows
    // can be seen.
    std::optional<Rect> VisibleBounds() const;
    // Changes no pixel of the rectangle: nothing it shows that can be seen lies inside.
    bool ShowsNothingIn(const Rect& view) const;
    // Wholly outside the rectangle (pixels of the target).
    bool IsOutside(const Rect& view) const;
    // Outside the rectangle or invisible: it would draw nothing there.
    bool IsUnseenIn(const Rect& view) const { return tint.a <= 0.0f || IsOutside(view); }
    // Its edges along the target's axes (not turned).
    bool IsUpright() const;
    // Upright and over the whole rectangle with a pixel to spare on every side.
    bool Spans(const Rect& view) const;
    // Spans the rectangle and is opaque (a solid fill or an opaque picture, not see-through): nothing drawn
    // before it there can be seen.
    bool Covers(const Rect& view) const;
};

// The quads of one camera's view in draw order.
struct DrawList {
    std::vector<DrawQuadCommand> quads;

    void Clear() { quads.clear(); }
    // The first quad worth drawing in the rectangle: the last one that covers it (the ones before are hidden),
    // or 0.
    size_t FirstSeen(const Rect& view) const;
    // A cheap fingerprint of everything drawn: equal lists give equal hashes.
    uint64_t Hash(uint64_t seed) const;
};

} // namespace zb
