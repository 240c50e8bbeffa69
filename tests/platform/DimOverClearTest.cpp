// A popup's dim right over the camera's clear is drawn as one clear of the two (Renderer::FillOverClear), with
// the clear and the dim drawn only round what lies between them: the picture must be the very one drawn fill by
// fill. The software renderer draws each scene both ways and the two are compared pixel for pixel.
// (And the clears a whole frame leaves out: no bands round a camera that clears the whole screen.)
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "platform/common/SdlRenderer.h"

using namespace zb;

namespace {

std::array<Vector2, 4> Box(float x0, float y0, float x1, float y1) {
    return {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
}

int Byte(float value) { return static_cast<int>(std::lround(value * 255.0f)); }

// Draws through another renderer, and counts the dims it was asked about; `answers` false declines them all,
// so every fill is drawn.
class Forwarding : public Renderer {
public:
    Forwarding(Renderer& inner, bool answers) : inner(inner), answers(answers) {}
    Vector2 OutputSize() const override { return inner.OutputSize(); }
    using Renderer::CreateTexture;
    std::shared_ptr<Texture> CreateTexture(const Bitmap& bitmap) override { return inner.CreateTexture(bitmap); }
    std::shared_ptr<Texture> CreateRenderTarget(int w, int h) override { return inner.CreateRenderTarget(w, h); }
    void SetTarget(Texture* target) override { inner.SetTarget(target); }
    void SetClip(const Rect* pixels) override { inner.SetClip(pixels); }
    void Clear(Color color) override { inner.Clear(color); }
    void DrawQuad(const Texture* texture, const Rect& uv, const std::array<Vector2, 4>& corners, Color tint) override {
        inner.DrawQuad(texture, uv, corners, tint);
    }
    std::optional<Color> FillOverClear(Color under, const std::array<Vector2, 4>& corners, Color over) override {
        ++asked;
        return answers ? inner.FillOverClear(under, corners, over) : std::nullopt;
    }
    void Present() override { inner.Present(); }
    bool ReadScreen(Bitmap& out) override { return inner.ReadScreen(out); }

    int asked = 0;

private:
    Renderer& inner;
    bool answers;
};

// A picture with something to see at every pixel, partly see-through.
Bitmap Pattern(int w, int h, int seed) {
    Bitmap bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bitmap.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + seed * 40);
            p[1] = static_cast<uint8_t>(y * 5 + seed * 13);
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : 60 + (x * 11) % 160);
        }
    }
    return bitmap;
}

class DimOverClear : public ::testing::Test {
protected:
    void SetUp() override {
        Element* cameraElement = tree.Root().CreateChild("Camera");
        cameraElement->Position = {960, 540};
        camera = cameraElement->AddComponent<Camera>();
        camera->ClearColor = Color::FromBytes(255, 214, 102);
    }

    Element* Picture(const std::string& name, Vector2 position, Vector2 size, float rotation, float alpha, int seed) {
        Element* e = tree.Root().CreateChild(name);
        e->Position = position;
        e->Size = size;
        e->Rotation = rotation;
        e->Alpha = alpha;
        e->AddComponent<Image>()->SetSprite(std::make_shared<Sprite>("Test/" + name, Pattern(37 + seed, 29 + seed, seed)));
        return e;
    }

    Element* Dim(Color color) {
        Element* e = tree.Root().CreateChild("Dim");
        e->Position = {960, 540};
        e->Size = {1920 * 4, 1080 * 4};
        e->AddComponent<Image>()->SetColor(color);
        return e;
    }

    // The scene drawn with the dim worked into the clear where the renderer can, and drawn fill by fill; the two
    // pictures must be equal. Returns how often the first drawing asked for a dim's colour.
    int ExpectSamePicture(const std::string& what) {
        Bitmap pictures[2];
        int asked = 0;
        // One software renderer for both, as the pictures keep the textures it made.
        std::unique_ptr<SdlRenderer> software = SdlRenderer::CreateSoftware(320, 180);
        for (int i = 0; i < 2; ++i) {
            software->Clear(Color(0.5f, 0, 1, 1));
            Forwarding renderer(*software, i == 0);
            SceneRenderer sceneRenderer;
            EXPECT_TRUE(sceneRenderer.Render(tree, renderer)) << what;
            EXPECT_TRUE(software->ReadScreen(pictures[i])) << what;
            if (i == 0) {
                asked = renderer.asked;
            }
        }
        size_t differing = 0;
        for (size_t i = 0; i < pictures[0].pixels.size(); ++i) {
            differing += pictures[0].pixels[i] != pictures[1].pixels[i] ? 1 : 0;
        }
        EXPECT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size()) << what;
        EXPECT_EQ(differing, 0u) << what;
        return asked;
    }

    SceneTree tree;
    Camera* camera = nullptr;
};

} // namespace

TEST(FillOverClear, GivesThePixelTheSoftwareRendererDraws) {
    const struct {
        Color under, over;
    } cases[] = {
        {Color::FromBytes(255, 214, 102), Color(0.16f, 0.09f, 0.0f, 100.0f / 255.0f)},  // the popups' dim
        {Color::FromBytes(0, 0, 0), Color::FromBytes(255, 255, 255, 1)},
        {Color::FromBytes(255, 255, 255), Color::FromBytes(0, 0, 0, 254)},
        {Color::FromBytes(17, 130, 251), Color::FromBytes(200, 3, 90, 128)},
        {Color::FromBytes(90, 50, 20), Color::FromBytes(90, 50, 20, 77)},
    };
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateSoftware(64, 48);
    ASSERT_NE(renderer, nullptr);
    const auto over = Box(-100, -80, 200, 150);
    for (const auto& c : cases) {
        renderer->Clear(c.under);
        renderer->DrawQuad(nullptr, {0, 0, 1, 1}, over, c.over);
        Bitmap screen;
        ASSERT_TRUE(renderer->ReadScreen(screen));
        std::optional<Color> sum = renderer->FillOverClear(c.under, over, c.over);
        ASSERT_TRUE(sum.has_value());
        for (int channel = 0; channel < 4; ++channel) {
            const float value = channel == 0 ? sum->r : channel == 1 ? sum->g : channel == 2 ? sum->b : sum->a;
            EXPECT_EQ(Byte(value), screen.pixels[(20 * 64 + 30) * 4 + channel]) << "channel " << channel;
        }
    }
    // Into a texture it does not answer: the screen's format is the one it knows.
    std::shared_ptr<Texture> target = renderer->CreateRenderTarget(8, 8);
    renderer->SetTarget(target.get());
    EXPECT_FALSE(renderer->FillOverClear(Color::White(), over, Color(0, 0, 0, 0.5f)).has_value());
}

TEST_F(DimOverClear, APopupsDimOverTheClearGivesThePictureDrawnFillByFill) {
    const Color dim(0.16f, 0.09f, 0.0f, 100.0f / 255.0f);
    // Nothing between the clear and the dim, then the popup over it.
    Dim(dim);
    Picture("Panel", {960, 540}, {1000, 700}, 0, 0.21f, 1);
    EXPECT_EQ(ExpectSamePicture("dim and panel"), 1);
}

TEST_F(DimOverClear, WhatLiesBetweenTheClearAndTheDimIsDrawnUnderIt) {
    // A turned button fading in and a picture at the screen's edge under the dim, the popup over it.
    Picture("Button", {960, 860}, {620, 180}, 7.5f, 0.3f, 2);
    Picture("Corner", {20, 1070}, {200, 120}, 0, 1, 3);
    Dim(Color(0.16f, 0.09f, 0.0f, 100.0f / 255.0f));
    Picture("Panel", {960, 540}, {1000, 700}, -3, 0.5f, 4);
    EXPECT_EQ(ExpectSamePicture("button and corner under the dim"), 1);
}

TEST_F(DimOverClear, TheDimIsDrawnWhereItIsNotWorthWorkingIn) {
    const Color dim(0.16f, 0.09f, 0.0f, 100.0f / 255.0f);
    Element* wide = Picture("Wide", {960, 540}, {1700, 900}, 0, 0.8f, 5);  // most of the view under the dim
    Element* shade = Dim(dim);
    EXPECT_EQ(ExpectSamePicture("a wide picture under the dim"), 0);
    wide->SetActive(false);
    // Turned, it does not cover the view's corners.
    shade->Rotation = 10;
    shade->Size = {1900, 1060};
    EXPECT_EQ(ExpectSamePicture("a turned dim"), 0);
    shade->Rotation = 0;
    shade->Size = {1920 * 4, 1080 * 4};
}

TEST_F(DimOverClear, ACameraOverPartOfTheScreenWorksItIntoTheFillOfItsViewport) {
    camera->Viewport = {0.1f, 0.05f, 0.8f, 0.9f};
    Picture("Button", {960, 860}, {620, 180}, 7.5f, 0.3f, 2);
    Dim(Color(0.16f, 0.09f, 0.0f, 100.0f / 255.0f));
    Picture("Panel", {960, 540}, {1000, 700}, 0, 0.21f, 1);
    EXPECT_EQ(ExpectSamePicture("a camera over part of the screen"), 1);
}

TEST_F(DimOverClear, AScreenCameraAfterATextureCameraClearsTheWholeScreen) {
    // Drawn into first, the texture is the target when the screen camera begins: its view is the screen's.
    Element* avatar = tree.Root().CreateChild("AvatarCamera");
    avatar->Position = {20000, 0};
    auto* textureCamera = avatar->AddComponent<Camera>();
    textureCamera->TargetTexture = std::make_shared<RenderTexture>(40, 30);
    textureCamera->ClearColor = {0, 0, 0, 0};
    std::unique_ptr<SdlRenderer> software = SdlRenderer::CreateSoftware(320, 180);
    software->Clear(Color(0.5f, 0, 1, 1));
    SceneRenderer sceneRenderer;
    ASSERT_TRUE(sceneRenderer.Render(tree, *software));
    Bitmap screen;
    ASSERT_TRUE(software->ReadScreen(screen));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 179}, std::pair{319, 179}, std::pair{160, 90}}) {
        const uint8_t* p = &screen.pixels[(static_cast<size_t>(y) * 320 + x) * 4];
        EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{255, 214, 102, 255}))
            << x << "," << y;
    }
}
