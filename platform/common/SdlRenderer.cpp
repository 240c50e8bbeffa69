#include "platform/common/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/graphics/DrawList.h"
#include "platform/common/ScaledBlend.h"
#include "platform/common/SdlImages.h"
#include "platform/common/SdlTexture.h"
#include "platform/common/SdlTextureRegistry.h"
#include "platform/common/SurfacePages.h"
#include "platform/common/QuadBlend.h"

namespace zb {

namespace {

Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The quad as SDL's two triangles: `uv` of the texture (or a fill with the colour) over the four corners.
void RenderQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                SDL_Color colour) {
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const SDL_Vertex vertices[4] = {
        {{corners[0].x, corners[0].y}, colour, {u0, v0}},
        {{corners[1].x, corners[1].y}, colour, {u1, v0}},
        {{corners[2].x, corners[2].y}, colour, {u1, v1}},
        {{corners[3].x, corners[3].y}, colour, {u0, v1}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
}

// Row by row: a row's pixels and-ed together (a loop the compiler does many pixels a step of), then the alpha of
// that. Most see-through pictures show a transparent pixel in their first row; an opaque one is read whole.
bool AllOpaque(const Bitmap& bitmap) {
    const size_t rowBytes = static_cast<size_t>(bitmap.width) * 4;
    for (int y = 0; y < bitmap.height; ++y) {
        const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * rowBytes;
        uint32_t all = 0xFFFFFFFFu;
        for (size_t x = 0; x < rowBytes; x += 4) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + x, 4);
            all &= pixel;
        }
        uint8_t channels[4];
        std::memcpy(channels, &all, 4);
        if (channels[3] != 255) {
            return false;
        }
    }
    return true;
}

// The part of the picture outside which every pixel is wholly transparent (Texture::VisiblePart), a pixel
// to spare on each side. It reads as few alphas as it can: rows from the top and from the bottom until one
// shows something, then, in each row between, only what lies left and right of the columns found so far.
Rect VisiblePartOf(const Bitmap& bitmap) {
    const int w = bitmap.width, h = bitmap.height;
    auto shows = [&](int x, int y) { return bitmap.AlphaAt(x, y) != 0; };
    // A whole row at once: its pixels or-ed together (a loop the compiler does many pixels a step of), then
    // the alpha of that.
    auto rowShows = [&](int y) {
        const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * w * 4;
        uint32_t any = 0;
        for (int x = 0; x < w; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + 4 * x, 4);
            any |= pixel;
        }
        uint8_t channels[4];
        std::memcpy(channels, &any, 4);
        return channels[3] != 0;
    };
    int top = 0;
    while (top < h && !rowShows(top)) {
        ++top;
    }
    if (top == h) {
        return {};  // wholly transparent
    }
    int bottom = h - 1;
    while (!rowShows(bottom)) {
        --bottom;
    }
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x) {
            if (shows(x, y)) {
                left = x;
                break;
            }
        }
        for (int x = w - 1; x > right; --x) {
            if (shows(x, y)) {
                right = x;
                break;
            }
        }
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float x0 = static_cast<float>(std::max(left - 1, 0)) / fw;
    const float y0 = static_cast<float>(std::max(top - 1, 0)) / fh;
    const float x1 = static_cast<float>(std::min(right + 2, w)) / fw;
    const float y1 = static_cast<float>(std::min(bottom + 2, h)) / fh;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The bitmap's pixels in `pixelFormat` (an SDL pixel format its own order is not).
std::vector<uint8_t> ConvertedTo(const Bitmap& bitmap, uint32_t pixelFormat) {
    const int pitch = bitmap.width * 4;
    std::vector<uint8_t> converted(bitmap.pixels.size());
    SDL_ConvertPixels(bitmap.width, bitmap.height, SdlImages::FormatOf(bitmap.order), bitmap.pixels.data(), pitch,
                      pixelFormat, converted.data(), pitch);
    return converted;
}

// The visible part a texture is given: the whole of an opaque picture, or of any where none is looked for.
Rect VisiblePartToFind(const Bitmap& bitmap, bool opaque, bool looked) {
    return opaque || !looked ? Rect{0, 0, 1, 1} : VisiblePartOf(bitmap);
}

} // namespace

const uint32_t SdlRenderer::RgbaBytes = SDL_PIXELFORMAT_RGBA32;
const uint32_t SdlRenderer::SurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, uint32_t pixelFormat)
    : renderer(renderer), pixelFormat(pixelFormat), registry(std::make_shared<SdlTextureRegistry>()) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) {
        scaledCopies = std::make_unique<ScaledCopies>(renderer, registry, pixelFormat, true);
        // A picture kept in its own pixels samples as SDL's texture of it will: as one made now.
        if (SDL_Texture* probe = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            SDL_ScaleMode mode = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(probe, &mode);
            pictureScaleMode = mode;
            SDL_DestroyTexture(probe);
        }
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(int width, int height) {
    // SDL's software renderer blends, tints and fills quickly only into ARGB8888 (A, R, G, B from the top
    // byte down); into other orders it goes pixel by pixel through its generic path, several times slower.
    // The surface and the pictures drawn into it are kept in that order; screenshots read RGBA as before.
    const int pitch = std::max(width, 0) * 4;
    auto pages = std::make_unique<SurfacePages>(static_cast<size_t>(pitch) * static_cast<size_t>(std::max(height, 0)));
    SDL_Surface* surface =
        pages->Pixels() != nullptr
            ? SDL_CreateRGBSurfaceWithFormatFrom(pages->Pixels(), width, height, 32, pitch, SurfaceFormat)
            : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SurfaceFormat);
    if (surface == nullptr) {
        Log::Error(std::string("cannot make a drawing surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto result = std::make_unique<SdlRenderer>(renderer, SurfaceFormat);
    result->surface = surface;
    result->surfacePages = std::move(pages);
    result->keeping = Keeping::Yes;
    return result;
}

SdlRenderer::~SdlRenderer() {
    if (swatchRenderer != nullptr) {
        SDL_DestroyRenderer(swatchRenderer);
    }
    if (swatch != nullptr) {
        SDL_FreeSurface(swatch);
    }
    scaledCopies.reset();
    // Textures that outlive us lose their SDL side now, while the renderer still exists.
    for (SdlTexture* texture : registry->live) {
        texture->Release();
    }
    SDL_DestroyRenderer(renderer);
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    surfacePages.reset();  // after the surface that draws into them
}

void SdlRenderer::UseSurface() {
    if (surfacePages) {
        surfacePages->Finish();
    }
}

Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Bitmap::Order SdlRenderer::SoftwarePictureOrder() {
    return SdlImages::OrderOf(SurfaceFormat).value_or(Bitmap::Order::Rgba);
}

Bitmap::Order SdlRenderer::PictureOrder() const {
    // An accelerated renderer's pictures are handed over as RGBA, as they always were.
    return software ? SdlImages::OrderOf(pixelFormat).value_or(Bitmap::Order::Rgba) : Bitmap::Order::Rgba;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const Bitmap& bitmap) {
    if (bitmap.IsEmpty()) {
        return nullptr;
    }
    if (software) {
        Bitmap kept = bitmap;  // the copy the texture keeps
        return CreateTexture(std::move(kept));
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (handle == nullptr) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    const int pitch = bitmap.width * 4;
    if (SdlImages::OrderOf(pixelFormat) == bitmap.order) {
        SDL_UpdateTexture(handle, nullptr, bitmap.pixels.data(), pitch);
    } else {
        SDL_UpdateTexture(handle, nullptr, ConvertedTo(bitmap, pixelFormat).data(), pitch);
    }
    auto texture = std::make_shared<SdlTexture>(handle, bitmap.width, bitmap.height, registry);
    texture->SetBlendMode(SDL_BLENDMODE_BLEND);
    texture->SetOpaque(AllOpaque(bitmap));
    texture->SetVisiblePart(VisiblePartToFind(bitmap, texture->IsOpaque(), findsVisibleParts));
    return texture;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(Bitmap&& bitmap) {
    if (!software || bitmap.IsEmpty()) {
        return CreateTexture(std::as_const(bitmap));
    }
    // The picture's own memory becomes the texture's, in the renderer's order (a picture decoded for it is in
    // that order already).
    if (const std::optional<Bitmap::Order> order = SdlImages::OrderOf(pixelFormat)) {
        bitmap.PutInOrder(*order);
    } else {
        bitmap.pixels = ConvertedTo(bitmap, pixelFormat);
    }
    const bool opaque = AllOpaque(bitmap);
    const Rect visiblePart = VisiblePartToFind(bitmap, opaque, findsVisibleParts);
    auto texture = std::make_shared<SdlTexture>(std::move(bitmap.pixels), bitmap.width, bitmap.height, renderer,
                                                pixelFormat, pictureScaleMode, registry);
    texture->SetBlendMode(SDL_BLENDMODE_BLEND);
    texture->SetOpaque(opaque);
    texture->SetVisiblePart(visiblePart);
    return texture;
}

std::shared_ptr<Texture> SdlRenderer::CreateRenderTarget(int width, int height) {
    SDL_Texture* handle =
        SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, std::max(1, width),
                          std::max(1, height));
    if (handle == nullptr) {
        Log::Error(std::string("cannot make a render target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(handle, width, height, registry, true);
}

void SdlRenderer::SetTarget(Texture* target) {
    auto* sdl = dynamic_cast<SdlTexture*>(target);
    SDL_SetRenderTarget(renderer, sdl != nullptr ? sdl->Handle() : nullptr);
    currentTarget = target;
}

void SdlRenderer::SetClip(const Rect* pixels) {
    clipped = pixels != nullptr;
    if (clipped) {
        clip = *pixels;
    }
    SendClip(pixels);
}

void SdlRenderer::SendClip(const Rect* pixels) {
    if (pixels == nullptr) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(pixels->x));
    int y0 = static_cast<int>(std::floor(pixels->y));
    int x1 = static_cast<int>(std::ceil(pixels->x + pixels->width));
    int y1 = static_cast<int>(std::ceil(pixels->y + pixels->height));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &rect);
}

void SdlRenderer::Clear(Color color) {
    if (currentTarget == nullptr) {
        UseSurface();
    }
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    // Clear ignores the clip rectangle; a cleared clip area is filled instead.
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer);
    }
}

namespace {

bool Upright(const std::array<Vector2, 4>& corners) {
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
           corners[1].x == corners[2].x && corners[1].x > corners[0].x && corners[3].y > corners[0].y;
}

bool Whole(float value) { return value == std::floor(value); }

// Upright, its corners on whole pixels.
bool OnWholePixels(const std::array<Vector2, 4>& corners) {
    return Upright(corners) && Whole(corners[0].x) && Whole(corners[0].y) && Whole(corners[2].x) &&
           Whole(corners[2].y);
}

// Upright on whole pixels, a pixel for each texel of the part shown: every pixel's centre falls on a texel's
// centre, where filtering and nearest sampling give the same colour.
bool AtOwnSize(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners) {
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    return OnWholePixels(corners) && Whole(uv.x * w) && Whole(uv.y * h) &&
           corners[1].x - corners[0].x == uv.width * w && corners[3].y - corners[0].y == uv.height * h;
}

} // namespace

const std::vector<ScaledCopies::Band>* SdlRenderer::ShownSizeCopy(SdlTexture& texture, Rect& uv,
                                                                  std::array<Vector2, 4>& corners,
                                                                  SDL_Color& colour) {
    if (!Upright(corners) || uv.width <= 0 || uv.height <= 0) {
        return nullptr;  // turned, mirrored or empty: drawn as it is
    }
    if (!software && !(OnWholePixels(corners) && texture.IsOpaque() && colour.r == 255 && colour.g == 255 &&
                       colour.b == 255 && colour.a == 255)) {
        // GL: off whole pixels a copy would move the picture; a see-through or tinted one would be rounded
        // once more than drawn straight (a step at some pixels, next to pixels still drawn straight).
        return nullptr;
    }
    // The pixels SDL's software renderer covers for this rectangle: its corner and size cut to whole pixels,
    // and the part of them on the target.
    ScaledCopies::Box shown{static_cast<int>(corners[0].x), static_cast<int>(corners[0].y),
                            static_cast<int>(corners[1].x - corners[0].x), static_cast<int>(corners[3].y - corners[0].y)};
    int targetWidth = 0, targetHeight = 0;
    if (currentTarget != nullptr) {
        targetWidth = currentTarget->Width();
        targetHeight = currentTarget->Height();
    } else {
        SDL_GetRendererOutputSize(renderer, &targetWidth, &targetHeight);
    }
    ScaledCopies::Box kept{std::max(shown.x, 0), std::max(shown.y, 0), 0, 0};
    kept.width = std::min(shown.x + shown.width, targetWidth) - kept.x;
    kept.height = std::min(shown.y + shown.height, targetHeight) - kept.y;
    bool tinted = false, made = false;
    const std::vector<ScaledCopies::Band>* copy =
        scaledCopies->Get(texture, uv, shown, kept, {colour.r, colour.g, colour.b, colour.a}, tinted, made);
    if (made) {
        // Making the copy drew into it: back to this frame's target and clip.
        SetTarget(currentTarget);
        SetClip(clipped ? &clip : nullptr);
    }
    if (copy == nullptr) {
        return nullptr;
    }
    const float x0 = static_cast<float>(kept.x), y0 = static_cast<float>(kept.y);
    const float x1 = x0 + static_cast<float>(kept.width), y1 = y0 + static_cast<float>(kept.height);
    corners = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
    uv = Rect{0, 0, 1, 1};
    if (tinted) {
        colour = SDL_Color{255, 255, 255, 255};
    }
    return copy;
}

void SdlRenderer::DrawQuad(const Texture* texture, const Rect& shownPart, const std::array<Vector2, 4>& shownCorners,
                           Color tint) {
    SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    if (colour.a == 0) {
        return;
    }
    if (currentTarget == nullptr) {
        UseSurface();
    }
    if (texture == nullptr) {
        quadsThisFrame += DrawPiece(nullptr, shownPart, shownCorners, colour) ? 1 : 0;
        return;
    }
    auto* sdl = const_cast<SdlTexture*>(static_cast<const SdlTexture*>(texture));
    if (sdl->Released()) {
        return;
    }
    Rect uv = shownPart;
    std::array<Vector2, 4> corners = shownCorners;
    if (scaledCopies && copying) {
        if (const std::vector<ScaledCopies::Band>* bands = ShownSizeCopy(*sdl, uv, corners, colour)) {
            // The copy's bands one under the other, each at its own size.
            const float x0 = corners[0].x, x1 = corners[1].x, top = corners[0].y;
            bool drawn = false;
            for (const ScaledCopies::Band& band : *bands) {
                const float y0 = top + static_cast<float>(band.top);
                const float y1 = y0 + static_cast<float>(band.texture->Height());
                drawn = DrawPiece(band.texture.get(), uv, {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1},
                                  Vector2{x0, y1}}, colour) || drawn;
            }
            quadsThisFrame += drawn ? 1 : 0;  // one quad, whatever its bands
            return;
        }
    }
    quadsThisFrame += DrawPiece(sdl, uv, corners, colour) ? 1 : 0;
}

bool SdlRenderer::DrawPiece(SdlTexture* sdl, const Rect& uv, const std::array<Vector2, 4>& corners,
                            SDL_Color colour) {
    SDL_Texture* handle = nullptr;
    std::optional<Rect> cut;  // a clip of this quad's own, inside the target's
    if (sdl != nullptr) {
        if (!software && scaledCopies) {
            const bool nearest = copying && AtOwnSize(*sdl, uv, corners);
            sdl->UseScaleMode(renderer, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        if (!software && scaledCopies && copying && !CutToVisible(*sdl, uv, corners, cut)) {
            return false;  // nothing it shows can be seen here
        }
        sdl->SetBlendMode(sdl->IsOpaque() && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (DrawnItself(*sdl, uv, corners, colour) || DrawnScaledBlend(*sdl, uv, corners, colour) ||
            DrawnCopy(*sdl, uv, corners, colour)) {
            return true;
        }
        handle = sdl->Handle();  // SDL draws it: its texture is made now if need be
        if (handle == nullptr) {
            return false;
        }
    }
    const bool opaqueFill = handle == nullptr && colour.a == 255;
    if (opaqueFill) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    if (cut) {
        SendClip(&*cut);
    }
    RenderQuad(renderer, handle, uv, corners, colour);
    if (cut) {
        SendClip(clipped ? &clip : nullptr);
    }
    if (opaqueFill) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    return true;
}

std::optional<Color> SdlRenderer::FillOverClear(Color under, const std::array<Vector2, 4>& corners, Color over) {
    if (!software || currentTarget != nullptr) {
        return std::nullopt;
    }
    if (swatchRenderer == nullptr) {
        SDL_Window* window = surface == nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        if (surface != nullptr) {
            format = surface->format->format;
        } else if (window != nullptr) {
            format = SDL_GetWindowPixelFormat(window);
        }
        if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format)) {
            return std::nullopt;  // not a byte a channel: a colour read back may not clear to the same pixel
        }
        swatch = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format);
        swatchRenderer = swatch != nullptr ? SDL_CreateSoftwareRenderer(swatch) : nullptr;
        if (swatchRenderer == nullptr) {
            return std::nullopt;
        }
    }
    // The pixel cleared as Clear clears the screen, and the fill drawn over it as DrawQuad draws it (the same
    // corners, so SDL takes the same path: its blend of a fill is the same sum at every pixel).
    SDL_SetRenderDrawColor(swatchRenderer, ToByte(under.r), ToByte(under.g), ToByte(under.b), ToByte(under.a));
    SDL_SetRenderDrawBlendMode(swatchRenderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(swatchRenderer);
    SDL_SetRenderDrawBlendMode(swatchRenderer, SDL_BLENDMODE_BLEND);
    const SDL_Color colour{ToByte(over.r), ToByte(over.g), ToByte(over.b), ToByte(over.a)};
    RenderQuad(swatchRenderer, nullptr, Rect{0, 0, 1, 1}, corners, colour);
    SDL_RenderFlush(swatchRenderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<const Uint32*>(swatch->pixels), swatch->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

bool SdlRenderer::CutToVisible(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                               std::optional<Rect>& cut) {
    DrawQuadCommand quad;
    quad.texture = &texture;
    quad.uv = uv;
    quad.corners = corners;
    quad.visiblePart = texture.VisiblePart();
    const std::optional<Rect> visible = quad.VisibleBounds();
    if (!visible) {
        return false;
    }
    Rect target = clip;
    if (!clipped) {
        const Vector2 size = currentTarget != nullptr ? Vector2{static_cast<float>(currentTarget->Width()),
                                                                static_cast<float>(currentTarget->Height())}
                                                      : OutputSize();
        target = Rect{0, 0, size.x, size.y};
    }
    // Whole pixels, as the clip is sent: a pixel whose centre lies in the bounds may change.
    const float x0 = std::max(std::floor(target.x), std::floor(visible->x));
    const float y0 = std::max(std::floor(target.y), std::floor(visible->y));
    const float x1 = std::min(std::ceil(target.x + target.width), std::ceil(visible->x + visible->width));
    const float y1 = std::min(std::ceil(target.y + target.height), std::ceil(visible->y + visible->height));
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    if (x0 > std::floor(target.x) || y0 > std::floor(target.y) || x1 < std::ceil(target.x + target.width) ||
        y1 < std::ceil(target.y + target.height)) {
        cut = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

SDL_Surface* SdlRenderer::SameChannelSurface(bool& redLow) const {
    SDL_Window* window = surface == nullptr && softwareWindow ? SDL_RenderGetWindow(renderer) : nullptr;
    SDL_Surface* onto = surface != nullptr ? surface : window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    // The pictures' channels in the same places as the surface's (the byte the surface leaves unused, if any,
    // where the pictures keep their alpha).
    if (onto == nullptr || onto->format->BytesPerPixel != 4 ||
        SDL_PixelFormatEnumToMasks(pixelFormat, &bits, &red, &green, &blue, &alpha) != SDL_TRUE ||
        red != onto->format->Rmask || green != onto->format->Gmask || blue != onto->format->Bmask) {
        return nullptr;
    }
    redLow = red == 0x000000FF;
    return onto;
}

ScaledBlend::Box SdlRenderer::ClipBox(const SDL_Surface& onto) const {
    ScaledBlend::Box box{0, 0, onto.w, onto.h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect area;
        SDL_RenderGetClipRect(renderer, &area);
        const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
        box = {x0, y0, std::max(0, std::min(area.x + area.w, onto.w) - x0),
               std::max(0, std::min(area.y + area.h, onto.h) - y0)};
    }
    return box;
}

bool SdlRenderer::DrawnScaledBlend(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                                   SDL_Color colour) {
    // Only where SDL would take its nearest-pixel scaled blend with nothing cut off, or the same sums at the
    // picture's own size: a see-through (blended) picture, all of it, upright, onto the drawing surface itself,
    // at another size or tinted, wholly inside the surface, and inside the clip too unless the drawing is our
    // own (SetOwnDrawing; there a clip cuts it as if it were drawn whole). SDL cuts the corner and the size to
    // whole pixels.
    const uint32_t* pixels = texture.SoftwarePixels();
    if (!ownBlends || currentTarget != nullptr || pixels == nullptr || texture.BlendMode() != SDL_BLENDMODE_BLEND ||
        !Upright(corners) || uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1) {
        return false;
    }
    bool redLow = false;
    SDL_Surface* onto = SameChannelSurface(redLow);
    if (onto == nullptr) {
        return false;
    }
    const int x = static_cast<int>(corners[0].x), y = static_cast<int>(corners[0].y);
    const int w = static_cast<int>(corners[1].x - corners[0].x), h = static_cast<int>(corners[3].y - corners[0].y);
    // At its own size SDL blends an untinted picture with sums of its own (cut by 256, not 255); a tinted or
    // faded one with the same sums as when scaled.
    const bool tinted = (colour.r & colour.g & colour.b & colour.a) != 0xFF;
    if (w <= 0 || h <= 0 || (w == texture.Width() && h == texture.Height() && !tinted) || x < 0 || y < 0 ||
        x + w > onto->w || y + h > onto->h) {
        return false;
    }
    const ScaledBlend::Box clipBox = ClipBox(*onto);
    if (!ownDrawing && (x < clipBox.x || y < clipBox.y || x + w > clipBox.x + clipBox.width ||
                        y + h > clipBox.y + clipBox.height)) {
        return false;
    }
    SDL_RenderFlush(renderer);  // what SDL has queued goes under it
    ScaledBlend::Draw({pixels, texture.Width(), texture.Height(), texture.SoftwarePitch()},
                      static_cast<uint32_t*>(onto->pixels), onto->pitch, x, y, w, h, clipBox,
                      redLow ? colour.b : colour.r, colour.g, redLow ? colour.r : colour.b, colour.a);
    return true;
}

bool SdlRenderer::DrawnItself(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                              SDL_Color colour) {
    const uint32_t* pixels = texture.SoftwarePixels();
    // An upright picture is SDL's copy, scaled or not (and its copies at the shown size are made by SDL).
    if (!ownDrawing || !software || currentTarget != nullptr || pixels == nullptr || Upright(corners)) {
        return false;
    }
    bool redLow = false;
    SDL_Surface* onto = SameChannelSurface(redLow);
    if (onto == nullptr) {
        return false;
    }
    SDL_RenderFlush(renderer);  // what SDL has queued goes under it
    // (An opaque picture blended is its own pixels: the same sums serve it.)
    return QuadBlend::Draw({pixels, texture.Width(), texture.Height(), texture.SoftwarePitch()}, uv,
                           texture.VisiblePart(), corners, static_cast<uint32_t*>(onto->pixels), onto->pitch,
                           ClipBox(*onto), colour.r, colour.g, colour.b, colour.a, redLow);
}

bool SdlRenderer::DrawnCopy(const SdlTexture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                            SDL_Color colour) {
    // SDL copies such a picture with no blending and no colour to work in: each row of it as it is (SDL_BlitCopy),
    // cut by the clip and the surface's edges. Only onto a surface of the very same format.
    const uint32_t* pixels = texture.SoftwarePixels();
    if (!ownBlends || currentTarget != nullptr || pixels == nullptr || texture.BlendMode() != SDL_BLENDMODE_NONE ||
        (colour.r & colour.g & colour.b & colour.a) != 0xFF || !AtOwnSize(texture, uv, corners) ||
        surface == nullptr || surface->format->format != pixelFormat) {
        return false;
    }
    const ScaledBlend::Box clipBox = ClipBox(*surface);
    const int x = static_cast<int>(corners[0].x), y = static_cast<int>(corners[0].y);
    const int x0 = std::max(x, clipBox.x), y0 = std::max(y, clipBox.y);
    const int x1 = std::min(static_cast<int>(corners[1].x), clipBox.x + clipBox.width);
    const int y1 = std::min(static_cast<int>(corners[3].y), clipBox.y + clipBox.height);
    if (x1 <= x0 || y1 <= y0) {
        return true;  // none of it lies inside the clip
    }
    SDL_RenderFlush(renderer);  // what SDL has queued goes under it
    // The part's first texel, and where the quad's corner lies from it.
    const int u = static_cast<int>(uv.x * static_cast<float>(texture.Width())) + (x0 - x);
    const int v = static_cast<int>(uv.y * static_cast<float>(texture.Height())) + (y0 - y);
    for (int row = y0; row < y1; ++row) {
        const auto* from = reinterpret_cast<const uint8_t*>(pixels) +
                           static_cast<size_t>(v + row - y0) * texture.SoftwarePitch() + static_cast<size_t>(u) * 4;
        auto* into = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch +
                     static_cast<size_t>(x0) * 4;
        std::memcpy(into, from, static_cast<size_t>(x1 - x0) * 4);
    }
    return true;
}

void SdlRenderer::SetOwnDrawing(bool on) {
    ownDrawing = on;
    if (software) {
        scaledCopies = std::make_unique<ScaledCopies>(renderer, registry, pixelFormat, !on);
    }
}

void SdlRenderer::AllowKeptScreen(std::optional<bool> accelerated) {
    findsVisibleParts = true;
    if (surface != nullptr) {
        return;
    }
    softwareWindow = software;
    if (softwareWindow) {
        keeping = Keeping::Yes;
    } else if (accelerated.has_value()) {
        keeping = *accelerated ? Keeping::Yes : Keeping::No;
    } else {
        keeping = Keeping::FindOut;
    }
}

void SdlRenderer::DrawnByCpu() {
    if (!software && !scaledCopies) {
        scaledCopies = std::make_unique<ScaledCopies>(renderer, registry, pixelFormat, false);
    }
}

bool SdlRenderer::KeepsScreen() {
    if (keeping == Keeping::FindOut) {
        keeping = FindOutWhetherScreenIsKept() ? Keeping::Yes : Keeping::No;
        Log::Info(keeping == Keeping::Yes ? "the window keeps its picture: frames draw only what changed"
                                          : "the window does not keep its picture: every frame is drawn whole");
        if (keeping == Keeping::Yes) {
            // A GL window whose presents copy rather than swap is drawn by the CPU (Mesa's llvmpipe), where
            // filtering is paid per pixel: pictures shown at another size are drawn from copies there too.
            DrawnByCpu();
        }
        return false;  // the marks are on the screen now: this frame is drawn whole
    }
    return keeping == Keeping::Yes;
}

bool SdlRenderer::FindOutWhetherScreenIsKept() {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const Uint8 first[4] = {12, 200, 34, 255}, second[4] = {210, 56, 190, 255};
    const SDL_Rect marks[2] = {{0, 0, 1, 1}, {1, 0, 1, 1}};
    for (int i = 0; i < 2; ++i) {
        const Uint8* c = i == 0 ? first : second;
        SDL_SetRenderDrawColor(renderer, c[0], c[1], c[2], c[3]);
        SDL_RenderFillRect(renderer, &marks[i]);
        SDL_RenderPresent(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (currentTarget != nullptr) {
        SetTarget(currentTarget);
    }
    Uint8 read[8] = {};
    const SDL_Rect both{0, 0, 2, 1};
    if (SDL_RenderReadPixels(renderer, &both, SDL_PIXELFORMAT_RGBA32, read, 8) != 0) {
        return false;
    }
    return std::memcmp(read, first, 3) == 0 && std::memcmp(read + 4, second, 3) == 0;
}

void SdlRenderer::AddChangedRects(const std::vector<Rect>& pixels) {
    for (const Rect& r : pixels) {
        int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
        int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
        changed.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void SdlRenderer::Present() {
    UseSurface();
    SDL_Window* window = softwareWindow ? SDL_RenderGetWindow(renderer) : nullptr;
    SDL_Surface* shown = window != nullptr && showWindow ? SDL_GetWindowSurface(window) : nullptr;
    if (shown != nullptr) {
        SDL_RenderFlush(renderer);
        if (changed.empty()) {
            changed.push_back({0, 0, shown->w, shown->h});
        }
        showWindow(*shown, changed);
    } else if (window != nullptr && !changed.empty()) {
        // The software renderer has drawn into the window's surface: hand over only what changed.
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
    } else {
        SDL_RenderPresent(renderer);
    }
    changed.clear();
    if (scaledCopies) {
        scaledCopies->EndFrame();
    }
    quadsThisFrame = 0;
}

bool SdlRenderer::ReadScreen(Bitmap& out) {
    UseSurface();
    Texture* previous = currentTarget;
    if (previous != nullptr) {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    bool ok = w > 0 && h > 0 &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) == 0;
    if (previous != nullptr) {
        SetTarget(previous);
    }
    if (!ok) {
        Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
        out = Bitmap{};
    }
    return ok;
}

} // namespace zb
