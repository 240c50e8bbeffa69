#include <gtest/gtest.h>

#include "platform/common/SdlRenderer.h"

using namespace zb;

namespace {

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

Pixel At(const Bitmap& bitmap, int x, int y) {
    const uint8_t* p = &bitmap.pixels[(static_cast<size_t>(y) * bitmap.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Near(const Pixel& a, const Pixel& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::array<Vector2, 4> Box(float x0, float y0, float x1, float y1) {
    return {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
}

Bitmap Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Bitmap bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        bitmap.pixels[i] = r;
        bitmap.pixels[i + 1] = g;
        bitmap.pixels[i + 2] = b;
        bitmap.pixels[i + 3] = a;
    }
    return bitmap;
}

class SoftwareRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateSoftware(64, 48);
        ASSERT_NE(renderer, nullptr);
        renderer->Clear(Color::Black());
    }
    Bitmap Read() {
        Bitmap out;
        EXPECT_TRUE(renderer->ReadScreen(out));
        return out;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

} // namespace

TEST_F(SoftwareRenderer, AnUntexturedQuadFillsExactlyItsPixels) {
    EXPECT_EQ(renderer->OutputSize(), Vector2(64, 48));
    renderer->DrawQuad(nullptr, {0, 0, 1, 1}, Box(10, 8, 30, 20), Color(1, 0, 0, 1));
    Bitmap screen = Read();
    ASSERT_EQ(screen.width, 64);
    ASSERT_EQ(screen.height, 48);
    EXPECT_EQ(At(screen, 10, 8), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(screen, 29, 19), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(screen, 20, 14), (Pixel{255, 0, 0, 255}));
    // Just outside, on every side.
    EXPECT_EQ(At(screen, 9, 14).r, 0);
    EXPECT_EQ(At(screen, 30, 14).r, 0);
    EXPECT_EQ(At(screen, 20, 7).r, 0);
    EXPECT_EQ(At(screen, 20, 20).r, 0);
}

TEST_F(SoftwareRenderer, TexturesAreTintedPerVertexAndBlended) {
    auto white = renderer->CreateTexture(Solid(4, 4, 255, 255, 255, 255));
    auto halfRed = renderer->CreateTexture(Solid(4, 4, 255, 0, 0, 128));
    ASSERT_TRUE(white && halfRed);
    renderer->DrawQuad(white.get(), {0, 0, 1, 1}, Box(0, 0, 16, 16), Color(0, 1, 0, 1));
    renderer->Clear(Color::Black());
    renderer->DrawQuad(white.get(), {0, 0, 1, 1}, Box(0, 0, 16, 16), Color(0, 1, 0, 1));
    renderer->DrawQuad(white.get(), {0, 0, 1, 1}, Box(20, 0, 36, 16), Color::White());
    renderer->DrawQuad(halfRed.get(), {0, 0, 1, 1}, Box(20, 0, 36, 16), Color::White());
    renderer->DrawQuad(white.get(), {0, 0, 1, 1}, Box(40, 0, 56, 16), Color(1, 1, 1, 0.5f));
    Bitmap screen = Read();
    EXPECT_TRUE(Near(At(screen, 8, 8), {0, 255, 0, 255})) << At(screen, 8, 8);
    // Red at half alpha over white.
    EXPECT_TRUE(Near(At(screen, 28, 8), {255, 127, 127, 255})) << At(screen, 28, 8);
    // White at half alpha (from the tint) over black.
    EXPECT_TRUE(Near(At(screen, 48, 8), {128, 128, 128, 255})) << At(screen, 48, 8);
}

TEST_F(SoftwareRenderer, UvSelectsThePartOfTheTexture) {
    // Left half red, right half blue.
    Bitmap bitmap = Solid(2, 1, 255, 0, 0, 255);
    bitmap.pixels[4] = 0;
    bitmap.pixels[6] = 255;
    auto texture = renderer->CreateTexture(bitmap);
    renderer->DrawQuad(texture.get(), {0.5f, 0, 0.5f, 1}, Box(0, 0, 20, 20), Color::White());
    Bitmap screen = Read();
    EXPECT_TRUE(Near(At(screen, 10, 10), {0, 0, 255, 255})) << At(screen, 10, 10);
}

TEST_F(SoftwareRenderer, ClipLimitsDrawingAndClearing) {
    Rect clip{0, 0, 10, 48};
    renderer->SetClip(&clip);
    renderer->Clear(Color(0, 0, 1, 1));
    renderer->DrawQuad(nullptr, {0, 0, 1, 1}, Box(0, 0, 64, 48), Color(1, 0, 0, 1));
    renderer->SetClip(nullptr);
    Bitmap screen = Read();
    EXPECT_EQ(At(screen, 5, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(screen, 20, 5), (Pixel{0, 0, 0, 255}));
}

// Over a kept screen a texture knows the part of its picture that is not wholly transparent, a pixel to spare
// round it (cut at the picture's edges): the whole of an opaque one, none of a transparent one.
TEST_F(SoftwareRenderer, ATextureKnowsThePartOfItsPictureThatCanBeSeen) {
    renderer->AllowKeptScreen();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> shown;  // the pixels of a 40 x 20 picture not wholly transparent
        Rect part;  // in pixels of the picture
    } cases[] = {
        {"two dots", {{10, 5}, {25, 12}}, {9, 4, 18, 10}},
        {"a dot in the middle of a row, another at the left edge", {{20, 3}, {0, 8}}, {0, 2, 22, 8}},
        {"dots in two corners", {{0, 0}, {39, 19}}, {0, 0, 40, 20}},
        {"nothing", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bitmap bitmap = Solid(40, 20, 200, 100, 50, 0);
        for (auto [x, y] : c.shown) {
            bitmap.pixels[(static_cast<size_t>(y) * 40 + x) * 4 + 3] = 1;
        }
        auto texture = renderer->CreateTexture(bitmap);
        const Rect part = texture->VisiblePart();
        EXPECT_NEAR(part.x * 40, c.part.x, 1e-4) << c.what;
        EXPECT_NEAR(part.y * 20, c.part.y, 1e-4) << c.what;
        EXPECT_NEAR(part.width * 40, c.part.width, 1e-4) << c.what;
        EXPECT_NEAR(part.height * 20, c.part.height, 1e-4) << c.what;
    }
    EXPECT_EQ(renderer->CreateTexture(Solid(40, 20, 1, 2, 3, 255))->VisiblePart(), (Rect{0, 0, 1, 1}));
}

// Opaque only when every pixel is: one see-through pixel anywhere (the first, one in the middle, the very last)
// makes a picture see-through.
TEST_F(SoftwareRenderer, APictureIsOpaqueOnlyWhenEveryPixelIs) {
    EXPECT_TRUE(renderer->CreateTexture(Solid(37, 21, 10, 20, 30, 255))->IsOpaque());
    for (size_t pixel : {size_t{0}, size_t{37 * 10 + 18}, size_t{37 * 21 - 1}}) {
        Bitmap bitmap = Solid(37, 21, 10, 20, 30, 255);
        bitmap.pixels[pixel * 4 + 3] = 254;
        EXPECT_FALSE(renderer->CreateTexture(bitmap)->IsOpaque()) << "pixel " << pixel;
    }
}

TEST_F(SoftwareRenderer, ARenderTargetIsDrawnLikeATexture) {
    auto target = renderer->CreateRenderTarget(8, 8);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Width(), 8);
    renderer->SetTarget(target.get());
    renderer->Clear(Color(0, 1, 0, 1));
    renderer->SetTarget(nullptr);
    renderer->DrawQuad(target.get(), {0, 0, 1, 1}, Box(30, 30, 46, 46), Color::White());
    Bitmap screen = Read();
    EXPECT_EQ(At(screen, 38, 38), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(screen, 10, 10), (Pixel{0, 0, 0, 255}));
}

TEST(SdlRendererLifetime, ATextureMayOutliveItsRenderer) {
    std::shared_ptr<Texture> texture;
    {
        auto renderer = SdlRenderer::CreateSoftware(8, 8);
        texture = renderer->CreateTexture(Solid(2, 2, 1, 2, 3, 4));
    }
    EXPECT_EQ(texture->Width(), 2);
    texture.reset();  // must not touch the destroyed renderer
}

// A fresh drawing surface is transparent black, as SDL would make it, and what is drawn into it stays, also when
// it is used before its pages are all made (a thread of its own writes them from the start, until the surface
// is first drawn into or read): a full-size surface read at once, or drawn into at once in stripes from the top
// down to its last rows, reads back as drawn and transparent black below; so does each of several made and
// dropped one after the other.
TEST(SoftwareRendererSurface, StartsTransparentBlackAndKeepsWhatIsDrawnAtOnce) {
    for (int round = 0; round < 4; ++round) {
        auto renderer = SdlRenderer::CreateSoftware(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        const int stripes = 50, height = 20;  // the last 80 rows are left as they are
        auto colour = [](int stripe) {
            return Pixel{(stripe * 37) % 256, (stripe * 91 + 40) % 256, 255 - stripe * 4, 255};
        };
        if (round % 2 == 0) {
            Bitmap fresh;
            ASSERT_TRUE(renderer->ReadScreen(fresh));
            EXPECT_EQ(At(fresh, 0, 0), (Pixel{0, 0, 0, 0}));
            EXPECT_EQ(At(fresh, 1919, 1079), (Pixel{0, 0, 0, 0}));
        }
        for (int stripe = 0; stripe < stripes; ++stripe) {
            const Pixel c = colour(stripe);
            const float y = static_cast<float>(stripe * height);
            renderer->DrawQuad(nullptr, {0, 0, 1, 1}, Box(0, y, 1920, y + static_cast<float>(height)),
                               Color::FromBytes(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                                static_cast<uint8_t>(c.b), 255));
        }
        Bitmap screen;
        ASSERT_TRUE(renderer->ReadScreen(screen));
        for (int y = 0; y < 1080; ++y) {  // every pixel: a page made behind the drawing would show at its edge
            const Pixel wanted = y < stripes * height ? colour(y / height) : Pixel{0, 0, 0, 0};
            for (int x = 0; x < 1920; ++x) {
                if (At(screen, x, y) != wanted) {
                    FAIL() << "at " << x << "," << y << ", round " << round;
                }
            }
        }
    }
}
