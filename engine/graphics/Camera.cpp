/*
 * Maps between world units and target pixels, and decides which elements a camera shows. The
 * element's transform gives the centre and size of the view, the viewport gives the pixel
 * rectangle, and WorldToPixels joins the two into one matrix that both point conversions use.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Element.h"
#include "engine/graphics/RenderLayer.h"

namespace zb {

Vector2 Camera::WorldCenter() const {
    Element* e = GetElement();
    return e ? e->LocalToWorld().Apply({0, 0}) : Vector2{};
}

Vector2 Camera::WorldViewSize() const {
    Element* e = GetElement();
    if (e == nullptr) {
        return ViewSize;
    }
    Matrix2D m = e->LocalToWorld();
    // Length of the transformed unit axes: the element's world scale (rotation is not supported).
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A zero scale counts as 1, so a collapsed element does not shrink the view to nothing.
    return {ViewSize.x * (sx > 0 ? sx : 1.0f), ViewSize.y * (sy > 0 ? sy : 1.0f)};
}

Rect Camera::PixelRect(Vector2 targetSize) const {
    return {Viewport.x * targetSize.x, Viewport.y * targetSize.y, Viewport.width * targetSize.x,
            Viewport.height * targetSize.y};
}

Matrix2D Camera::WorldToPixels(Vector2 targetSize) const {
    Rect r = PixelRect(targetSize);
    Vector2 view = WorldViewSize();
    Vector2 center = WorldCenter();
    float kx = view.x != 0 ? r.width / view.x : 0.0f;
    // With a 1920-wide view centred on 0 and a 960-pixel rectangle at 0, kx is 0.5 and the offset
    // 480, so world 0 lands mid-rectangle.
    float ky = view.y != 0 ? r.height / view.y : 0.0f;
    // pixel = r.min + (world - (center - view / 2)) * k
    return {kx, 0, 0, ky, r.x + (view.x / 2 - center.x) * kx, r.y + (view.y / 2 - center.y) * ky};
}

Vector2 Camera::WorldToScreen(Vector2 world, Vector2 targetSize) const { return WorldToPixels(targetSize).Apply(world); }

Vector2 Camera::ScreenToWorld(Vector2 pixels, Vector2 targetSize) const {
    // If either axis has zero scale, the inverse is all zeros and every pixel maps to (0, 0).
    return WorldToPixels(targetSize).Inverse().Apply(pixels);
}

bool Camera::Draws(const Element& element) const {
    if ((RenderLayer::Of(element) & CullingMask) == 0) {
        return false;
    }
    if (Roots.empty()) {
        return true;
    }
    // Starts at the element itself, so a listed root is drawn along with its descendants.
    for (const Element* e = &element; e != nullptr; e = e->GetParent()) {
        if (std::find(Roots.begin(), Roots.end(), e) != Roots.end()) {
            return true;
        }
    }
    return false;
}

std::string Camera::DumpState() const {
    char line[160];
    std::snprintf(line, sizeof line, "Camera depth=%d viewport=%.4g,%.4g,%.4g,%.4g%s", Depth, Viewport.x, Viewport.y,
                  Viewport.width, Viewport.height, TargetTexture ? " texture" : "");
    return line;
}

} // namespace zb
