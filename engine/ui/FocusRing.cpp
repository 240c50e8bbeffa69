/*
 * Draws a frame round a target element and follows it. Surround and Hide set the target and switch
 * the ring's own element on and off; Place, run at once and again in LateUpdate, fits that
 * element's rectangle round the target. AddQuads cuts a picture, generated at the first draw, into
 * a three by three grid and pushes the eight outer pieces, so the sides stretch without pulling
 * the corners along.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Bitmap.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/graphics/DrawList.h"

namespace zb {

namespace {

// Pixels of the ring's picture per canvas unit: sharp on a window up to twice the canvas.
constexpr float PixelsPerUnit = 2.0f;
// The straight middle of the picture, stretched along the sides.
constexpr int MiddlePixels = 2;

float Coverage(float value) { return std::clamp(value + 0.5f, 0.0f, 1.0f); }

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

} // namespace

// InputSystem's raycast passes over the ring, so a touch on it reaches what lies below.
FocusRing::FocusRing() { RaycastTarget = false; }

void FocusRing::Surround(Element* element) {
    target = element;
    if (GetElement() != nullptr) {
        GetElement()->SetActive(true);
        Place();
    }
}

void FocusRing::Hide() {
    target = nullptr;
    if (GetElement() != nullptr) {
        GetElement()->SetActive(false);
    }
}

void FocusRing::LateUpdate() { Place(); }

void FocusRing::Place() {
    Element* self = GetElement();
    if (target == nullptr || self == nullptr) {
        return;
    }
    Matrix2D toParent = self->GetParent() != nullptr ? self->GetParent()->LocalToWorld().Inverse() : Matrix2D{};
    Matrix2D m = toParent * target->LocalToWorld();
    Vector2 min = target->RectMin(), max = target->RectMax();
    // Starts inside out, so the first corner sets both ends. A turned target gets the upright box
    // round its four corners.
    Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (Vector2 corner : {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}}) {
        Vector2 p = m.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // With the default widths this is 4 + 6 + 10 + 6 = 26, so a target of 100 by 50 gets a ring of
    // 152 by 102.
    const float grow = Gap + OuterInk + FillWidth + InnerInk;
    // With the pivot in the middle, Position is the centre of the box; scale and rotation are
    // reset so that they do not distort Size.
    self->Pivot = {0.5f, 0.5f};
    self->Scale = {1, 1};
    self->Rotation = 0;
    self->Position = (low + high) * 0.5f;
    self->Size = {high.x - low.x + 2 * grow, high.y - low.y + 2 * grow};
}

std::shared_ptr<Sprite> FocusRing::MakePicture() const {
    const int corner = static_cast<int>(std::lround(CornerRadius * PixelsPerUnit));
    const int side = 2 * corner + MiddlePixels;
    const float outer = OuterInk * PixelsPerUnit, fill = outer + FillWidth * PixelsPerUnit,
                inner = fill + InnerInk * PixelsPerUnit;
    Bitmap pixels{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // How far in from the rounded outer edge this pixel's centre lies.
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float k = static_cast<float>(corner), far = static_cast<float>(corner + MiddlePixels);
            float dx = px < k ? k - px : px > far ? px - far : 0.0f;
            float dy = py < k ? k - py : py > far ? py - far : 0.0f;
            // Along a side one of dx and dy is 0 and depth is the plain distance from the edge; in
            // a corner it is measured from the arc and is negative outside it.
            float depth = k - std::sqrt(dx * dx + dy * dy);
            // By default the bands end at depths 12, 32 and 44: a pixel at 6 is Ink, at 22 Fill,
            // and at 80, the middle, transparent.
            float alpha = Coverage(depth) * Coverage(inner - depth);
            float between = Coverage(depth - outer) * Coverage(fill - depth);  // 1 inside the fill band
            Color c{Ink.r + (Fill.r - Ink.r) * between, Ink.g + (Fill.g - Ink.g) * between,
                    Ink.b + (Fill.b - Ink.b) * between, (Ink.a + (Fill.a - Ink.a) * between) * alpha};
            uint8_t* out = &pixels.pixels[(static_cast<size_t>(y) * side + x) * 4];
            out[0] = Byte(c.r);
            out[1] = Byte(c.g);
            out[2] = Byte(c.b);
            out[3] = Byte(c.a);
        }
    }
    return std::make_shared<Sprite>("FocusRing", std::move(pixels));
}

void FocusRing::AddQuads(GraphicDrawContext& context) {
    Element* e = GetElement();
    if (target == nullptr || e == nullptr) {
        return;
    }
    // Made once and kept, so colours and band widths must be set before the first draw to show in
    // it.
    if (!picture) {
        picture = MakePicture();
    }
    const Vector2 min = e->RectMin(), max = e->RectMax();
    // Half the ring's size is the limit, or the columns would cross: a ring 60 wide gets corners
    // of 30, with the whole corner picture squeezed into them.
    const float corner = std::min({CornerRadius, (max.x - min.x) / 2, (max.y - min.y) / 2});
    const float pictureSide = picture->PixelSize().x;
    const float edge = std::lround(CornerRadius * PixelsPerUnit) / pictureSide;  // a corner, in the picture
    // The pieces meet on whole pixels, so no seam shows between them (the ring stands upright: its element
    // is never turned).
    const Matrix2D& m = context.localToPixels;
    const float localXs[4] = {min.x, min.x + corner, max.x - corner, max.x};
    const float localYs[4] = {min.y, min.y + corner, max.y - corner, max.y};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = std::round(m.Apply({localXs[i], min.y}).x);
        ys[i] = std::round(m.Apply({min.x, localYs[i]}).y);
    }
    const float uvs[4] = {0.0f, edge, 1.0f - edge, 1.0f};
    const Color tint = DrawColor(context.worldAlpha);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) {
                continue;  // the middle is empty
            }
            DrawQuadCommand quad;
            quad.tint = tint;
            quad.corners = {Vector2{xs[column], ys[row]}, Vector2{xs[column + 1], ys[row]},
                            Vector2{xs[column + 1], ys[row + 1]}, Vector2{xs[column], ys[row + 1]}};
            quad.uv = {uvs[column], uvs[row], uvs[column + 1] - uvs[column], uvs[row + 1] - uvs[row]};
            // The picture does not change once made, so a fixed version is enough.
            quad.version = 1;
            if (!quad.IsOutside(context.view)) {
                quad.texture = picture->GetTexture(context.renderer);
            }
            context.out.quads.push_back(quad);
        }
    }
}

bool FocusRing::HitTest(Vector2) const { return false; }

// The target is not named: between frames it may be an element the frame just removed (the focus moves on
// from it in the next one).
std::string FocusRing::DumpState() const { return "FocusRing"; }

} // namespace zb
