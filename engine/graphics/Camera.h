#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zb {

class Element;
class RenderTexture;

// An orthographic 2D camera. It looks at the world rectangle of ViewSize canvas units centred on its
// element's world position (ViewSize is multiplied by the element's world scale, so a scale clip zooms), and
// shows it in its Viewport: a rectangle in normalised coordinates of the window (or of TargetTexture),
// x and y from the top-left, 0..1; parts of it may lie outside the window.
//
// Cameras draw in Depth order, lowest first; cameras with a TargetTexture draw before those on the screen, so
// a RawImage shows this frame's picture. A camera is off while its component is disabled or its element is
// inactive.
class Camera : public Component {
public:
    enum class ClearMode { SolidColor, None };

    Vector2 ViewSize{1920.0f, 1080.0f};
    Rect Viewport{0, 0, 1, 1};
    int Depth = 0;
    ClearMode Clear = ClearMode::SolidColor;
    Color ClearColor{0, 0, 0, 1};
    std::shared_ptr<RenderTexture> TargetTexture;
    // Draws only elements whose RenderLayer bit is in the mask.
    uint32_t CullingMask = 0xFFFFFFFFu;
    // When not empty, draws only these subtrees (in this order) instead of the whole tree; the mask still
    // applies. The elements must outlive the camera's use of them (scene parts).
    std::vector<Element*> Roots;

    // Centre of the world rectangle it shows, and that rectangle's size.
    Vector2 WorldCenter() const;
    Vector2 WorldViewSize() const;
    // The viewport in pixels of a target of the given size.
    Rect PixelRect(Vector2 targetSize) const;
    // World (canvas units) to pixels of the target, and back.
    Matrix2D WorldToPixels(Vector2 targetSize) const;
    Vector2 WorldToScreen(Vector2 world, Vector2 targetSize) const;
    Vector2 ScreenToWorld(Vector2 pixels, Vector2 targetSize) const;

    // Draws this camera in the next frame even while it is switched off (an avatar camera whose texture was
    // lost draws its picture once again).
    void RequestRender() { renderRequested = true; }
    bool IsRenderRequested() const { return renderRequested; }
    void ClearRenderRequest() { renderRequested = false; }

    // Whether this camera draws the element (culling mask and root list; not the view bounds).
    bool Draws(const Element& element) const;

    std::string DumpState() const override;

private:
    bool renderRequested = false;
};

} // namespace zb
