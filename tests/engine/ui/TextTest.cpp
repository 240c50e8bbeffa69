#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "support/FixedGlyphRasterizer.h"
#include "support/RecordingRenderer.h"

using namespace zb;

namespace {

class TextTest : public ::testing::Test {
protected:
    SceneTree tree;
    RecordingRenderer renderer;
    FixedGlyphRasterizer glyphs;  // 10 units a character at size 10
    SceneRenderer sceneRenderer;
    Element* label = tree.Root().CreateChild("Label");
    Text* text = label->AddComponent<Text>("", "Fonts/Test", 10);

    TextTest() {
        Element* cam = tree.Root().CreateChild("Camera");
        cam->Position = {960, 540};
        cam->AddComponent<Camera>();
        sceneRenderer.SetTextRasterizer(&glyphs);
        label->Position = {960, 540};
        label->Size = {200, 100};
    }
    const RecordingRenderer::FakeTexture* Drawn(size_t i = 0) {
        renderer.Reset();
        sceneRenderer.Invalidate();
        sceneRenderer.Render(tree, renderer);
        if (renderer.Quads.size() <= i) return nullptr;
        return static_cast<const RecordingRenderer::FakeTexture*>(renderer.Quads[i].texture);
    }
};

TEST_F(TextTest, WrapsAtSpacesToTheWidthAndAlignsInsideTheRectangle) {
    text->SetText("aaaa bbbb cccc dddd eeee");  // 24 characters; 200 units hold 20
    EXPECT_EQ(text->PreferredSize(glyphs), (Vector2{190, 20}));  // "aaaa bbbb cccc dddd", then "eeee"
    text->Horizontal = Text::HorizontalAlign::Left;
    text->Vertical = Text::VerticalAlign::Top;
    Drawn();
    ASSERT_EQ(renderer.Quads.size(), 1u);
    EXPECT_EQ(renderer.Quads[0].corners[0], (Vector2{860, 490}));  // the rectangle's top-left
    text->Horizontal = Text::HorizontalAlign::Right;
    text->Vertical = Text::VerticalAlign::Bottom;
    Drawn();
    EXPECT_EQ(renderer.Quads[0].corners[2], (Vector2{1060, 590}));

    text->WordWrap = false;
    EXPECT_EQ(text->PreferredSize(glyphs), (Vector2{240, 10}));
    text->SetText("one\ntwo<br>three");
    EXPECT_EQ(text->PreferredSize(glyphs), (Vector2{50, 30}));
}

TEST_F(TextTest, ColourSpansBoldAndUnderlineReachTheRasterizer) {
    text->SetText("Find <color=#FFBA00><b>the fox</b></color> <u>now</u>");
    text->SetColor({0, 0, 1, 0.5f});
    Drawn();
    // Two pictures: glyphs in the label's colour, and the coloured span's glyphs.
    ASSERT_EQ(renderer.Quads.size(), 2u);
    EXPECT_EQ(renderer.Quads[0].tint, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(renderer.Quads[1].tint, (Color{1, 1, 1, 0.5f}));
    auto* coloured = static_cast<const RecordingRenderer::FakeTexture*>(renderer.Quads[1].texture);
    // The first pixel of "the" is orange, the label's own glyphs are not in that picture.
    int x = 5 * 10;  // after "Find "
    const uint8_t* px = &coloured->Pixels.pixels[static_cast<size_t>(x) * 4];
    EXPECT_EQ(px[0], 0xFF);
    EXPECT_EQ(px[1], 0xBA);
    EXPECT_EQ(px[2], 0x00);
    EXPECT_EQ(coloured->Pixels.pixels[3], 0);
    bool sawBold = false, sawUnderline = false;
    for (const auto& call : glyphs.Rasterized) {
        if (call.text == "the" || call.text == "fox") sawBold = sawBold || call.style.bold;
        if (call.text == "now") sawUnderline = call.style.underline;
        EXPECT_EQ(call.style.fontPath, "Fonts/Test");
    }
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawUnderline);
}

TEST_F(TextTest, ThePictureIsRebuiltOnlyWhenTextOrStyleChanges) {
    text->SetText("Hello");
    Drawn();
    Drawn();
    EXPECT_EQ(text->RebuildCount(), 1);
    text->SetColor({1, 0, 0});  // a tint, not a rebuild
    Drawn();
    EXPECT_EQ(text->RebuildCount(), 1);
    text->SetText("Hello!");
    Drawn();
    EXPECT_EQ(text->RebuildCount(), 2);
    text->FontSize = 20;
    Drawn();
    EXPECT_EQ(text->RebuildCount(), 3);
    label->Size.x = 300;
    Drawn();
    EXPECT_EQ(text->RebuildCount(), 4);
}

TEST_F(TextTest, EveryStyleSettingRebuildsThePictureAndATinySizeWobbleDoesNot) {
    text->SetText("Hello there");
    Drawn();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"font", [&] { text->FontPath = "Fonts/Other"; }},
        {"min font size", [&] { text->MinFontSize = 5; }},
        {"horizontal", [&] { text->Horizontal = Text::HorizontalAlign::Left; }},
        {"vertical", [&] { text->Vertical = Text::VerticalAlign::Top; }},
        {"word wrap", [&] { text->WordWrap = false; }},
        {"rich text", [&] { text->RichTextTags = false; }},
        {"best fit", [&] { text->BestFit = true; }},
        {"line spacing", [&] { text->LineSpacing = 1.5f; }},
        {"height", [&] { label->Size.y = 120; }},
    };
    for (const auto& [what, change] : changes) {
        int before = text->RebuildCount();
        change();
        Drawn();
        EXPECT_EQ(text->RebuildCount(), before + 1) << what;
    }
    int before = text->RebuildCount();
    label->Size.x += 1e-8f;
    Drawn();
    EXPECT_EQ(text->RebuildCount(), before);
}

TEST_F(TextTest, GlyphsAreDrawnAtTheirSizeOnScreen) {
    text->SetText("ab");
    EXPECT_EQ(Drawn()->Width(), 20);
    renderer.Size = {3840, 2160};  // a window twice the canvas
    const auto* texture = Drawn();
    EXPECT_EQ(texture->Width(), 40);
    EXPECT_EQ(texture->Height(), 20);
    EXPECT_EQ(glyphs.Rasterized.back().style.pixelSize, 20);
    EXPECT_EQ(renderer.Quads[0].corners[2] - renderer.Quads[0].corners[0], (Vector2{40, 20}));
    EXPECT_EQ(text->RebuildCount(), 2);
}

TEST_F(TextTest, BestFitShrinksTheFontUntilTheTextFits) {
    text->FontSize = 40;
    text->BestFit = true;
    text->MinFontSize = 5;
    text->WordWrap = false;
    text->SetText("abcdefghij");  // 10 characters in 200 units: at most size 20
    text->PreferredSize(glyphs);
    EXPECT_EQ(text->UsedFontSize(), 20);
    text->BestFit = false;
    text->PreferredSize(glyphs);
    EXPECT_EQ(text->UsedFontSize(), 40);
}

TEST_F(TextTest, UnicodeAndEmptyTextAndNoRasterizer) {
    text->SetText("Ґуля");
    EXPECT_EQ(text->PreferredSize(glyphs), (Vector2{40, 10}));
    text->SetText("");
    EXPECT_EQ(Drawn(), nullptr);
    text->SetText("x");
    sceneRenderer.SetTextRasterizer(nullptr);
    EXPECT_EQ(Drawn(), nullptr);  // nothing to draw glyphs with: nothing drawn, no crash
}

} // namespace
