#include <gtest/gtest.h>

#include <optional>

#include "engine/graphics/Texture.h"
#include "engine/render/ScreenDamage.h"

using namespace zb;

namespace {

DrawQuadCommand Quad(float x, float y, float size, float red = 1) {
    DrawQuadCommand q;
    q.corners = {Vector2{x, y}, Vector2{x + size, y}, Vector2{x + size, y + size}, Vector2{x, y + size}};
    q.tint = Color{red, 1, 1, 1};
    return q;
}

bool Covers(const std::vector<Rect>& rects, const Rect& area) {
    for (const Rect& r : rects) {
        if (r.x <= area.x && r.y <= area.y && r.x + r.width >= area.x + area.width &&
            r.y + r.height >= area.y + area.height) {
            return true;
        }
    }
    return false;
}

class PictureTexture : public Texture {
public:
    int Width() const override { return 100; }
    int Height() const override { return 100; }
};

} // namespace

// A quad changes only the pixels where what it shows of its picture can be seen (the picture's VisiblePart,
// kept with the quad): an upright or turned quad counts that part alone, a quad showing only the wholly
// transparent rest of its picture counts nothing.
TEST(ScreenDamage, AQuadCountsOnlyWhereItsPictureCanBeSeen) {
    const PictureTexture picture;
    struct Case {
        const char* what;
        Rect uv;
        Rect visiblePart;
        std::array<Vector2, 4> corners;
        std::optional<Rect> damage;
    } cases[] = {
        {"the whole picture can be seen", {0, 0, 1, 1}, {0, 0, 1, 1},
         {Vector2{100, 100}, Vector2{200, 100}, Vector2{200, 200}, Vector2{100, 200}}, Rect{99, 99, 102, 102}},
        {"its middle", {0, 0, 1, 1}, {0.25f, 0.5f, 0.5f, 0.25f},
         {Vector2{100, 100}, Vector2{200, 100}, Vector2{200, 200}, Vector2{100, 200}}, Rect{124, 149, 52, 27}},
        {"mirrored by its part", {1, 0, -1, 1}, {0, 0, 0.25f, 1},
         {Vector2{100, 100}, Vector2{200, 100}, Vector2{200, 200}, Vector2{100, 200}}, Rect{174, 99, 27, 102}},
        {"turned a quarter", {0, 0, 1, 1}, {0, 0, 0.5f, 0.25f},
         {Vector2{200, 100}, Vector2{200, 200}, Vector2{100, 200}, Vector2{100, 100}}, Rect{174, 99, 27, 52}},
        {"no parallelogram: its two triangles map the picture each their own way", {0, 0, 1, 1},
         {0, 0.5f, 0.5f, 0.5f}, {Vector2{100, 100}, Vector2{200, 100}, Vector2{200, 200}, Vector2{60, 200}},
         Rect{59, 149, 92, 52}},
        {"a part of it showing only what is transparent", {0, 0, 0.5f, 1}, {0.6f, 0, 0.4f, 1},
         {Vector2{100, 100}, Vector2{200, 100}, Vector2{200, 200}, Vector2{100, 200}}, std::nullopt},
        {"nothing of it can be seen", {0, 0, 1, 1}, {0, 0, 0, 0},
         {Vector2{100, 100}, Vector2{200, 100}, Vector2{200, 200}, Vector2{100, 200}}, std::nullopt},
    };
    for (const Case& c : cases) {
        DrawQuadCommand quad;
        quad.texture = &picture;
        quad.uv = c.uv;
        quad.visiblePart = c.visiblePart;
        quad.corners = c.corners;
        quad.tint = Color{1, 1, 1, 1};
        ScreenDamage damage({1920, 1080});
        damage.AddQuad(quad);
        EXPECT_EQ(damage.Rects(), c.damage ? std::vector<Rect>{*c.damage} : std::vector<Rect>{}) << c.what;
    }
}

// One quad put in or left out between unchanged ones counts alone; the rest, shifted along the list, do not.
TEST(ScreenDamage, AQuadPutInOrLeftOutCountsAlone) {
    DrawList before, after;
    for (int i = 0; i < 6; ++i) {
        before.quads.push_back(Quad(100.0f * i, 0, 50));
    }
    after = before;
    after.quads.insert(after.quads.begin() + 3, Quad(300, 500, 10));
    for (const auto& [from, to] : {std::pair{&before, &after}, std::pair{&after, &before}}) {
        ScreenDamage damage({1920, 1080});
        damage.AddChanges(*from, *to, {});
        EXPECT_EQ(damage.Rects(), (std::vector<Rect>{{299, 499, 12, 12}}));
    }
}

// Many changes far apart end as at most MaxRects rectangles that still cover every one, cut to the screen.
TEST(ScreenDamage, ManyChangesAreJoinedIntoFewRectanglesCoveringThemAll) {
    ScreenDamage damage({1000, 1000});
    std::vector<Rect> quads;
    for (int i = 0; i < 30; ++i) {
        float x = static_cast<float>((i * 337) % 950), y = static_cast<float>((i * 211) % 950) + 0.5f;
        damage.AddQuad(Quad(x, y, 20));
        quads.push_back({x, y, 20, 20});
    }
    damage.AddQuad(Quad(990, -5, 30));
    const std::vector<Rect>& rects = damage.Rects();
    EXPECT_LE(rects.size(), ScreenDamage::MaxRects);
    for (const Rect& q : quads) {
        EXPECT_TRUE(Covers(rects, q)) << q.x << "," << q.y;
    }
    for (const Rect& r : rects) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1000 && r.y + r.height <= 1000);
    }
}
