#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "platform/common/ScaledBlend.h"
#include "platform/common/ScaledCopies.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace zb {

struct SdlTextureRegistry;
class SurfacePages;

// The engine's renderer on top of an SDL_Renderer: the window's accelerated renderer, or SDL's software
// renderer drawing into a surface (headless screenshots, benchmarks, tests). Quads go through
// SDL_RenderGeometry with the tint as vertex colour and alpha blending. On the software renderer a picture
// shown scaled (or with a steady tint) on an upright rectangle is drawn from a copy made at the size it is
// shown (ScaledCopies): the same picture, without scaling it again every frame. A GL window that keeps its
// picture between presents is drawn by the CPU (a GPU's window swaps buffers), where filtering a picture costs
// twice sampling it nearest: there an opaque, untinted picture shown upright on whole pixels at another size
// is drawn from its copy too, and a picture at its own size on whole pixels is sampled nearest; both give the
// very pixels drawn straight. There each quad is also clipped to the pixels it can change (its picture's
// wholly transparent margins left out, CutToVisible): the same triangles, fewer pixels filtered and blended.
//
// A drawing surface keeps its picture, so a frame may draw only what changed over it. A window's may, once the
// backend allows it (AllowKeptScreen): SDL's software renderer draws into the window's own surface, which
// stays, and presents only the changed rectangles; an accelerated renderer is tried once, the first time a
// frame could be drawn in part, by drawing two marks in two presents and reading them back (a window whose
// presents swap buffers loses the first mark).
class SdlRenderer : public Renderer {
public:
    // SDL_PIXELFORMAT_RGBA32: the pixel format whose bytes are R, G, B, A in memory (Bitmap::Order::Rgba).
    static const uint32_t RgbaBytes;
    // SDL_PIXELFORMAT_ARGB8888: the format of the software renderer's own surface (CreateSoftware).
    static const uint32_t SurfaceFormat;
    // The order of the bytes of that surface's pixels (blue first on a little-endian machine), as its pictures are
    // best decoded.
    static Bitmap::Order SoftwarePictureOrder();

    // Takes ownership of the SDL renderer. Pictures and render targets are kept in `pixelFormat`: RgbaBytes (as
    // pictures are decoded) unless SDL_PIXELFORMAT_ARGB8888 is given (the headless surface's order).
    explicit SdlRenderer(SDL_Renderer* renderer, uint32_t pixelFormat = RgbaBytes);
    // A software renderer drawing into a surface of its own of the given size.
    static std::unique_ptr<SdlRenderer> CreateSoftware(int width, int height);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    Vector2 OutputSize() const override;
    // The order a picture is best given in: one in it becomes a texture as it is. An accelerated renderer's
    // pictures are uploaded as RGBA.
    Bitmap::Order PictureOrder() const;
    // An accelerated renderer uploads the picture (converted first when it is not in the renderer's order);
    // the software renderer keeps the picture's own pixels (a copy of them when they are not given over), in its
    // order, and draws most pictures from them itself: SDL's texture of a picture is made only when SDL draws it
    // (SdlTexture::Handle).
    std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) override;
    std::shared_ptr<Texture> CreateTexture(Bitmap&& bitmap) override;
    std::shared_ptr<Texture> CreateRenderTarget(int width, int height) override;
    void SetTarget(Texture* target) override;
    void SetClip(const Rect* pixels) override;
    void Clear(Color color) override;
    void DrawQuad(const Texture* texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                  Color tint) override;
    // SDL's software renderer, drawing to the screen: the fill drawn on one pixel of the screen's format.
    std::optional<Color> FillOverClear(Color under, const std::array<Vector2, 4>& corners, Color over) override;
    bool KeepsScreen() override;
    void AddChangedRects(const std::vector<Rect>& pixels) override;
    void Present() override;
    bool ReadScreen(Bitmap& out) override;

    // The window's picture may be kept between presents. `accelerated`: whether an accelerated renderer's
    // window keeps it, when the backend knows (a web page's canvas keeps its picture only when the page asked
    // the browser for it, and its presents all happen before the browser shows a frame, so the two marks could
    // not tell); otherwise it is found out by drawing. From then on each picture's visible part is looked for
    // when its texture is made (Texture::VisiblePart: frames drawn in part count a quad only there); a surface
    // drawn whole each time (headless screenshots) skips the look. A drawing surface may be allowed too (its
    // picture is always kept): that only starts the look.
    void AllowKeptScreen(std::optional<bool> accelerated = std::nullopt);
    // The backend knows that this accelerated renderer draws with the processor (a browser's WebGL without a
    // graphics chip): pictures are drawn from copies at their shown size and sampled nearest at their own
    // size there, as on a GL window found to keep its picture.
    void DrawnByCpu();

    // Shows a software renderer's window itself (a web page's canvas, Module.zbPage.screen): called at each
    // Present, in place of SDL's update of the window, with the window's surface and the rectangles of it
    // that changed (all of it for a frame drawn whole).
    using WindowShow = std::function<void(SDL_Surface& surface, const std::vector<SDL_Rect>& changed)>;
    void ShowWindowThrough(WindowShow show) { showWindow = std::move(show); }

    // The surface a software renderer draws into (nullptr for a window's renderer).
    SDL_Surface* Surface() const { return surface; }
    SDL_Renderer* Handle() const { return renderer; }
    // Quads drawn since the last Present (for benchmarks).
    int QuadsThisFrame() const { return quadsThisFrame; }
    // The copies of pictures at their shown size: the software renderer's, or a GL window's that keeps its
    // picture (drawn by the CPU); nullptr elsewhere.
    const ScaledCopies* Copies() const { return scaledCopies.get(); }
    // Whether pictures are drawn from their copies (and, on GL, sampled nearest at their own size and cut to
    // what can be seen of them; on unless turned off): off, every picture is drawn straight, so a benchmark can
    // show the two pictures of one frame side by side.
    void SetCopying(bool on) { copying = on; }
    // Whether a see-through picture drawn scaled, or tinted at its own size, onto the drawing surface is blended
    // here (ScaledBlend: SDL's very sums, several times quicker), and an opaque one at its own size untinted
    // copied here (its rows as they are, as SDL copies them), rather than by SDL; on unless turned off (a test
    // compares the two).
    void SetOwnBlends(bool on) { ownBlends = on; }
    // Whether the software renderer's copies of whole pictures are made here in bands over a few frames
    // (ScaledCopies, SDL's very pixels) rather than by SDL at once; on unless turned off (a test compares the two).
    void SetOwnCopies(bool on) {
        if (scaledCopies) {
            scaledCopies->SetOwnCopies(on);
        }
    }
    // Whether a picture drawn turned onto the drawing surface is drawn here (QuadBlend: sampled nearest as SDL
    // samples, though not always at SDL's very pixels, and many times quicker), and a tint is never worked
    // into a copy at the shown size (such a copy is within two steps of rounding of the picture drawn
    // straight): a part of the screen drawn again then shows what the whole frame would. Off unless turned on
    // (a software window, the desktop's or a web page's; headless screenshots keep SDL's pixels). Turned on
    // before any drawing.
    void SetOwnDrawing(bool on);
    // Quads whose every corner moved less than `pixels` since they were last drawn are drawn where they were
    // (Renderer::HeldMove); 0, every move drawn, unless set (the web page drawn in software).
    void HoldMovesUnder(float pixels) { heldMove = pixels; }
    float HeldMove() const override { return heldMove; }

private:
    enum class Keeping { No, Yes, FindOut };
    // Draws the two marks and reads them back (see above).
    bool FindOutWhetherScreenIsKept();
    // The copy of `texture` at the size the upright quad `corners` shows it (ScaledCopies), its bands, with the
    // quad moved onto whole pixels as SDL would draw it (the whole copy's corners), the part and the colour
    // changed to draw the copy; nullptr when the quad is drawn as it is.
    const std::vector<ScaledCopies::Band>* ShownSizeCopy(SdlTexture& texture, Rect& uv,
                                                         std::array<Vector2, 4>& corners, SDL_Color& colour);
    // Draws one quad of `sdl` (nullptr: a fill) in `colour` as it is; false when it would change no pixel.
    bool DrawPiece(SdlTexture* sdl, const Rect& uv, const std::array<Vector2, 4>& corners, SDL_Color colour);
    // Where the quad can change pixels of the target (DrawQuadCommand::VisibleBounds) inside the clip: false
    // when nowhere; `cut` is set when that is less than the clip.
    bool CutToVisible(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                      std::optional<Rect>& cut);
    // Hands a clip to SDL (in whole pixels) without making it the frame's.
    void SendClip(const Rect* pixels);
    // Draws the quad with ScaledBlend where that gives SDL's pixels (see SetOwnBlends); false when SDL draws it.
    bool DrawnScaledBlend(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                          SDL_Color colour);
    // The surface the software renderer draws into (its own, or the window's), when its channels lie where the
    // pictures' do (`redLow`: red in the low byte); null otherwise.
    SDL_Surface* SameChannelSurface(bool& redLow) const;
    // The clip SDL draws inside, cut to the surface.
    ScaledBlend::Box ClipBox(const SDL_Surface& onto) const;
    // Before the surface is first drawn into or read: its pages are no longer written ahead (SurfacePages).
    void UseSurface();
    // Draws the quad with QuadBlend where that is allowed (see SetOwnDrawing); false when SDL draws it.
    bool DrawnItself(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners, SDL_Color colour);
    // Copies the rows of an opaque picture drawn untinted at its own size onto the drawing surface (see
    // SetOwnBlends); false when SDL draws it.
    bool DrawnCopy(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners, SDL_Color colour);

    SDL_Renderer* renderer;
    uint32_t pixelFormat;
    int pictureScaleMode = 0;  // the SDL_ScaleMode SDL gives a new texture (SDL_HINT_RENDER_SCALE_QUALITY)
    Keeping keeping = Keeping::No;
    bool software = false;  // SDL's software renderer
    bool softwareWindow = false;  // SDL's software renderer on a window: it presents the changed rectangles
    bool findsVisibleParts = false;  // since AllowKeptScreen
    std::vector<SDL_Rect> changed;  // since the last Present; empty: all of it
    WindowShow showWindow;
    SDL_Surface* surface = nullptr;  // owned, software renderer only
    std::unique_ptr<SurfacePages> surfacePages;  // the surface's pixels when mapped for it (CreateSoftware)
    // One pixel in the screen's format and a software renderer drawing into it (FillOverClear), made when
    // first asked for.
    SDL_Surface* swatch = nullptr;
    SDL_Renderer* swatchRenderer = nullptr;
    std::shared_ptr<SdlTextureRegistry> registry;
    Texture* currentTarget = nullptr;
    Rect clip;
    bool clipped = false;
    std::unique_ptr<ScaledCopies> scaledCopies;  // software renderer, or GL drawn by the CPU
    bool copying = true;
    bool ownBlends = true;
    bool ownDrawing = false;
    float heldMove = 0.0f;
    int quadsThisFrame = 0;
};

} // namespace zb
