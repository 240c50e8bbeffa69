#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Rect.h"

struct SDL_Renderer;

namespace zb {

class SdlTexture;
struct SdlTextureRegistry;

// Copies of pictures made for SDL's software renderer, where a picture drawn scaled, or tinted, and blended
// costs ten to fifteen times one drawn at its own size untinted (those blits go pixel by pixel through SDL's
// generic path). A picture shown at a steady size is scaled once into a texture of that size (a plain copy:
// the very pixels the scaled drawing gives), and later frames draw that copy unscaled. A tint that stays
// the same from one frame to the next is baked into its own copy as well (the colour times the tint, as the
// blit would work it out, within a step or two of rounding), so the copy is drawn with no tint at all.
// A copy is made only when the same one was asked for in the frame before: a picture growing, shrinking or
// fading is drawn as it is until it stands still, so an animation makes no copy a frame.
//
// A picture reaching past the target's edges (a background larger than the screen) is copied only where it
// lies on the target. A copy not drawn for UnusedFrames presented frames is dropped; no copy is made that
// would take the copies past BudgetBytes. Render targets are never copied: what they hold changes.
// Copies are made a few a frame: once a frame has made MadeBytesPerFrame of them, the rest wait for the next
// frames, drawn as they are meanwhile (a popup that comes to rest would otherwise copy all its pictures at once,
// one frame several milliseconds longer than its neighbours). On the software renderer a copy of a whole
// picture whose pixels are at hand (SdlTexture::SoftwarePixels) is made here (ScaledRows: SDL's very pixels) in
// bands of rows, each a texture of its own of at most BandBytes, so one large copy (the language popup's panel)
// is made over a few frames too; the picture is drawn as it is until its copy is whole, and a copy left
// unfinished when the picture moves on is dropped.
//
// A GL renderer drawn by the CPU (Mesa's llvmpipe) pays per pixel for filtering: a picture sampled with
// linear filtering costs it twice one sampled nearest. There a copy at the shown size is sampled nearest,
// which at its own size on whole pixels gives the very pixels of the filtered picture; tints cost it nothing,
// so they are not worked into copies (`bakesTints` false).
class ScaledCopies {
public:
    // Drawn frames a copy may go undrawn before it is dropped.
    static constexpr int64_t UnusedFrames = 30;
    // The most the copies may hold, in bytes of pixels: a full-screen background and a board of cards.
    static constexpr int64_t BudgetBytes = 24ll << 20;
    // The most copies one frame makes, in bytes of pixels (half a million pixels), but always one at least.
    static constexpr int64_t MadeBytesPerFrame = 2ll << 20;
    // The most one band of a copy made here holds, in bytes of pixels (a row at least).
    static constexpr int64_t BandBytes = 1ll << 20;

    // A tint as four bytes, white and opaque being no tint.
    struct Tint {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool IsNone() const { return r == 255 && g == 255 && b == 255 && a == 255; }
        uint32_t Packed() const { return uint32_t{r} << 24 | uint32_t{g} << 16 | uint32_t{b} << 8 | a; }
    };

    // Copies are made in `pixelFormat` (an SDL pixel format), the one the renderer's pictures are kept in.
    // `bakesTints`: a steady tint is worked into a copy of its own (SDL's software renderer).
    ScaledCopies(SDL_Renderer* renderer, std::shared_ptr<SdlTextureRegistry> registry, uint32_t pixelFormat,
                 bool bakesTints);
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // Whole pixels: where a picture is shown, and which part of that lies on the target.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // One band of a copy: its texture, `top` rows below the copy's top; the bands lie one under the other.
    struct Band {
        std::shared_ptr<SdlTexture> texture;
        int top = 0;
    };

    // What to draw in place of the part `uv` of `source` shown over `shown` with `tint`, where `kept` (inside
    // `shown`) lies on the target: the bands of a copy of the kept part at the shown size (with the tint baked
    // in when `tinted` comes back true; never when the copies bake no tints), made now when it is not kept
    // yet; or nullptr when the source is drawn as it is (shown whole at its own size untinted, a render target,
    // not steady yet, its copy not whole yet, over the budget, or SDL could not make it). Making a copy with
    // SDL changes the renderer's target and clip (`made` then says so).
    const std::vector<Band>* Get(SdlTexture& source, const Rect& uv, Box shown, Box kept, Tint tint, bool& tinted,
                                 bool& made);

    // One frame presented: copies left undrawn too long, or over the budget, are dropped.
    void EndFrame();

    // Whether copies of whole pictures are made here in bands (on unless turned off: a test compares them with
    // SDL's, made at once).
    void SetOwnCopies(bool on) { ownCopies = on; }

    // Figures for tests: copies kept whole, and the bytes of all copies (those being made counted whole).
    size_t Count() const;
    int64_t Bytes() const { return bytes; }

private:
    // The source, its part, the size shown, the kept part (from the shown corner) and the tint baked in (the
    // packed white for a plain copy).
    using Key = std::tuple<uint64_t, float, float, float, float, int, int, int, int, int, int, uint32_t>;
    struct Copy {
        std::vector<Band> bands;
        int rows = 0;  // rows made so far, of `height`
        int height = 0;
        int64_t lastDrawn = 0;  // last asked for
        int64_t bytes = 0;
        bool Whole() const { return rows == height; }
    };

    // The copy, whole or being made here (then the next bands are made as far as this frame allows); nullptr
    // when there is none.
    Copy* Find(const Key& key, SdlTexture& source, Box shown, Box kept, Tint tint);
    // Whether the copy was asked for in the frame before too (an animation asks for a new size every frame).
    bool Steady(const Key& key);
    const std::vector<Band>* Make(const Key& key, SdlTexture& source, const Rect& uv, Box shown, Box kept, Tint tint,
                                  bool& made);
    // The rows of each band of a copy made here.
    static int BandRows(Box kept);
    // Whether this copy is made here in bands.
    bool MadeInBands(SdlTexture& source, const Rect& uv) const;
    // Makes the copy's next bands while this frame's bytes allow, one at least when the frame has made none.
    void MakeBands(Copy& copy, SdlTexture& source, Box shown, Box kept, Tint tint);
    // The copy whole, at once, drawn by SDL.
    std::shared_ptr<SdlTexture> MadeBySdl(SdlTexture& source, const Rect& uv, Box shown, Box kept, Tint tint);

    SDL_Renderer* renderer;
    std::shared_ptr<SdlTextureRegistry> registry;
    uint32_t pixelFormat;
    bool bakesTints;
    bool ownCopies = true;
    std::map<Key, Copy> copies;
    // Copies asked for and not made yet, with the frame they were last asked in: one asked in the frame
    // before too is steady, and is made.
    std::map<Key, int64_t> asked;
    int64_t frame = 0;
    int64_t bytes = 0;
    int64_t madeThisFrame = 0;
};

} // namespace zb
