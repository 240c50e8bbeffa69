#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/DrawList.h"

namespace zb {

class Camera;
class Element;
class Renderer;
class SceneTree;
class TextLayouts;
class TextRasterizer;

// Draws a scene tree through its cameras.
//
// For each camera that is on, in order (texture cameras first, then screen cameras, each by Depth), the tree
// is walked depth-first in hierarchy order (parents before children, siblings in order), skipping inactive
// elements, and every enabled Graphic adds its quads through its element's LocalToWorld, tinted by its colour
// times the element's WorldAlpha. No camera: nothing is drawn.
//
// Idle costs nothing: Render first builds the draw lists (cheap, no renderer calls) and compares their hash
// with the previous frame's. When nothing changed, it issues no drawing at all and returns false: the backend
// then skips drawing and presenting, and the window keeps the last picture. When it returns true the frame was
// drawn into the renderer's targets and the backend should Present. Invalidate() forces the next frame to draw
// (window exposed, resized, renderer recreated).
//
// Only what changed is drawn again when the renderer keeps the screen between frames (KeepsScreen): the
// draw lists are compared with the last drawn frame's (ScreenDamage), and the frame is drawn once inside each
// changed rectangle, clipped to it, from the clear colour up, quads showing nothing visible there left out
// (a quad counts only where its picture is not wholly transparent: DrawQuadCommand::VisibleBounds); the renderer
// is told which rectangles changed. A camera drawing into a texture draws again only when its own list
// changed, and what shows that texture counts as changed. When the cameras or the screen size changed, or the
// changes cover more than WholeFrameShare of the screen, the whole frame is drawn. On a renderer that holds
// small moves (Renderer::HeldMove: the web page drawn in software) a quad that moved less than that since the
// last drawn frame is put in this frame's list where it was drawn, so a frame where nothing moved further is
// not drawn at all.
//
// Pictures are decoded when they first come into view (a picture wholly outside the view is not asked for
// its texture); one in view but still transparent is decoded ahead, within DecodeAheadSeconds a frame; the
// textures of pictures out of view for UnseenTextureSeconds are freed. A text far out of view is laid out
// after the frame instead (GraphicDrawContext::later, LaterSeconds a frame), never in the first one (whose
// first walk gives it to the text workers, after the texts that frame and its fades need). The first
// frame's first walk, which starts its pictures decoding, has its texts laid out on worker threads meanwhile
// (TextLayouts, where the rasterizer can be used on other threads); its second walk draws them. That first walk
// reaches what is still wholly transparent too (SceneWalk::Reach::Ahead: a popup or panels about to fade in
// from the first frame), so the frames of the fade find their pictures decoded and their texts laid out.
class SceneRenderer {
public:
    // A picture out of view this long gives its texture back (it is decoded again when it comes back).
    static constexpr float UnseenTextureSeconds = 5.0f;
    // Each frame spends up to this long decoding pictures about to come into view.
    static constexpr double DecodeAheadSeconds = 0.002;
    // Each frame after the first spends up to this long (and at least one piece) on work graphics out of view
    // left for later: texts laid out before they come into view.
    static constexpr double LaterSeconds = 0.001;
    // Past this share of the screen changed, the whole frame is drawn.
    static constexpr float WholeFrameShare = 0.6f;
    // A see-through fill over the whole view right over the clear (a popup's dim) is worked into the clear
    // (Renderer::FillOverClear) while what lies between them covers no more than this share of the view.
    static constexpr float MaxShareUnderDim = 0.25f;

    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Where Text components rasterize their glyphs (none when not set); the workers that lay texts out start
    // here, with rasterizers of their own.
    void SetTextRasterizer(TextRasterizer* rasterizer);

    bool Render(SceneTree& tree, Renderer& renderer);
    void Invalidate() { hasPrevious = false; }

    // Builds one camera's quads for a target of the given size, in draw order.
    void BuildDrawList(Camera& camera, SceneTree& tree, Renderer& renderer, Vector2 targetSize, DrawList& out);

    // Figures for benchmarks and tests: quads in the last built frame, frames drawn and skipped.
    size_t LastQuadCount() const { return lastQuadCount; }
    int64_t FramesDrawn() const { return framesDrawn; }
    int64_t FramesSkipped() const { return framesSkipped; }
    // Frames drawn only where they changed, and the pixels the last frame drew (the whole screen or the
    // changed rectangles).
    int64_t FramesDrawnInPart() const { return framesDrawnInPart; }
    float LastDrawnArea() const { return lastDrawnArea; }

private:
    // A dim worked into the clear: the fill's index in the list, the colour of the two, and the rectangle of
    // pixels where quads lie between them (empty when none does).
    struct Dim {
        size_t index = 0;
        Color color;
        Rect between;
    };
    static std::optional<Dim> DimOverClear(const Camera& camera, const DrawList& list, size_t first,
                                           const Rect& clip, Renderer& renderer);
    // Draws one camera's list; with `area`, only inside that rectangle of the camera's target.
    void Draw(Camera& camera, const DrawList& list, Renderer& renderer, const Rect* area = nullptr);
    void DrawWhole(Renderer& renderer, Color bands);
    // Runs some of what this frame's walk left for later (see LaterSeconds), and forgets the rest.
    void RunLater();
    // Draws only what changed since the last drawn frame; false when the whole frame should be drawn instead.
    bool DrawChanges(Renderer& renderer, Vector2 screen, Color bands);

    TextRasterizer* textRasterizer = nullptr;
    std::unique_ptr<TextLayouts> textLayouts;  // null without workers
    bool gathering = false;  // the first frame's first walk
    std::vector<std::function<void()>> later;  // this frame's walk's, run and cleared in the same Render
    std::vector<DrawList> lists;
    std::vector<Camera*> cameras;  // this frame's, reused
    std::vector<uint64_t> settings;  // per camera: its target, viewport and clearing, hashed
    std::vector<uint64_t> listHashes;  // per camera: its list, hashed
    // The last drawn frame's, to compare with.
    std::vector<DrawList> drawnLists;
    std::vector<Camera*> drawnCameras;
    std::vector<uint64_t> drawnSettings;
    std::vector<uint64_t> drawnListHashes;
    Vector2 drawnScreen;
    std::vector<const Texture*> redrawnTextures;  // this frame's, reused
    uint64_t previousHash = 0;
    bool hasPrevious = false;
    size_t lastQuadCount = 0;
    int64_t framesDrawn = 0;
    int64_t framesSkipped = 0;
    int64_t framesDrawnInPart = 0;
    float lastDrawnArea = 0;
    uint64_t requestCount = 0;
    float lastTextureSweep = -1.0f;  // game time of the last look for textures out of view
};

} // namespace zb
