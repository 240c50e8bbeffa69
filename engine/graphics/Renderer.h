#pragma once
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture.h"

namespace zb {

// What the engine asks of a backend's renderer. All coordinates are pixels of the current target.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the window's drawable area (or the headless frame) in pixels.
    virtual Vector2 OutputSize() const = 0;

    virtual std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) = 0;
    // The same from pixels given over: the texture may keep their memory, with no copy (the software renderer's
    // do). Renderers that cannot keep this default.
    virtual std::shared_ptr<Texture> CreateTexture(Bitmap&& bitmap) { return CreateTexture(std::as_const(bitmap)); }
    // A texture that can be drawn into (SetTarget) and then drawn like any other.
    virtual std::shared_ptr<Texture> CreateRenderTarget(int width, int height) = 0;

    // nullptr draws to the screen.
    virtual void SetTarget(Texture* target) = 0;
    // Restricts drawing to a rectangle of the current target; drawing coordinates stay those of the target.
    virtual void SetClip(const Rect* pixels) = 0;
    virtual void Clear(Color color) = 0;

    // Draws the part `uv` (0..1 of the texture) onto the quad with corners top-left, top-right,
    // bottom-right, bottom-left. A null texture fills the quad with the tint.
    virtual void DrawQuad(const Texture* texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                          Color tint) = 0;
    // The colour of a screen pixel cleared to the opaque `under` once the see-through fill `over` (an untextured
    // DrawQuad with these corners, over that pixel) is drawn on it, to the bit as this renderer would draw it:
    // where nothing lies between a clear and such a fill (a popup's dim over the clear colour), one clear of this
    // colour gives the very pixels of the two. Empty when the renderer cannot tell; then both are drawn.
    virtual std::optional<Color> FillOverClear(Color under, const std::array<Vector2, 4>& corners, Color over) {
        (void)under, (void)corners, (void)over;
        return std::nullopt;
    }

    // Whether the screen still holds the picture drawn before the last Present, so that the next frame may draw
    // only what changed over it. Backends that cannot tell say no, and every frame is drawn whole.
    virtual bool KeepsScreen() { return false; }
    // How far (pixels, along either axis) every corner of a quad may have moved since it was last drawn for
    // it still to be drawn where it was: on a renderer that samples its turned pictures nearest at pixel
    // centres, a card bobbing less than half a pixel shows only a few pixels flickering, not motion, and
    // holding it lets a frame where nothing moved further be left undrawn and unshown. 0 (the default):
    // every move is drawn.
    virtual float HeldMove() const { return 0.0f; }
    // Called after drawing: these rectangles (pixels of the screen) changed. Calls add up until Present, which
    // may then hand over only them (the rest is as last presented); with no call, all of the screen changed.
    virtual void AddChangedRects(const std::vector<Rect>& pixels) { (void)pixels; }
    virtual void Present() = 0;
    // The pixels last drawn to the screen (for screenshots). False when it cannot.
    virtual bool ReadScreen(Bitmap& out) = 0;
};

} // namespace zb
