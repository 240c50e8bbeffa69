#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/DrawList.h"

namespace zb {

class Texture;

// The parts of the screen that changed from one drawn frame to the next, as a few rectangles of whole pixels.
// Every quad that differs between a camera's two lists adds where it was and where it is now (a pixel of margin
// round each), and so does every quad showing a texture that was drawn again this frame. Rectangles that touch
// are joined; past MaxRects the two whose join adds least are joined.
class ScreenDamage {
public:
    static constexpr size_t MaxRects = 12;

    explicit ScreenDamage(Vector2 screen) : screen(screen) {}

    // Compares one camera's lists of the last drawn frame and of this one, both in draw order. A quad left out
    // or put in between unchanged ones counts alone, so one sparkle more does not make the rest count.
    void AddChanges(const DrawList& before, const DrawList& after, const std::vector<const Texture*>& redrawn);
    // The pixels the quad can change (DrawQuadCommand::VisibleBounds), with a pixel of margin, cut to the
    // screen.
    void AddQuad(const DrawQuadCommand& quad);
    void Add(const Rect& pixels);

    // The rectangles, joined.
    const std::vector<Rect>& Rects();
    // The pixels the rectangles cover (as joined), for telling when drawing everything is simpler.
    float Area();
    bool IsEmpty() const { return rects.empty(); }

private:
    void Join();

    Vector2 screen;
    std::vector<Rect> rects;
    bool joined = true;
};

} // namespace zb
