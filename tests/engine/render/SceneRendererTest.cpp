#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderLayer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/graphics/SceneWalk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "support/FakePlatform.h"
#include "support/FixedGlyphRasterizer.h"
#include "support/RecordingRenderer.h"

using namespace zb;

namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    SceneTree tree;
    RecordingRenderer renderer;
    SceneRenderer sceneRenderer;
    Element* cameraElement = tree.Root().CreateChild("Camera");
    Camera* camera = cameraElement->AddComponent<Camera>();

    SceneRendererTest() { cameraElement->Position = {960, 540}; }

    Element* Panel(Element* parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
        Element* e = parent->CreateChild(name);
        e->Position = position;
        e->Size = size;
        e->AddComponent<Image>()->SetColor(color);
        return e;
    }
    // Quads drawn to the screen, by tint red channel (each panel below has its own).
    std::vector<float> ScreenReds() const {
        std::vector<float> reds;
        for (const auto& q : renderer.Quads) {
            if (q.target == nullptr) reds.push_back(q.tint.r);
        }
        return reds;
    }
};

TEST_F(SceneRendererTest, DrawsParentsBeforeChildrenAndSiblingsInOrderSkippingInactive) {
    Element* a = Panel(&tree.Root(), "A", {100, 100}, {10, 10}, {0.1f, 0, 0});
    Panel(a, "A1", {0, 0}, {10, 10}, {0.2f, 0, 0});
    Element* a2 = Panel(a, "A2", {0, 0}, {10, 10}, {0.3f, 0, 0});
    Panel(a2, "A2x", {0, 0}, {10, 10}, {0.4f, 0, 0});
    Panel(&tree.Root(), "B", {200, 100}, {10, 10}, {0.5f, 0, 0});
    Element* hidden = Panel(&tree.Root(), "Hidden", {300, 100}, {10, 10}, {0.6f, 0, 0});
    hidden->SetActive(false);
    Element* off = Panel(&tree.Root(), "Off", {300, 100}, {10, 10}, {0.7f, 0, 0});
    off->GetComponent<Image>()->SetEnabled(false);
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    EXPECT_EQ(ScreenReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
}

TEST_F(SceneRendererTest, QuadsFollowTheTransformAndTintTimesWorldAlpha) {
    Element* parent = tree.Root().CreateChild("Parent");
    parent->Position = {960, 540};
    parent->Scale = {2, 2};
    parent->Alpha = 0.5f;
    Element* child = Panel(parent, "Child", {10, 0}, {100, 50}, {1, 1, 1, 0.8f});
    child->Pivot = {0, 0};
    sceneRenderer.Render(tree, renderer);
    ASSERT_EQ(renderer.Quads.size(), 1u);
    const auto& q = renderer.Quads[0];
    EXPECT_EQ(q.corners[0], (Vector2{980, 540}));
    EXPECT_EQ(q.corners[2], (Vector2{1180, 640}));
    EXPECT_FLOAT_EQ(q.tint.a, 0.4f);
}

TEST_F(SceneRendererTest, CameraMapsItsWorldRectangleOntoItsViewport) {
    struct Case {
        Rect viewport;
        Vector2 window;
        Vector2 world;
        Vector2 pixel;
    } cases[] = {
        {{0, 0, 1, 1}, {1920, 1080}, {960, 540}, {960, 540}},
        {{0, 0, 1, 1}, {1920, 1080}, {0, 0}, {0, 0}},
        {{0, 0, 1, 1}, {960, 540}, {1920, 1080}, {960, 540}},
        {{0, 0.125f, 1, 0.75f}, {1440, 1080}, {0, 0}, {0, 135}},          // 4:3, bands above and below
        {{0, -0.0625f, 1, 1.125f}, {2160, 1080}, {0, 0}, {0, -67.5f}},    // 2:1, reaching past the edges
        {{0.5f, 0, 0.5f, 1}, {1920, 1080}, {960, 540}, {1440, 540}},
    };
    for (const Case& c : cases) {
        camera->Viewport = c.viewport;
        Vector2 p = camera->WorldToScreen(c.world, c.window);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
        Vector2 back = camera->ScreenToWorld(p, c.window);
        EXPECT_NEAR(back.x, c.world.x, 1e-2);
        EXPECT_NEAR(back.y, c.world.y, 1e-2);
    }
    // The rig moves: the world under the window's centre is the camera's position; a scale zooms out.
    cameraElement->Position = {5000, 540};
    camera->Viewport = {0, 0, 1, 1};
    EXPECT_EQ(camera->WorldToScreen({5000, 540}, {1920, 1080}), (Vector2{960, 540}));
    cameraElement->Scale = {2, 2};
    EXPECT_EQ(camera->WorldToScreen({5000 + 960, 540}, {1920, 1080}), (Vector2{1440, 540}));
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderTextureCamerasFirst) {
    Element* overlay = tree.Root().CreateChild("Overlay");
    auto* top = overlay->AddComponent<Camera>();
    top->Depth = 10;
    top->Clear = Camera::ClearMode::None;
    overlay->Position = {960, 540};
    camera->Depth = 1;
    camera->ClearColor = {0.2f, 0.3f, 0.4f, 1};
    Element* avatarCam = tree.Root().CreateChild("AvatarCamera");
    auto* texCam = avatarCam->AddComponent<Camera>();
    texCam->Depth = 50;
    texCam->TargetTexture = std::make_shared<RenderTexture>(256, 256);
    texCam->ClearColor = {0, 0, 0, 0};
    auto order = SceneWalk::CamerasInOrder(tree);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], texCam);
    EXPECT_EQ(order[1], camera);
    EXPECT_EQ(order[2], top);
    sceneRenderer.Render(tree, renderer);
    ASSERT_GE(renderer.Targets.size(), 2u);
    EXPECT_NE(renderer.Targets[0], nullptr);  // the texture first
    // The texture, then the main camera; no bands round a camera that clears the whole screen, and the
    // overlay keeps what is under it.
    ASSERT_EQ(renderer.Clears.size(), 2u);
    EXPECT_EQ(renderer.Clears[1], (Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(SceneRendererTest, TheBandsBesideAViewportTakeTheLowestScreenCamerasClearColour) {
    struct Case {
        Camera::ClearMode mode;
        Color expected;
    };
    for (const Case& c : {Case{Camera::ClearMode::SolidColor, Color{1.0f, 0.9f, 0.6f, 1}},
                          Case{Camera::ClearMode::None, Color{0, 0, 0, 1}}}) {
        camera->Viewport = {0.125f, 0, 0.75f, 1};  // a 4:3 picture on a 16:9 screen
        camera->Clear = c.mode;
        camera->ClearColor = {1.0f, 0.9f, 0.6f, 0.5f};
        sceneRenderer.Invalidate();
        renderer.Clears.clear();
        sceneRenderer.Render(tree, renderer);
        ASSERT_FALSE(renderer.Clears.empty());
        EXPECT_EQ(renderer.Clears[0], c.expected);  // the whole screen, opaque, before the camera draws
    }
}

TEST_F(SceneRendererTest, AnAvatarCameraDrawsOnlyItsSubtreeIntoATextureShownByARawImage) {
    Element* avatar = tree.Root().CreateChild("Avatar");
    avatar->Position = {10000, 0};
    avatar->AddComponent<RenderLayer>(1u << 3);
    Panel(avatar, "Body", {0, 0}, {100, 100}, {0.9f, 0, 0});
    Element* avatarCamera = avatar->CreateChild("Camera");
    auto* cam = avatarCamera->AddComponent<Camera>();
    cam->ViewSize = {200, 200};
    cam->Roots = {avatar};
    cam->TargetTexture = std::make_shared<RenderTexture>(128, 128);
    camera->CullingMask = ~(1u << 3);
    Element* shown = tree.Root().CreateChild("Shown");
    shown->Position = {960, 540};
    shown->Size = {300, 300};
    auto* raw = shown->AddComponent<RawImage>();
    raw->Source = cam->TargetTexture;
    Panel(&tree.Root(), "Board", {960, 540}, {50, 50}, {0.1f, 0, 0});

    sceneRenderer.Render(tree, renderer);
    const Texture* target = cam->TargetTexture->Existing();
    ASSERT_NE(target, nullptr);
    int intoTexture = 0;
    for (const auto& q : renderer.Quads) {
        if (q.target == target) {
            ++intoTexture;
            EXPECT_FLOAT_EQ(q.tint.r, 0.9f);
            EXPECT_EQ(q.corners[0], (Vector2{32, 32}));  // 100 of 200 world units in a 128 texture
        }
    }
    EXPECT_EQ(intoTexture, 1);
    EXPECT_EQ(ScreenReds(), (std::vector<float>{1.0f, 0.1f}));  // the raw image (white) and the board
    EXPECT_EQ(renderer.Quads.back().target, nullptr);

    // Switched off, the texture keeps its picture and the screen still shows it.
    cam->SetEnabled(false);
    renderer.Reset();
    sceneRenderer.Render(tree, renderer);
    EXPECT_EQ(ScreenReds().size(), 2u);
    for (const auto& q : renderer.Quads) EXPECT_EQ(q.target, nullptr);

    // The texture was lost: asked to, the camera draws once more while off, and then stays off.
    cam->TargetTexture->Release();
    cam->RequestRender();
    renderer.Reset();
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    ASSERT_TRUE(cam->TargetTexture->IsCreated());
    EXPECT_EQ(renderer.Quads.front().target, cam->TargetTexture->Existing());
    EXPECT_EQ(ScreenReds().size(), 2u);
    renderer.Reset();
    sceneRenderer.Render(tree, renderer);
    for (const auto& q : renderer.Quads) EXPECT_EQ(q.target, nullptr);
}

TEST_F(SceneRendererTest, AnUnchangedFrameIsNotDrawnAgain) {
    Element* a = Panel(&tree.Root(), "A", {100, 100}, {10, 10}, {1, 0, 0});
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    renderer.Reset();
    EXPECT_FALSE(sceneRenderer.Render(tree, renderer));
    EXPECT_TRUE(renderer.Quads.empty());
    EXPECT_TRUE(renderer.Clears.empty());
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"position", [&] { a->Position.x += 1; }},
        {"colour", [&] { a->GetComponent<Image>()->SetColor({0, 1, 0}); }},
        {"alpha", [&] { a->Alpha = 0.5f; }},
        {"window size", [&] { renderer.Size = {1280, 720}; }},
        {"viewport", [&] { camera->Viewport = {0, 0.1f, 1, 0.8f}; }},
        {"activation", [&] { a->SetActive(false); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(sceneRenderer.Render(tree, renderer)) << c.what;
        EXPECT_FALSE(sceneRenderer.Render(tree, renderer)) << c.what;
    }
    sceneRenderer.Invalidate();
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
}

// Over a kept screen only what changed is drawn: the quads inside the changed rectangles, each rectangle from
// its clear up. A texture camera draws again only when its own picture changed, and then what shows it changed.
TEST_F(SceneRendererTest, OverAKeptScreenOnlyWhatChangedIsDrawn) {
    renderer.Keeps = true;
    Element* moving = Panel(&tree.Root(), "Moving", {300, 300}, {100, 100}, {0.2f, 0, 0});
    Panel(&tree.Root(), "Still", {1500, 800}, {100, 100}, {0.3f, 0, 0});
    Element* avatar = tree.Root().CreateChild("Avatar");
    avatar->Position = {10000, 0};
    avatar->AddComponent<RenderLayer>(1u << 3);
    Element* body = Panel(avatar, "Body", {0, 0}, {100, 100}, {0.9f, 0, 0});
    auto* cam = avatar->CreateChild("Camera")->AddComponent<Camera>();
    cam->ViewSize = {200, 200};
    cam->Roots = {avatar};
    cam->TargetTexture = std::make_shared<RenderTexture>(64, 64);
    camera->CullingMask = ~(1u << 3);
    Element* shown = tree.Root().CreateChild("Shown");
    shown->Position = {960, 200};
    shown->Size = {100, 100};
    shown->AddComponent<RawImage>()->Source = cam->TargetTexture;
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    EXPECT_EQ(sceneRenderer.FramesDrawnInPart(), 0);  // the first frame is whole

    moving->Position.x += 50;
    renderer.Reset();
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    EXPECT_EQ(sceneRenderer.FramesDrawnInPart(), 1);
    EXPECT_EQ(ScreenReds(), (std::vector<float>{0.2f}));
    ASSERT_EQ(renderer.Changed.size(), 1u);  // where it was and where it is, joined
    EXPECT_EQ(renderer.Changed[0], (Rect{249, 249, 152, 102}));
    EXPECT_EQ(renderer.Clears.size(), 1u);  // the camera's, inside the rectangle (it hides the bands)

    body->Alpha = 0.5f;
    renderer.Reset();
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    ASSERT_FALSE(renderer.Quads.empty());
    EXPECT_EQ(renderer.Quads.front().target, cam->TargetTexture->Existing());
    EXPECT_EQ(ScreenReds(), (std::vector<float>{1.0f}));  // the raw image showing it
    EXPECT_EQ(renderer.Changed.size(), 1u);

    // Another camera on the screen: the whole frame, every quad.
    camera->ClearColor = Color{0, 0, 1, 1};
    renderer.Reset();
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    EXPECT_EQ(ScreenReds().size(), 3u);
    EXPECT_EQ(renderer.Changed, (std::vector<Rect>{{0, 0, 1920, 1080}}));
}

// On a renderer that holds small moves (a web page drawn in software) a quad moved less than HeldMove since it
// was last drawn stays where it was drawn, and a frame where nothing else changed is not drawn at all; the move
// is drawn, from where the quad was drawn, once it has grown to HeldMove. A whole frame drawn again shows the
// held place too, as the frames drawn in part do.
TEST_F(SceneRendererTest, MovesUnderHalfAPixelAreHeldWhereTheQuadWasDrawn) {
    renderer.Keeps = true;
    renderer.Held = 0.5f;
    Element* card = Panel(&tree.Root(), "Card", {300, 300}, {100, 100}, {0.2f, 0, 0});
    Element* other = Panel(&tree.Root(), "Other", {1500, 800}, {100, 100}, {0.3f, 0, 0});
    ASSERT_TRUE(sceneRenderer.Render(tree, renderer));
    const float left = 250;  // the card's left edge as drawn first
    auto drawnLeft = [&] {
        for (const auto& q : renderer.Quads) {
            if (q.tint.r == 0.2f) return q.corners[0].x;
        }
        return -1.0f;
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool drawn;
        float left;  // where the card's left edge is drawn (when it is)
    } steps[] = {
        {"a move of 0.3: held, nothing drawn", [&] { card->Position.x += 0.3f; }, false, 0},
        {"0.2 more (0.5 from where it was drawn): drawn where it is", [&] { card->Position.x += 0.2f; }, true, left + 0.5f},
        {"0.4 more, down and back: held", [&] { card->Position.y += 0.4f; card->Position.x -= 0.4f; }, false, 0},
        {"the whole frame again shows it where it was drawn", [&] { sceneRenderer.Invalidate(); }, true, left + 0.5f},
        {"a held move beside another quad's change: only that one drawn",
         [&] { card->Position.y += 0.05f; other->Position.x += 5; }, true, -1},
        {"a held move with a change of colour: drawn where it is",
         [&] { card->Position.x += 0.1f; card->GetComponent<Image>()->SetColor({0.2f, 1, 0}); }, true, left + 0.2f},
    };
    for (const Step& step : steps) {
        step.apply();
        renderer.Reset();
        EXPECT_EQ(sceneRenderer.Render(tree, renderer), step.drawn) << step.what;
        if (step.drawn) {
            EXPECT_FLOAT_EQ(drawnLeft(), step.left) << step.what;
        }
    }
}

TEST_F(SceneRendererTest, ANewPictureAtAnOldTexturesAddressIsStillAChange) {
    renderer.Reused = std::make_shared<RecordingRenderer::FakeTexture>(1, 1, false);
    Element* card = Panel(&tree.Root(), "Card", {960, 540}, {100, 100}, {1, 1, 1});
    auto* image = card->GetComponent<Image>();
    Bitmap pixels{1, 1, {255, 0, 0, 255}};
    image->SetSprite(std::make_shared<Sprite>("Decks/A", pixels));
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    image->SetSprite(std::make_shared<Sprite>("Decks/B", pixels));
    EXPECT_TRUE(sceneRenderer.Render(tree, renderer));
    EXPECT_FALSE(sceneRenderer.Render(tree, renderer));
}

TEST_F(SceneRendererTest, APressedButtonDrawsItsSubtreeSmallerWithoutTouchingItsScale) {
    Element* b = Panel(&tree.Root(), "B", {960, 540}, {100, 100}, {1, 1, 1});
    auto* button = b->AddComponent<Button>();
    tree.RunFrame(0.016);
    PointerEventData data;
    button->OnPointerDown(data);
    sceneRenderer.Render(tree, renderer);
    ASSERT_EQ(renderer.Quads.size(), 1u);
    EXPECT_NEAR(renderer.Quads[0].corners[0].x, 960 - 50 * button->PressedScale, 1e-3);
    EXPECT_EQ(b->Scale, (Vector2{1, 1}));
    EXPECT_EQ(renderer.Quads[0].tint, button->PressedTint);
}

TEST_F(SceneRendererTest, QuadsOutsideTheViewAreLeftOut) {
    Panel(&tree.Root(), "Offscreen", {5000, 540}, {100, 100}, {1, 1, 1});
    Panel(&tree.Root(), "Invisible", {960, 540}, {100, 100}, {1, 1, 1, 0});
    sceneRenderer.Render(tree, renderer);
    EXPECT_TRUE(renderer.Quads.empty());
}

// An opaque panel over the whole view (a full-screen background laid over another) hides what was drawn
// before it, the camera's clear too; one that is see-through, turned or short of the view hides nothing.
TEST_F(SceneRendererTest, WhatAnOpaqueFullViewPanelHidesIsNotDrawn) {
    struct Case {
        const char* name;
        Vector2 size;
        float alpha;
        float rotation;
        bool hides;
    };
    for (const Case& c : {Case{"opaque, larger than the view", {2200, 1300}, 1, 0, true},
                          Case{"see-through", {2200, 1300}, 0.9f, 0, false},
                          Case{"turned", {2200, 1300}, 1, 0.5f, false},
                          Case{"short of the view", {1900, 1300}, 1, 0, false}}) {
        SCOPED_TRACE(c.name);
        SceneTree scene;
        Element* eye = scene.Root().CreateChild("Camera");
        eye->Position = {960, 540};
        eye->AddComponent<Camera>();
        Panel(&scene.Root(), "Under", {960, 540}, {1920, 1080}, {0.1f, 0, 0});
        Element* cover = Panel(&scene.Root(), "Cover", {960, 540}, c.size, {0.2f, 0, 0, c.alpha});
        cover->Rotation = c.rotation;
        Panel(&scene.Root(), "Top", {960, 540}, {100, 100}, {0.3f, 0, 0});
        renderer.Reset();
        SceneRenderer drawing;
        ASSERT_TRUE(drawing.Render(scene, renderer));
        EXPECT_EQ(ScreenReds(), c.hides ? (std::vector<float>{0.2f, 0.3f}) : (std::vector<float>{0.1f, 0.2f, 0.3f}));
        // The camera's clear only when something shows through (no bands round a camera over the whole screen).
        EXPECT_EQ(renderer.Clears.size(), c.hides ? 0u : 1u);
    }
}

// Pictures by what the view shows: one outside is never decoded, one in view but transparent (about to fade
// in) is decoded ahead without a texture, one in view is drawn; a picture out of view for a while gives its
// texture back and is decoded again when it returns.
TEST_F(SceneRendererTest, PicturesAreDecodedAsTheyComeIntoViewAndFreedWhenLongOutOfIt) {
    FakePlatform platform;
    platform.Install();
    Time::Reset();
    struct Case {
        const char* name;
        Vector2 position;
        float alpha;
    };
    std::vector<Image*> images;
    for (const Case& c : {Case{"Outside", {5000, 540}, 1}, Case{"Fading", {300, 300}, 0}, Case{"Shown", {960, 540}, 1}}) {
        platform.AddImage(std::string("Cards/") + c.name, 2, 2);
        Element* e = Panel(&tree.Root(), c.name, c.position, {100, 100}, {1, 1, 1, c.alpha});
        images.push_back(e->GetComponent<Image>());
        images.back()->SetSprite(std::string("Cards/") + c.name);
    }
    auto outside = images[0]->GetSprite(), fading = images[1]->GetSprite(), shown = images[2]->GetSprite();
    sceneRenderer.Render(tree, renderer);
    EXPECT_FALSE(outside->HasPixels() || outside->HasTexture());
    EXPECT_TRUE(fading->HasPixels());
    EXPECT_FALSE(fading->HasTexture());
    EXPECT_TRUE(shown->HasTexture());
    EXPECT_EQ(platform.decodes.size(), 2u);
    ASSERT_EQ(renderer.Quads.size(), 1u);
    EXPECT_EQ(renderer.Quads[0].texture, shown->GetTexture(renderer));

    // The shown picture leaves the view; just short of the limit it keeps its texture, past it it does not.
    images[2]->GetElement()->Position = {-3000, 540};
    Time::Advance(SceneRenderer::UnseenTextureSeconds - 0.5);
    sceneRenderer.Render(tree, renderer);
    EXPECT_TRUE(shown->HasTexture());
    Time::Advance(1.0);
    sceneRenderer.Render(tree, renderer);
    EXPECT_FALSE(shown->HasTexture());
    images[2]->GetElement()->Position = {960, 540};
    sceneRenderer.Render(tree, renderer);
    EXPECT_TRUE(shown->HasTexture());
    EXPECT_EQ(platform.decodes.size(), 3u);
    Time::Reset();
}

// A text far out of view (a screen beside the one shown, or a fifth of one beside the view) is not laid out in
// the first frame, the one the child waits for, but in the frames after it, a little each frame, so it is ready
// before it slides in; a text just past the view's edge, or with a font taller than its box just above it, whose
// glyphs may reach into it, is laid out at once, as is one in view.
TEST_F(SceneRendererTest, TextsFarOutOfViewAreLaidOutAfterTheFirstFrame) {
    FixedGlyphRasterizer glyphs;
    sceneRenderer.SetTextRasterizer(&glyphs);
    auto label = [&](const char* name, Vector2 position) {
        Element* e = tree.Root().CreateChild(name);
        e->Position = position;
        e->Size = {200, 60};
        return e->AddComponent<Text>(name, "Fonts/Test", 40);
    };
    Text* shown = label("Shown", {960, 540});
    Text* nearEdge = label("NearEdge", {2100, 540});
    Text* tallFont = label("TallFont", {960, -40});  // a 40 px font in a 10 px box above the view
    tallFont->GetElement()->Size = {200, 10};
    Text* aFifthBeside = label("AFifthBeside", {1920 + 300, 540});  // as the progress screen's title
    std::vector<Text*> beside;
    for (int i = 0; i < 40; ++i) {
        beside.push_back(label("Beside", {1920 + 960 + static_cast<float>(i % 8) * 100, 540}));
    }
    sceneRenderer.Render(tree, renderer);
    EXPECT_EQ(shown->RebuildCount(), 1);
    EXPECT_EQ(nearEdge->RebuildCount(), 1);
    EXPECT_EQ(tallFont->RebuildCount(), 1);
    EXPECT_EQ(aFifthBeside->RebuildCount(), 0);
    for (Text* text : beside) {
        EXPECT_EQ(text->RebuildCount(), 0);
    }
    // Frames later every one is laid out, each once, and nothing of them was drawn.
    for (int frame = 0; frame < 40; ++frame) {
        sceneRenderer.Render(tree, renderer);
    }
    for (Text* text : beside) {
        EXPECT_EQ(text->RebuildCount(), 1);
    }
    EXPECT_EQ(aFifthBeside->RebuildCount(), 1);
    EXPECT_EQ(shown->RebuildCount(), 1);
    // Brought into view, it is drawn from what was laid out ahead.
    beside[0]->GetElement()->Position = {960, 300};
    renderer.Quads.clear();
    sceneRenderer.Invalidate();
    sceneRenderer.Render(tree, renderer);
    EXPECT_EQ(beside[0]->RebuildCount(), 1);
    size_t drawn = 0;
    for (const auto& q : renderer.Quads) {
        drawn += q.texture != nullptr ? 1 : 0;
    }
    EXPECT_EQ(drawn, 2u);  // the shown label and the one brought in
}

} // namespace
