// The software renderer blends a see-through picture drawn scaled itself (ScaledBlend) where SDL would take
// its nearest-pixel scaled blend: the picture must be SDL's to the bit. Two renderers draw the same quads over
// the same pictures, one blending itself and one leaving it all to SDL, and are compared pixel for pixel after
// every quad: pictures of many sizes and alphas, shown larger and smaller, on and off whole pixels, tinted and
// faded, clipped and at the surface's edge, over an opaque screen and a see-through one.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/common/SdlRenderer.h"

using namespace zb;

namespace {

Bitmap Noise(int w, int h, std::mt19937& random, bool opaque) {
    Bitmap bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        bitmap.pixels[i] = static_cast<uint8_t>(byte(random));
        bitmap.pixels[i + 1] = static_cast<uint8_t>(byte(random));
        bitmap.pixels[i + 2] = static_cast<uint8_t>(byte(random));
        // Clear, solid and everything between.
        const int kind = byte(random) % 4;
        bitmap.pixels[i + 3] = opaque || kind == 0 ? 255 : kind == 1 ? 0 : static_cast<uint8_t>(byte(random));
    }
    return bitmap;
}

size_t Differing(SdlRenderer& a, SdlRenderer& b) {
    Bitmap pa, pb;
    EXPECT_TRUE(a.ReadScreen(pa));
    EXPECT_TRUE(b.ReadScreen(pb));
    size_t differing = 0;
    for (size_t i = 0; i < pa.pixels.size() && i < pb.pixels.size(); ++i) {
        differing += pa.pixels[i] != pb.pixels[i] ? 1 : 0;
    }
    return differing;
}

} // namespace

TEST(ScaledBlend, GivesSdlsOwnPixels) {
    std::unique_ptr<SdlRenderer> own = SdlRenderer::CreateSoftware(200, 150);
    std::unique_ptr<SdlRenderer> sdl = SdlRenderer::CreateSoftware(200, 150);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(sdl, nullptr);
    sdl->SetOwnBlends(false);
    std::mt19937 random(12);
    std::vector<std::shared_ptr<Texture>> ownPictures, sdlPictures;
    for (int i = 0; i < 12; ++i) {
        Bitmap picture = Noise(1 + (i * 37) % 90, 1 + (i * 53) % 70, random, i % 5 == 4);
        ownPictures.push_back(own->CreateTexture(picture));
        sdlPictures.push_back(sdl->CreateTexture(picture));
    }
    const Color under = Color::FromBytes(120, 60, 200, 255);
    own->Clear(under);
    sdl->Clear(under);
    std::uniform_real_distribution<float> place(-20, 190), size(1, 160), unit(0, 1);
    std::uniform_int_distribution<int> pick(0, 11), byte(0, 255);
    int quadsDrawnOwn = 0;
    for (int n = 0; n < 400; ++n) {
        if (n == 200) {
            // A screen whose pixels are see-through themselves (as blends leave some): its alpha counts too.
            const Color glass = Color::FromBytes(30, 200, 90, 140);
            own->SetClip(nullptr);
            sdl->SetClip(nullptr);
            own->Clear(glass);
            sdl->Clear(glass);
        }
        const int p = pick(random);
        float x = place(random), y = place(random) * 0.75f, w = size(random), h = size(random);
        if (n % 7 == 0) {
            x = std::floor(x);  // on whole pixels
            y = std::floor(y);
        }
        if (n % 11 == 0) {
            w = static_cast<float>(ownPictures[p]->Width()) * 2;  // twice its size, or its own
            h = static_cast<float>(ownPictures[p]->Height()) * (n % 2 == 0 ? 2 : 1);
        }
        if (n % 13 == 0) {
            w = static_cast<float>(ownPictures[p]->Width());  // all of it at its own size
            h = static_cast<float>(ownPictures[p]->Height());
        }
        Color tint = Color::White();
        switch (n % 4) {
            case 1: tint.a = static_cast<float>(byte(random)) / 255.0f; break;
            case 2: tint = Color::FromBytes(static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                            static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random))); break;
            case 3: tint = Color::FromBytes(255, 255, 255, 54); break;
            default: break;
        }
        const bool clip = n % 9 == 0;
        const Rect area{30, 20, 120, 90};
        own->SetClip(clip ? &area : nullptr);
        sdl->SetClip(clip ? &area : nullptr);
        const std::array<Vector2, 4> corners{Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
        const int before = own->QuadsThisFrame();
        own->DrawQuad(ownPictures[p].get(), {0, 0, 1, 1}, corners, tint);
        sdl->DrawQuad(sdlPictures[p].get(), {0, 0, 1, 1}, corners, tint);
        quadsDrawnOwn += own->QuadsThisFrame() - before;
        ASSERT_EQ(Differing(*own, *sdl), 0u) << "quad " << n << " at " << x << "," << y << " " << w << "x" << h
                                             << " of a " << ownPictures[p]->Width() << "x"
                                             << ownPictures[p]->Height() << " picture";
    }
    EXPECT_GT(quadsDrawnOwn, 0);
}
