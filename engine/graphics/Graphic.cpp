/*
 * Turns an element's rectangle into one quad of a camera's draw list, and tests touches against
 * the same rectangle in the element's own space.
 */
#include "engine/graphics/Graphic.h"

#include "engine/core/Element.h"
#include "engine/graphics/DrawList.h"

namespace zb {

Color Graphic::DrawColor(float worldAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * worldAlpha};
}

void Graphic::AddRectQuad(GraphicDrawContext& context, Vector2 min, Vector2 max, const Texture* texture,
                          Color tint) const {
    DrawQuadCommand q;
    q.texture = texture;
    q.tint = tint;
    const Matrix2D& m = context.localToPixels;
    // Each corner goes through the matrix by itself, so a turned element gives a turned quad.
    q.corners = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
    context.out.quads.push_back(q);
}

void Graphic::AddQuads(GraphicDrawContext& context) {
    Element* e = GetElement();
    AddRectQuad(context, e->RectMin(), e->RectMax(), nullptr, DrawColor(context.worldAlpha));
}

bool Graphic::HitTest(Vector2 p) const {
    Element* e = GetElement();
    Vector2 min = e->RectMin(), max = e->RectMax();
    // Half-open: of two rectangles sharing an edge, a point on it lands in one only.
    return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
}

} // namespace zb
