// The software renderer keeps a picture in the memory it was given (decoded blue first for it, or put in that
// order in place), draws most pictures from there itself, and makes SDL's texture of a picture only when SDL
// draws it. Whatever draws it, the screen must be the one SDL draws from a texture of its own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/common/SdlRenderer.h"
#include "platform/common/SdlTexture.h"
#include "support/NoisePictures.h"

using namespace zb;

namespace {

constexpr int ScreenWidth = 96, ScreenHeight = 64;

// SDL alone, on a surface like the software renderer's: each picture a texture of its own, filled through SDL's
// own conversion from RGBA, drawn as SdlRenderer hands quads to SDL (no blending for an opaque picture drawn
// untinted-alpha).
class SdlAlone {
public:
    SdlAlone() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SdlRenderer::SurfaceFormat);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SdlAlone() {
        for (SDL_Texture* texture : textures) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* Picture(const Bitmap& rgba) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SdlRenderer::SurfaceFormat, SDL_TEXTUREACCESS_STATIC,
                                                 rgba.width, rgba.height);
        std::vector<uint8_t> converted(rgba.pixels.size());
        SDL_ConvertPixels(rgba.width, rgba.height, SDL_PIXELFORMAT_RGBA32, rgba.pixels.data(), rgba.width * 4,
                          SdlRenderer::SurfaceFormat, converted.data(), rgba.width * 4);
        SDL_UpdateTexture(texture, nullptr, converted.data(), rgba.width * 4);
        textures.push_back(texture);
        return texture;
    }
    SDL_Texture* Target(int w, int h) {
        textures.push_back(SDL_CreateTexture(renderer, SdlRenderer::SurfaceFormat, SDL_TEXTUREACCESS_TARGET, w, h));
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
        return textures.back();
    }
    void Draw(SDL_Texture* texture, bool opaque, const Rect& uv, const std::array<Vector2, 4>& corners, Color tint) {
        SDL_SetTextureBlendMode(texture, opaque && Byte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        DrawWithSdl(renderer, texture, uv, corners, tint);
    }
    void Clear(SDL_Texture* target, Color colour) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a));
        SDL_RenderClear(renderer);
    }
    Bitmap Read() {
        SDL_SetRenderTarget(renderer, nullptr);
        Bitmap out{ScreenWidth, ScreenHeight, std::vector<uint8_t>(ScreenWidth * ScreenHeight * 4)};
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), ScreenWidth * 4);
        return out;
    }
    SDL_Renderer* renderer;

private:
    SDL_Surface* surface;
    std::vector<SDL_Texture*> textures;
};

} // namespace

TEST(SoftwarePictures, APictureGivenOverKeepsItsMemoryAndDrawsAsSdlDrawsItEveryWay) {
    auto ours = SdlRenderer::CreateSoftware(ScreenWidth, ScreenHeight);
    ASSERT_NE(ours, nullptr);
    ASSERT_EQ(ours->PictureOrder(), SdlRenderer::SoftwarePictureOrder());
    SdlAlone sdl;
    // One picture of each kind, given over in the renderer's order (as decoded for it) and one in RGBA (put
    // in order in place): both keep the memory they came in.
    const Bitmap seeThrough = Noise(23, 17, false, 3), opaque = Noise(16, 8, true, 5);
    Bitmap seeThroughInOrder = seeThrough;
    seeThroughInOrder.PutInOrder(ours->PictureOrder());
    Bitmap opaqueGiven = opaque;
    const uint8_t* seeThroughMemory = seeThroughInOrder.pixels.data();
    const uint8_t* opaqueMemory = opaqueGiven.pixels.data();
    auto seeThroughTexture = ours->CreateTexture(std::move(seeThroughInOrder));
    auto opaqueTexture = ours->CreateTexture(std::move(opaqueGiven));
    auto* seeThroughKept = static_cast<SdlTexture*>(seeThroughTexture.get());
    auto* opaqueKept = static_cast<SdlTexture*>(opaqueTexture.get());
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(seeThroughKept->SoftwarePixels()), seeThroughMemory);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(opaqueKept->SoftwarePixels()), opaqueMemory);
    SDL_Texture* sdlSeeThrough = sdl.Picture(seeThrough);
    SDL_Texture* sdlOpaque = sdl.Picture(opaque);

    struct Case {
        const char* what;
        bool bySdl;  // SDL draws it (else the renderer itself)
        bool opaque;
        Rect uv;
        std::array<Vector2, 4> corners;
        Color tint = Color::White();
        bool clipped = false;
    } cases[] = {
        {"scaled, faded", false, false, {0, 0, 1, 1}, Box(5.5f, 4, 60, 41.25f), Color(1, 1, 1, 0.4f)},
        {"tinted at its own size", false, false, {0, 0, 1, 1}, Box(30, 20, 53, 37), Color(0.9f, 0.3f, 0.6f, 1)},
        {"opaque at its own size", false, true, {0, 0, 1, 1}, Box(40, 30, 56, 38)},
        {"opaque, clipped, past the left edge", false, true, {0, 0, 1, 1}, Box(-7, 25, 9, 33), Color::White(), true},
        {"part of an opaque one at its own size", false, true, {0.25f, 0.25f, 0.5f, 0.5f}, Box(70, 3, 78, 7)},
        {"see-through at its own size", true, false, {0, 0, 1, 1}, Box(10, 40, 33, 57)},
        {"part of one scaled", true, false, {0.25f, 0.5f, 0.5f, 0.5f}, Box(50, 5, 90, 30)},
        {"turned", true, false, {0, 0, 1, 1}, {Vector2{20, 2}, Vector2{44, 10}, Vector2{36, 32}, Vector2{12, 24}}},
        {"opaque, tinted", true, true, {0, 0, 1, 1}, Box(2, 2, 18, 10), Color(0.5f, 1, 0.8f, 1)},
        {"opaque turned", true, true, {0, 0, 1, 1}, {Vector2{60, 30}, Vector2{80, 36}, Vector2{74, 56}, Vector2{54, 50}}},
    };
    const Rect clip{0, 28, 8, 20};
    const SDL_Rect sdlClip{0, 28, 8, 20};
    const Color under = Color::FromBytes(70, 130, 40, 255);
    bool sdlDrew[2] = {false, false};  // the see-through picture, the opaque one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlTexture* picture = c.opaque ? opaqueKept : seeThroughKept;
        ours->SetTarget(nullptr);
        ours->SetClip(nullptr);
        ours->Clear(under);
        ours->SetClip(c.clipped ? &clip : nullptr);
        ours->DrawQuad(picture, c.uv, c.corners, c.tint);
        sdl.Clear(nullptr, under);
        SDL_RenderSetClipRect(sdl.renderer, c.clipped ? &sdlClip : nullptr);
        sdl.Draw(c.opaque ? sdlOpaque : sdlSeeThrough, c.opaque, c.uv, c.corners, c.tint);
        SDL_RenderSetClipRect(sdl.renderer, nullptr);
        Bitmap screen;
        ASSERT_TRUE(ours->ReadScreen(screen));
        ASSERT_TRUE(screen.pixels == sdl.Read().pixels);
        // Until SDL draws a picture it stays in its own memory; then it lives in SDL's texture.
        sdlDrew[c.opaque ? 1 : 0] = sdlDrew[c.opaque ? 1 : 0] || c.bySdl;
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(picture->SoftwarePixels()) == (c.opaque ? opaqueMemory : seeThroughMemory),
                  !sdlDrew[c.opaque ? 1 : 0]);
    }

    // Into a render target (SDL draws there), which is then drawn.
    const Bitmap another = Noise(21, 15, false, 9);
    auto anotherTexture = ours->CreateTexture(Bitmap(another));
    auto target = ours->CreateRenderTarget(30, 20);
    ours->SetClip(nullptr);
    ours->SetTarget(target.get());
    ours->Clear(Color(0, 0, 0, 0));
    ours->DrawQuad(anotherTexture.get(), {0, 0, 1, 1}, Box(2, 1, 28, 19), Color::White());
    ours->SetTarget(nullptr);
    ours->Clear(under);
    ours->DrawQuad(target.get(), {0, 0, 1, 1}, Box(10, 10, 40, 30), Color::White());
    SDL_Texture* sdlTarget = sdl.Target(30, 20);
    sdl.Clear(sdlTarget, Color(0, 0, 0, 0));
    sdl.Draw(sdl.Picture(another), false, {0, 0, 1, 1}, Box(2, 1, 28, 19), Color::White());
    sdl.Clear(nullptr, under);
    sdl.Draw(sdlTarget, false, {0, 0, 1, 1}, Box(10, 10, 40, 30), Color::White());
    Bitmap screen;
    ASSERT_TRUE(ours->ReadScreen(screen));
    EXPECT_TRUE(screen.pixels == sdl.Read().pixels);
}

// A picture kept in its own memory and one SDL has drawn both go with their renderer: neither draws from
// anything afterwards.
TEST(SoftwarePictures, PicturesOutlivingTheirRendererKeepNothing) {
    std::shared_ptr<Texture> kept, drawn;
    {
        auto renderer = SdlRenderer::CreateSoftware(16, 16);
        kept = renderer->CreateTexture(Noise(4, 4, false, 1));
        drawn = renderer->CreateTexture(Noise(4, 4, false, 2));
        renderer->DrawQuad(drawn.get(), {0, 0, 1, 1}, Box(2, 2, 6, 6), Color::White());  // SDL's own blend
        EXPECT_NE(static_cast<SdlTexture*>(kept.get())->SoftwarePixels(), nullptr);
    }
    for (const auto& texture : {kept, drawn}) {
        auto* sdl = static_cast<SdlTexture*>(texture.get());
        EXPECT_TRUE(sdl->Released());
        EXPECT_EQ(sdl->SoftwarePixels(), nullptr);
        EXPECT_EQ(sdl->Handle(), nullptr);
    }
}
