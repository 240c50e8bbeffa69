#include "engine/render/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zb {

namespace {

bool SameQuad(const DrawQuadCommand& a, const DrawQuadCommand& b) {
    return a.texture == b.texture && a.version == b.version && a.uv == b.uv && a.corners == b.corners &&
           a.tint.r == b.tint.r && a.tint.g == b.tint.g && a.tint.b == b.tint.b && a.tint.a == b.tint.a;
}

bool Shows(const DrawQuadCommand& quad, const std::vector<const Texture*>& textures) {
    return quad.texture != nullptr && std::find(textures.begin(), textures.end(), quad.texture) != textures.end();
}

bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

float AreaOf(const Rect& r) { return r.width * r.height; }

} // namespace

void ScreenDamage::AddChanges(const DrawList& before, const DrawList& after,
                              const std::vector<const Texture*>& redrawn) {
    const auto& a = before.quads;
    const auto& b = after.quads;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (SameQuad(a[i], b[j])) {
            if (Shows(b[j], redrawn)) {
                AddQuad(b[j]);
            }
            ++i;
            ++j;
        } else if (i + 1 < a.size() && SameQuad(a[i + 1], b[j])) {
            AddQuad(a[i++]);  // gone
        } else if (j + 1 < b.size() && SameQuad(a[i], b[j + 1])) {
            AddQuad(b[j++]);  // new
        } else {
            AddQuad(a[i++]);
            AddQuad(b[j++]);
        }
    }
    for (; i < a.size(); ++i) {
        AddQuad(a[i]);
    }
    for (; j < b.size(); ++j) {
        AddQuad(b[j]);
    }
}

void ScreenDamage::AddQuad(const DrawQuadCommand& quad) {
    // Where its texture is wholly transparent a quad changes nothing.
    if (const std::optional<Rect> visible = quad.VisibleBounds()) {
        Add(*visible);
    }
}

void ScreenDamage::Add(const Rect& pixels) {
    // Whole pixels and one more on each side: a pixel partly covered changes too.
    float x0 = std::max(0.0f, std::floor(pixels.x) - 1), y0 = std::max(0.0f, std::floor(pixels.y) - 1);
    float x1 = std::min(screen.x, std::ceil(pixels.x + pixels.width) + 1);
    float y1 = std::min(screen.y, std::ceil(pixels.y + pixels.height) + 1);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    Rect added{x0, y0, x1 - x0, y1 - y0};
    joined = false;
    for (Rect& r : rects) {
        if (Touch(r, added)) {
            r = r.JoinedWith(added);
            return;
        }
    }
    rects.push_back(added);
    if (rects.size() > 4 * MaxRects) {
        Join();
    }
}

const std::vector<Rect>& ScreenDamage::Rects() {
    if (!joined) {
        Join();
    }
    return rects;
}

float ScreenDamage::Area() {
    float area = 0;
    for (const Rect& r : Rects()) {
        area += AreaOf(r);
    }
    return area;
}

void ScreenDamage::Join() {
    joined = true;
    // Join touching rectangles until none touch (a join can make a rectangle touch one already passed).
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                if (Touch(rects[i], rects[j])) {
                    rects[i] = rects[i].JoinedWith(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                } else {
                    ++j;
                }
            }
        }
    }
    // Too many: join the pair whose join covers least that neither covered (the joined one may now overlap
    // others; drawing a pixel twice over is harmless, as each pass draws the whole frame inside its rectangle).
    while (rects.size() > MaxRects) {
        size_t bestI = 0, bestJ = 1;
        float bestGrowth = -1;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                float growth = AreaOf(rects[i].JoinedWith(rects[j])) - AreaOf(rects[i]) - AreaOf(rects[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects[bestI] = rects[bestI].JoinedWith(rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

} // namespace zb
