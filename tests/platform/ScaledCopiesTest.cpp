#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/common/SdlRenderer.h"
#include "platform/common/SdlTexture.h"
#include "platform/common/SdlTextureRegistry.h"
#include "support/NoisePictures.h"

using namespace zb;

// The software renderer draws a picture shown scaled or tinted from a copy made at the shown size
// (ScaledCopies). These tests compare what it draws with what SDL draws straight from the picture.
namespace {

constexpr int ScreenWidth = 64, ScreenHeight = 48;

// The screen as SDL's software renderer draws the quad straight from the picture, over a grey screen.
Bitmap DrawnBySdl(const Bitmap& picture, const Rect& uv, const std::array<Vector2, 4>& corners, Color tint,
                  SDL_ScaleMode scaleMode = SDL_ScaleModeNearest) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureScaleMode(texture, scaleMode);
    bool opaque = true;
    for (size_t i = 3; i < picture.pixels.size(); i += 4) {
        opaque = opaque && picture.pixels[i] == 255;
    }
    SDL_SetTextureBlendMode(texture, opaque && Byte(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawWithSdl(renderer, texture, uv, corners, tint);
    Bitmap out{ScreenWidth, ScreenHeight, std::vector<uint8_t>(ScreenWidth * ScreenHeight * 4)};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), ScreenWidth * 4);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// The largest difference of any channel of any pixel.
int LargestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
    }
    return a.pixels.size() == b.pixels.size() ? largest : 256;
}

class SoftwareCopies : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateSoftware(ScreenWidth, ScreenHeight);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->Copies(), nullptr);
    }
    // One presented frame showing the quad over a grey screen; the screen as drawn.
    Bitmap Frame(const Texture* texture, const Rect& uv, const std::array<Vector2, 4>& corners, Color tint) {
        renderer->Clear(Color{90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1});
        renderer->DrawQuad(texture, uv, corners, tint);
        Bitmap screen;
        EXPECT_TRUE(renderer->ReadScreen(screen));
        renderer->Present();
        return screen;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

} // namespace

// Shrunk, grown, past the screen's edges, a part of the picture, tinted: the frames drawn from the copy show
// what SDL shows drawing the picture itself: the same pixels of the picture in the same places, blended
// within two steps of rounding (SDL's blending of an unscaled picture, and the tint worked into a copy,
// round on their own at see-through pixels).
TEST_F(SoftwareCopies, APictureDrawnFromItsCopyLooksAsDrawnStraight) {
    struct Case {
        const char* name;
        Rect uv;
        std::array<Vector2, 4> corners;
        Color tint;
        bool opaque;
    };
    const Rect whole{0, 0, 1, 1};
    const Case cases[] = {
        {"shrunk, off whole pixels", whole, Box(5.7f, 9.2f, 36.3f, 26.5f), Color::White(), false},
        {"grown", whole, Box(3, 2, 53, 42), Color::White(), false},
        {"past the right and bottom edges", whole, Box(40.5f, 30.25f, 90.5f, 70.25f), Color::White(), false},
        {"past the left and top edges", whole, Box(-10.5f, -7.25f, 49.5f, 42.75f), Color::White(), false},
        {"a part of the picture", Rect{0.25f, 0.125f, 0.5f, 0.5f}, Box(4, 4, 44, 40), Color::White(), false},
        {"tinted and see-through", whole, Box(6.5f, 3.5f, 50.5f, 31.5f), Color{0.8f, 0.5f, 1, 0.6f}, false},
        {"an opaque picture tinted", whole, Box(2, 2, 60, 46), Color{0.3f, 0.9f, 0.6f, 1}, true},
        {"tinted at its own size", whole, Box(10, 10, 47, 33), Color{1, 1, 1, 0.4f}, false},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap picture = Noise(37, 23, c.opaque, ++seed);
        auto texture = renderer->CreateTexture(picture);
        Bitmap expected = DrawnBySdl(picture, c.uv, c.corners, c.tint);
        size_t before = renderer->Copies()->Count();
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_LE(LargestDifference(Frame(texture.get(), c.uv, c.corners, c.tint), expected), 2)
                << "frame " << frame;
        }
        EXPECT_GT(renderer->Copies()->Count(), before);  // drawn from a copy after all
    }
}

// A picture growing every frame (an animation) makes no copy; one standing still gets its copy from its
// second frame, keeps it while drawn, and loses it after UnusedFrames frames without it.
TEST_F(SoftwareCopies, OnlyAPictureStandingStillIsCopiedAndOnlyWhileItIsShown) {
    auto texture = renderer->CreateTexture(Noise(16, 16, false, 7));
    for (int size = 20; size <= 30; ++size) {
        Frame(texture.get(), {0, 0, 1, 1}, Box(0, 0, size, size), Color::White());
    }
    EXPECT_EQ(renderer->Copies()->Count(), 0u);
    Frame(texture.get(), {0, 0, 1, 1}, Box(0, 0, 30, 30), Color::White());  // the size of the frame before
    EXPECT_EQ(renderer->Copies()->Count(), 1u);
    EXPECT_EQ(renderer->Copies()->Bytes(), 30 * 30 * 4);
    for (int frame = 0; frame < 40; ++frame) {
        Frame(texture.get(), {0, 0, 1, 1}, Box(0, 0, 30, 30), Color::White());
    }
    EXPECT_EQ(renderer->Copies()->Count(), 1u);
    for (int frame = 0; frame <= ScaledCopies::UnusedFrames; ++frame) {
        Frame(nullptr, {0, 0, 1, 1}, Box(0, 0, 1, 1), Color::Black());
    }
    EXPECT_EQ(renderer->Copies()->Count(), 0u);
    EXPECT_EQ(renderer->Copies()->Bytes(), 0);
}

// Pictures that come to rest together (a popup's) get their copies over a few frames, not all in one: two
// large ones, each over the bytes a frame makes, are made in bands (ScaledCopies::BandBytes each at most) over
// two frames each, the second begun once the first is whole; a third, small, is made where a frame has room.
TEST(SoftwareCopiesMadeAFewAFrame, PicturesComingToRestTogetherAreCopiedOverTheNextFrames) {
    auto renderer = SdlRenderer::CreateSoftware(1024, 768);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->Copies(), nullptr);
    std::vector<std::shared_ptr<Texture>> pictures;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        pictures.push_back(renderer->CreateTexture(Noise(40, 30, false, seed)));
    }
    // Each large one 1000 x 600 on the screen: 2.4 MB of copy, over ScaledCopies::MadeBytesPerFrame alone.
    const std::array<std::array<Vector2, 4>, 3> places = {Box(0, 0, 1000, 600), Box(10, 100, 1010, 700),
                                                           Box(5, 5, 65, 50)};
    const int64_t large = 1000 * 600 * 4, small = 60 * 45 * 4;
    auto frame = [&] {
        renderer->Clear(Color::Black());
        for (size_t i = 0; i < pictures.size(); ++i) {
            renderer->DrawQuad(pictures[i].get(), {0, 0, 1, 1}, places[i], Color::White());
        }
        renderer->Present();
        return std::pair{renderer->Copies()->Count(), renderer->Copies()->Bytes()};
    };
    using Made = std::pair<size_t, int64_t>;  // copies whole, and the bytes of all (those being made too)
    EXPECT_EQ(frame(), (Made{0, 0}));                  // first seen: not steady yet
    EXPECT_EQ(frame(), (Made{1, large + small}));      // steady: the first large one begun, the small one whole
    EXPECT_EQ(frame(), (Made{2, 2 * large + small}));  // the first whole, the second begun
    EXPECT_EQ(frame(), (Made{3, 2 * large + small}));
    EXPECT_EQ(frame(), (Made{3, 2 * large + small}));
}

// A copy made here in bands over a few frames is the very copy SDL makes at once: three renderers draw the same
// frames, one making its copies in bands, one leaving them to SDL and one drawing straight. Until its copy is
// whole the first draws what the last does (no band is shown before the rest); from then on what the second
// does, pixel for pixel. Pictures shown larger and smaller, past the screen's edges, tinted, faded, opaque and
// see-through, tinted at their own size, a part of a picture (SDL copies that at once in both), and a large
// picture moving on while its bands are being made (the unfinished copy goes at once).
TEST(SoftwareCopiesMadeInBands, GiveTheCopySdlMakesAtOnce) {
    constexpr int Width = 1200, Height = 900;
    struct Picture {
        int w, h;
        bool opaque;
    };
    const Picture pictures[] = {{37, 23, false}, {300, 200, true}, {64, 64, false}, {513, 129, false},
                                {40, 30, true}};
    struct Case {
        const char* name;
        size_t picture;
        Rect uv;
        std::vector<std::array<Vector2, 4>> places;  // where it is shown in each frame (the last one from then on)
        Color tint;
        int framesInBands;  // frames its copy takes in bands
        int64_t leftUnfinished = 0;  // bytes of a copy begun in bands, not finished (SDL made it whole at once)
    };
    const Rect whole{0, 0, 1, 1};
    const Color white = Color::White();
    const Case cases[] = {
        {"grown, over the frame's bytes", 0, whole, {Box(-30.5f, 12.25f, 1010.5f, 590.75f)}, white, 2},
        {"grown past every edge, twice the frame's bytes", 0, whole, {Box(-20, -10, 1230, 950)}, white, 3},
        {"past three edges, tinted", 1, whole, {Box(100, -40, 1100, 500)}, Color{0.8f, 0.5f, 1, 0.6f}, 1},
        {"opaque, shrunk, tinted", 1, whole, {Box(20.5f, 30, 177.5f, 123)}, Color{0.3f, 0.9f, 0.6f, 1}, 1},
        {"faded at its own size", 2, whole, {Box(700, 400, 764, 464)}, Color{1, 1, 1, 0.4f}, 1},
        {"wider and shorter", 3, whole, {Box(0, 300, 1024, 600)}, white, 1},
        {"a part of a picture", 3, Rect{0.25f, 0.125f, 0.5f, 0.5f}, {Box(500, 20, 900, 200)}, white, 1},
        {"opaque, tinted, at a corner", 4, whole, {Box(900.25f, 500.5f, 1030.75f, 610)},
         Color{1, 0.2f, 0.4f, 0.9f}, 1},
        {"moving on while being made", 0, whole,
         {Box(2, 3, 1000, 580), Box(2, 3, 1000, 580), Box(2, 3, 1001, 580)}, white, 2, 998 * 577 * 4},
    };
    unsigned seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bands = SdlRenderer::CreateSoftware(Width, Height);
        auto atOnce = SdlRenderer::CreateSoftware(Width, Height);
        auto straight = SdlRenderer::CreateSoftware(Width, Height);
        ASSERT_TRUE(bands && atOnce && straight);
        atOnce->SetOwnCopies(false);
        straight->SetCopying(false);
        const Picture& p = pictures[c.picture];
        const Bitmap picture = Noise(p.w, p.h, p.opaque, ++seed);
        // One frame; the screen as drawn when `read`.
        auto frame = [&](SdlRenderer& renderer, const std::shared_ptr<Texture>& texture, size_t n, bool read) {
            renderer.Clear(Color::FromBytes(90, 140, 60, 255));
            renderer.DrawQuad(texture.get(), c.uv, c.places[std::min(n, c.places.size() - 1)], c.tint);
            Bitmap screen;
            EXPECT_TRUE(!read || renderer.ReadScreen(screen));
            renderer.Present();
            return screen;
        };
        const auto bandPicture = bands->CreateTexture(picture), atOncePicture = atOnce->CreateTexture(picture),
                   straightPicture = straight->CreateTexture(picture);
        // Shown where it comes to rest from frame `rests` on, steady in the next one; its copy whole in
        // `framesInBands` frames from then.
        const size_t rests = c.places.size() - 1;
        for (size_t n = 0; n < rests + static_cast<size_t>(c.framesInBands) + 2; ++n) {
            const bool copied = n >= rests + static_cast<size_t>(c.framesInBands);
            const Bitmap drawn = frame(*bands, bandPicture, n, true), sdl = frame(*atOnce, atOncePicture, n, copied),
                         plain = frame(*straight, straightPicture, n, !copied);
            EXPECT_EQ(bands->Copies()->Count(), copied ? 1u : 0u) << "frame " << n;
            const Bitmap& expected = copied ? sdl : plain;
            ASSERT_TRUE(drawn.pixels == expected.pixels)
                << "frame " << n << ": a channel off by " << LargestDifference(drawn, expected);
        }
        EXPECT_EQ(bands->Copies()->Bytes(), atOnce->Copies()->Bytes() - c.leftUnfinished);
    }
}

// A copy belongs to its picture, not to an address: a new picture, perhaps where an old one lived, shows
// itself; and a render target, whose pixels change, is never copied.
TEST_F(SoftwareCopies, ACopyNeverShowsAnotherPictureOrAnOldFrame) {
    Bitmap red = Noise(8, 8, true, 1), blue = red;
    for (size_t i = 0; i < red.pixels.size(); i += 4) {
        red.pixels[i] = 255, red.pixels[i + 1] = 0, red.pixels[i + 2] = 0;
        blue.pixels[i] = 0, blue.pixels[i + 1] = 0, blue.pixels[i + 2] = 255;
    }
    auto texture = renderer->CreateTexture(red);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(texture.get(), {0, 0, 1, 1}, Box(0, 0, 20, 20), Color::White());
    }
    texture.reset();
    texture = renderer->CreateTexture(blue);
    Bitmap screen = Frame(texture.get(), {0, 0, 1, 1}, Box(0, 0, 20, 20), Color::White());
    EXPECT_EQ(screen.pixels[(10 * ScreenWidth + 10) * 4 + 2], 255);
    EXPECT_EQ(screen.pixels[(10 * ScreenWidth + 10) * 4], 0);

    auto target = renderer->CreateRenderTarget(8, 8);
    size_t copies = renderer->Copies()->Count();
    for (Color colour : {Color{0, 1, 0, 1}, Color{0, 1, 0, 1}, Color{0, 1, 0, 1}, Color{1, 0, 1, 1}}) {
        renderer->SetTarget(target.get());
        renderer->Clear(colour);
        renderer->SetTarget(nullptr);
        screen = Frame(target.get(), {0, 0, 1, 1}, Box(30, 20, 50, 40), Color::White());
        EXPECT_EQ(screen.pixels[(30 * ScreenWidth + 40) * 4], colour.r * 255);
    }
    EXPECT_EQ(renderer->Copies()->Count(), copies);
}

// The copies a GL window drawn by the CPU keeps bake no tint: a tinted picture gets its plain copy at the
// shown size and keeps its tint, drawn with it as the picture would be; the copy is sampled nearest (it is only
// ever drawn at its own size on whole pixels), and the picture it was made from is filtered again.
TEST_F(SoftwareCopies, CopiesThatBakeNoTintKeepTheTintAndAreSampledNearest) {
    ScaledCopies copies(renderer->Handle(), std::make_shared<SdlTextureRegistry>(), SDL_PIXELFORMAT_ARGB8888, false);
    Bitmap picture = Noise(37, 23, false, 11);
    auto texture = renderer->CreateTexture(picture);
    auto& source = *static_cast<SdlTexture*>(texture.get());
    source.UseScaleMode(renderer->Handle(), SDL_ScaleModeNearest);  // as after a draw at its own size
    const Rect uv{0, 0, 1, 1};
    const ScaledCopies::Box shown{6, 3, 44, 28};
    const Color tint{0.8f, 0.5f, 1, 0.6f};
    const std::vector<ScaledCopies::Band>* bands = nullptr;
    for (int frame = 0; frame < 2; ++frame) {
        bool tinted = true, made = false;
        bands = copies.Get(source, uv, shown, shown, {204, 128, 255, 153}, tinted, made);
        EXPECT_FALSE(tinted);
        copies.EndFrame();
    }
    ASSERT_NE(bands, nullptr);
    ASSERT_EQ(bands->size(), 1u);  // GL copies are made at once
    SdlTexture* copy = bands->front().texture.get();
    EXPECT_EQ(copies.Count(), 1u);
    EXPECT_EQ(copy->Width(), 44);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    ASSERT_EQ(SDL_GetTextureScaleMode(copy->Handle(), &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    ASSERT_EQ(SDL_GetTextureScaleMode(source.Handle(), &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);

    renderer->SetTarget(nullptr);
    renderer->SetClip(nullptr);
    const auto at = Box(6, 3, 50, 31);
    EXPECT_LE(LargestDifference(Frame(copy, uv, at, tint), DrawnBySdl(picture, uv, at, tint, SDL_ScaleModeLinear)), 2);
}
