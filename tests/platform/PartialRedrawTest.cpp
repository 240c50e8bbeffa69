// A frame drawn only where it changed, over the picture kept from the last one, must be the very picture the
// whole frame gives: the software renderer draws a scene in part, then whole, and the two are compared pixel
// for pixel, frame after frame, while things move, turn, fade, appear and go.
// (SDL's software renderer copies an upright picture drawn at another size with a scaled blit whose clipped
// copy starts at a whole source pixel: there the part may differ from the whole by less than a source pixel's
// shift. The pictures here are turned, or upright at their own size, which it draws exactly.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "platform/common/SdlRenderer.h"

using namespace zb;

namespace {

// A picture with something to see at every pixel, so a shifted or rescaled copy would not match; with a
// margin, the pixels that near its edges are wholly transparent (colour kept), as round the game's pictures.
Bitmap Pattern(int w, int h, int seed, bool opaque, int margin = 0) {
    Bitmap bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bitmap.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + seed * 40);
            p[1] = static_cast<uint8_t>(y * 5 + seed * 13);
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = opaque ? 255 : static_cast<uint8_t>((x + y) % 2 == 0 ? 255 : 96 + (x * 11) % 128);
            if (x < margin || y < margin || x >= w - margin || y >= h - margin) {
                p[3] = 0;
            }
        }
    }
    return bitmap;
}

class PartialRedraw : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateSoftware(320, 180);
        ASSERT_NE(renderer, nullptr);
        renderer->AllowKeptScreen();  // as a window's: each picture's visible part is found
        Element* cameraElement = tree.Root().CreateChild("Camera");
        cameraElement->Position = {960, 540};
        camera = cameraElement->AddComponent<Camera>();
        camera->ClearColor = Color{0.2f, 0.5f, 0.3f, 1};
        // At the screen's own size: 320 x 180 pixels.
        background = Picture(&tree.Root(), "Background", {960, 540}, {1920, 1080}, 0, true, {320, 180});
    }

    Element* Picture(Element* parent, const std::string& name, Vector2 position, Vector2 size, int seed,
                     bool opaque = false, Vector2 pixels = {0, 0}, int margin = 0) {
        Element* e = parent->CreateChild(name);
        e->Position = position;
        e->Size = size;
        e->Rotation = opaque ? 0.0f : 2.5f + static_cast<float>(seed);
        auto* image = e->AddComponent<Image>();
        int w = pixels.x > 0 ? static_cast<int>(pixels.x) : 37 + seed, h = pixels.y > 0 ? static_cast<int>(pixels.y) : 29 + seed;
        image->SetSprite(std::make_shared<Sprite>("Test/" + name, Pattern(w, h, seed, opaque, margin)));
        return e;
    }

    Bitmap Read() {
        Bitmap out;
        EXPECT_TRUE(renderer->ReadScreen(out));
        return out;
    }

    // Draws the frame in part (over the last one), then whole; both pictures must be equal.
    void ExpectPartEqualsWhole(const std::string& what, bool expectInPart = true) {
        int64_t inPart = sceneRenderer.FramesDrawnInPart();
        ASSERT_TRUE(sceneRenderer.Render(tree, *renderer)) << what;
        EXPECT_EQ(sceneRenderer.FramesDrawnInPart() - inPart, expectInPart ? 1 : 0) << what;
        Bitmap part = Read();
        sceneRenderer.Invalidate();
        sceneRenderer.Render(tree, *renderer);
        Bitmap whole = Read();
        ASSERT_EQ(part.pixels.size(), whole.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < part.pixels.size(); ++i) {
            differing += part.pixels[i] != whole.pixels[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << what;
    }

    SceneTree tree;
    std::unique_ptr<SdlRenderer> renderer;
    SceneRenderer sceneRenderer;
    Camera* camera = nullptr;
    Element* background = nullptr;
};

} // namespace

TEST_F(PartialRedraw, EachChangeDrawnInPartGivesTheWholeFramesPicture) {
    Element* cards = tree.Root().CreateChild("Cards");
    std::vector<Element*> card, face;
    for (int i = 0; i < 5; ++i) {
        card.push_back(Picture(cards, "Card" + std::to_string(i), {260.0f + 350 * i, 500}, {230, 230}, i + 1));
        // Faces with a wide transparent margin: a frame drawn only where it changed is cut to what can be seen.
        face.push_back(Picture(card.back(), "Face", {0, 0}, {150, 150}, i + 7, false, {0, 0}, 6 + i));
    }
    Element* sparkle = nullptr;
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool inPart = true;
    } steps[] = {
        {"cards bob and turn", [&] {
             for (int i = 0; i < 5; ++i) {
                 card[i]->Position.y -= 3.3f + i;
                 card[i]->Rotation += i % 2 == 0 ? 1.7f : -2.1f;
             }
         }},
        {"a card fades", [&] { card[2]->Alpha = 0.45f; }},
        {"a face slides and turns on its card", [&] {
             face[3]->Position.x += 23.5f;
             face[3]->Rotation += 9;
         }},
        {"a sparkle appears between two cards", [&] { sparkle = Picture(card[1], "Sparkle", {130, -90}, {40, 40}, 20); }},
        {"it moves across a card's edge", [&] { sparkle->Position.x += 61.5f; }},
        {"it goes", [&] { sparkle->SetActive(false); }},
        {"a card goes partly off the screen", [&] { card[4]->Position.x = 1900; }},
        {"a card's colour changes", [&] { card[0]->GetComponent<Image>()->SetColor({1, 0.6f, 0.6f, 1}); }},
        {"the background moves", [&] { background->Position.x += 12; }, false},
        {"the camera's clear colour changes", [&] { camera->ClearColor = Color{0.9f, 0.1f, 0.1f, 1}; }, false},
        // (the background would no longer be drawn at its own size: it goes)
        {"the picture narrows between bands", [&] {
             camera->Viewport = {0.1f, 0.05f, 0.8f, 0.9f};
             background->SetActive(false);
         }, false},
        {"a card turns at the picture's edge", [&] { card[0]->Position.x = 60; card[0]->Rotation += 5; }},
    };
    ASSERT_TRUE(sceneRenderer.Render(tree, *renderer));
    for (const Step& step : steps) {
        step.apply();
        ExpectPartEqualsWhole(step.what, step.inPart);
    }
}

TEST_F(PartialRedraw, ACameraOverPartOfTheScreenIsDrawnInPartToo) {
    // A second camera above the first, over the middle of the screen only, with its own clear colour.
    Element* overlay = tree.Root().CreateChild("Overlay");
    overlay->Position = {5000, 540};
    Element* cameraElement = tree.Root().CreateChild("OverlayCamera");
    cameraElement->Position = {5000, 540};
    auto* second = cameraElement->AddComponent<Camera>();
    second->Depth = 1;
    second->Viewport = {0.25f, 0.25f, 0.5f, 0.5f};
    second->ClearColor = Color{0.1f, 0.1f, 0.6f, 0.5f};
    Element* moving = Picture(overlay, "Moving", {4700, 500}, {300, 300}, 3);
    Element* below = Picture(&tree.Root(), "Below", {400, 300}, {200, 200}, 4);
    ASSERT_TRUE(sceneRenderer.Render(tree, *renderer));
    for (int frame = 0; frame < 4; ++frame) {
        moving->Position.x += 130;
        below->Position.y += 90;
        ExpectPartEqualsWhole("frame " + std::to_string(frame));
    }
}
