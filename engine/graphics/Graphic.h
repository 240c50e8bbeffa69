#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zb {

class Renderer;
class TextLayouts;
class TextRasterizer;
struct DrawList;

// What a Graphic needs to add its quads to a camera's draw list.
struct GraphicDrawContext {
    Renderer& renderer;
    TextRasterizer* textRasterizer;  // may be null: texts then draw nothing
    Matrix2D localToPixels;          // the element's own space to pixels of the camera's target
    float worldAlpha;                // the element's WorldAlpha
    DrawList& out;
    Rect view;  // the camera's view in pixels of the target: quads wholly outside it are left out
    // Work a graphic out of view leaves for between frames (a text laid out ahead of coming into view); the
    // scene renderer runs it after the frame, a little each frame, never in the first. Null: none is left.
    std::vector<std::function<void()>>* later = nullptr;
    // Where a text not built yet is laid out instead, on a worker thread, to be drawn by the next walk (the
    // first frame's first walk, while its pictures decode). Null: texts are built as they are drawn.
    TextLayouts* layouts = nullptr;
};

// Base of everything drawn: a colour, and whether it takes touches (RaycastTarget).
// Its element's rectangle (Size, Pivot) is where it draws and where it is touched. A disabled Graphic
// component is neither drawn nor touched. The plain Graphic fills its rectangle with its colour.
class Graphic : public Component {
public:
    Graphic() = default;
    explicit Graphic(Color color) : color(color) {}

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // Takes touches (and so hides what lies under it from them).
    bool RaycastTarget = true;

    // A multiplier on top of the colour, owned by a Button (pressed, disabled tints); white when none.
    void SetStateTint(Color tint) { stateTint = tint; }
    Color GetStateTint() const { return stateTint; }
    // Colour times state tint, with the alpha also times the element's world alpha.
    Color DrawColor(float worldAlpha) const;

    virtual void AddQuads(GraphicDrawContext& context);
    // A point in the element's own space: whether a touch there lands on this graphic. Default: inside the
    // element's rectangle.
    virtual bool HitTest(Vector2 localPoint) const;

protected:
    // The element's rectangle corners through a matrix, in draw order (TL, TR, BR, BL).
    void AddRectQuad(GraphicDrawContext& context, Vector2 min, Vector2 max, const class Texture* texture,
                     Color tint) const;

private:
    Color color;
    Color stateTint;
};

} // namespace zb
