// A picture drawn turned or scaled by QuadBlend (the web page's software drawing): each pixel whose centre lies
// in the quad takes the picture's pixel under that centre, and a screen drawn again in parts, clipped to each,
// shows what drawing it whole would (a bobbing title card drawn again only where it moved), upright scaled
// pictures (ScaledBlend) among them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "platform/common/QuadBlend.h"
#include "platform/common/SdlRenderer.h"

using namespace zb;

namespace {

Bitmap Noise(int w, int h, std::mt19937& random, int margin) {
    Bitmap bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = bitmap.pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(byte(random));
            p[1] = static_cast<uint8_t>(byte(random));
            p[2] = static_cast<uint8_t>(byte(random));
            // Wholly transparent margins round a middle of every alpha.
            const bool inside = x >= margin && y >= margin && x < w - margin && y < h - margin;
            p[3] = inside ? static_cast<uint8_t>(byte(random) % 3 == 0 ? 255 : byte(random)) : 0;
        }
    }
    return bitmap;
}

// The quad of a w x h picture turned by `degrees` round (cx, cy).
std::array<Vector2, 4> Turned(float cx, float cy, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    auto at = [&](float x, float y) { return Vector2{cx + x * c - y * s, cy + x * s + y * c}; };
    return {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
}

} // namespace

TEST(QuadBlend, TakesThePicturesPixelUnderEachCentre) {
    // A 3 x 2 picture of opaque pixels numbered 1 to 6, drawn on quads that turn it a quarter, a half and
    // three quarters of a turn (its top left corner first), and scaled twice its size upright.
    const uint32_t picture[6] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006};
    struct Case {
        const char* name;
        std::array<Vector2, 4> corners;
        int width, height;           // of the target
        std::vector<uint32_t> seen;  // the target's pixels afterwards, row by row
    };
    const std::vector<Case> cases = {
        {"a quarter turn", {Vector2{2, 0}, Vector2{2, 3}, Vector2{0, 3}, Vector2{0, 0}}, 2, 3,
         {4, 1, 5, 2, 6, 3}},
        {"a half turn", {Vector2{3, 2}, Vector2{0, 2}, Vector2{0, 0}, Vector2{3, 0}}, 3, 2, {6, 5, 4, 3, 2, 1}},
        {"three quarters", {Vector2{0, 3}, Vector2{0, 0}, Vector2{2, 0}, Vector2{2, 3}}, 2, 3,
         {3, 6, 2, 5, 1, 4}},
        {"twice its size", {Vector2{0, 0}, Vector2{6, 0}, Vector2{6, 4}, Vector2{0, 4}}, 6, 4,
         {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> target(static_cast<size_t>(c.width) * c.height, 0xFF000000);
        ASSERT_TRUE(QuadBlend::Draw({picture, 3, 2, 12}, {0, 0, 1, 1}, {0, 0, 1, 1}, c.corners, target.data(),
                                    c.width * 4, {0, 0, c.width, c.height}, 255, 255, 255, 255, false))
            << c.name;
        for (uint32_t& pixel : target) {
            pixel &= 0xFF;
        }
        EXPECT_EQ(target, c.seen) << c.name;
    }
    // Corners that are no parallelogram are left to SDL.
    std::vector<uint32_t> target(16, 0);
    EXPECT_FALSE(QuadBlend::Draw({picture, 3, 2, 12}, {0, 0, 1, 1}, {0, 0, 1, 1},
                                 {Vector2{0, 0}, Vector2{4, 0}, Vector2{3, 4}, Vector2{0, 4}}, target.data(), 16,
                                 {0, 0, 4, 4}, 255, 255, 255, 255, false));
    EXPECT_EQ(target, std::vector<uint32_t>(16, 0));
}

TEST(QuadBlend, AScreenDrawnInPartsShowsWhatTheWholeFrameWould) {
    // The software renderer drawing for the web page: see-through pictures with transparent margins turned,
    // mirrored and scaled over an opaque screen, tinted and faded, then the screen drawn again in a few clipped
    // rectangles after one moved, as frames drawn in part are.
    std::unique_ptr<SdlRenderer> whole = SdlRenderer::CreateSoftware(240, 160);
    std::unique_ptr<SdlRenderer> parts = SdlRenderer::CreateSoftware(240, 160);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(parts, nullptr);
    std::mt19937 random(7);
    std::vector<std::shared_ptr<Texture>> wholePictures, partPictures;
    for (SdlRenderer* renderer : {whole.get(), parts.get()}) {
        renderer->AllowKeptScreen();  // each picture's visible part is found
        renderer->SetOwnDrawing(true);
    }
    for (int i = 0; i < 4; ++i) {
        Bitmap picture = Noise(20 + 17 * i, 30 + 11 * i, random, 2 + 3 * i);
        wholePictures.push_back(whole->CreateTexture(picture));
        partPictures.push_back(parts->CreateTexture(picture));
    }
    const Color under = Color::FromBytes(40, 120, 200, 255);
    struct Quad {
        int picture;
        std::array<Vector2, 4> corners;
        Color tint;
    };
    const std::vector<Quad> before = {
        {0, Turned(60, 50, 70, 80, 13.5f), Color::White()},
        {1, Turned(150, 90, 90, 60, -31.0f), Color::FromBytes(255, 200, 120, 255)},
        {2, Turned(110.3f, 70.7f, 50, 100, 171.0f), Color::FromBytes(255, 255, 255, 140)},
        {3, {Vector2{180, 10}, Vector2{120, 10}, Vector2{120, 70.5f}, Vector2{180, 70.5f}}, Color::White()},
        {1, {Vector2{5.5f, 100}, Vector2{70, 100}, Vector2{70, 150}, Vector2{5.5f, 150}}, Color::White()},
        // Upright at another size (ScaledBlend, cut by the clips as if drawn whole), faded.
        {2, {Vector2{30.5f, 20}, Vector2{97, 20}, Vector2{97, 88}, Vector2{30.5f, 88}},
         Color::FromBytes(255, 255, 255, 200)},
    };
    std::vector<Quad> after = before;
    after[0].corners = Turned(63, 47, 70, 80, 9.0f);  // the first card bobbed
    auto draw = [&](SdlRenderer& renderer, const std::vector<std::shared_ptr<Texture>>& pictures,
                    const std::vector<Quad>& quads, const Rect* clip) {
        renderer.SetClip(clip);
        renderer.Clear(under);
        for (const Quad& quad : quads) {
            renderer.DrawQuad(pictures[quad.picture].get(), {0, 0, 1, 1}, quad.corners, quad.tint);
        }
    };
    draw(*whole, wholePictures, after, nullptr);
    draw(*parts, partPictures, before, nullptr);
    // The first card's old and new places, cut into rectangles that overlap other cards and each other.
    const std::vector<Rect> changed = {{10, 0, 60, 50}, {50, 0, 60, 55}, {10, 40, 55, 62}, {55, 45, 55, 57}};
    for (const Rect& rect : changed) {
        draw(*parts, partPictures, after, &rect);
    }
    Bitmap a, b;
    ASSERT_TRUE(whole->ReadScreen(a));
    ASSERT_TRUE(parts->ReadScreen(b));
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    // And the cards did reach the screen: not all of it is the clear colour.
    size_t cleared = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        cleared += a.pixels[i] == 40 && a.pixels[i + 1] == 120 && a.pixels[i + 2] == 200 ? 1 : 0;
    }
    EXPECT_LT(cleared, a.pixels.size() / 4 * 9 / 10);
}
