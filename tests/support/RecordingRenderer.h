#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"

// A renderer for tests: records what it is asked to draw, keeps no pixels.
class RecordingRenderer : public zb::Renderer {
public:
    class FakeTexture : public zb::Texture {
    public:
        FakeTexture(int w, int h, bool target) : w(w), h(h), IsTarget(target) {}
        int Width() const override { return w; }
        int Height() const override { return h; }
        int w, h;
        bool IsTarget;
        zb::Bitmap Pixels;  // what CreateTexture was given
    };

    struct Quad {
        const zb::Texture* texture;
        zb::Rect uv;
        std::array<zb::Vector2, 4> corners;
        zb::Color tint;
        const zb::Texture* target;  // where it was drawn (null: the screen)
    };

    zb::Vector2 Size{1920, 1080};
    std::vector<Quad> Quads;
    std::vector<zb::Color> Clears;
    std::vector<const zb::Texture*> Targets;  // every SetTarget call
    int TexturesCreated = 0;
    // When set, every CreateTexture gives this one object: a new picture at an old picture's address.
    std::shared_ptr<FakeTexture> Reused;
    int Presents = 0;
    // Says it keeps the screen (frames may be drawn in part); the rectangles the last frame said changed.
    bool Keeps = false;
    std::vector<zb::Rect> Changed;

    zb::Vector2 OutputSize() const override { return Size; }
    using zb::Renderer::CreateTexture;
    std::shared_ptr<zb::Texture> CreateTexture(const zb::Bitmap& bitmap) override {
        ++TexturesCreated;
        if (Reused) {
            Reused->Pixels = bitmap;
            return Reused;
        }
        auto t = std::make_shared<FakeTexture>(bitmap.width, bitmap.height, false);
        t->Pixels = bitmap;
        return t;
    }
    std::shared_ptr<zb::Texture> CreateRenderTarget(int width, int height) override {
        ++TexturesCreated;
        return std::make_shared<FakeTexture>(width, height, true);
    }
    void SetTarget(zb::Texture* target) override {
        current = target;
        Targets.push_back(target);
    }
    void SetClip(const zb::Rect*) override {}
    void Clear(zb::Color color) override { Clears.push_back(color); }
    void DrawQuad(const zb::Texture* texture, const zb::Rect& uv, const std::array<zb::Vector2, 4>& corners,
                  zb::Color tint) override {
        Quads.push_back({texture, uv, corners, tint, current});
    }
    bool KeepsScreen() override { return Keeps; }
    // What HeldMove says (0: every move is drawn).
    float Held = 0;
    float HeldMove() const override { return Held; }
    void AddChangedRects(const std::vector<zb::Rect>& pixels) override {
        Changed.insert(Changed.end(), pixels.begin(), pixels.end());
    }
    void Present() override { ++Presents; }
    bool ReadScreen(zb::Bitmap&) override { return false; }

    void Reset() {
        Changed.clear();
        Quads.clear();
        Clears.clear();
        Targets.clear();
    }

private:
    const zb::Texture* current = nullptr;
};
