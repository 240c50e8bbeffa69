#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "platform/common/SdlTextRasterizer.h"

using namespace zb;

namespace {

int InkedPixels(const Bitmap& bitmap) {
    int count = 0;
    for (size_t i = 3; i < bitmap.pixels.size(); i += 4) {
        count += bitmap.pixels[i] > 128 ? 1 : 0;
    }
    return count;
}

TextRasterizer::Style StyleOf(int size, bool bold = false) {
    TextRasterizer::Style style;
    style.fontPath = "Fonts/Nunito-ExtraBold";
    style.pixelSize = size;
    style.bold = bold;
    return style;
}

// With the generated content when it is there, else with the system font that stands in for it.
class Text : public ::testing::TestWithParam<std::string> {
protected:
    SdlTextRasterizer text{GetParam()};
};

} // namespace

TEST_P(Text, CyrillicAndPolishAreMeasuredAndDrawn) {
    for (std::string line : {"Привіт, бджілко! Їжак і ґудзик", "Zażółć gęślą jaźń", "Hello"}) {
        Vector2 size = text.Measure(StyleOf(40), line);
        Bitmap bitmap = text.Rasterize(StyleOf(40), line);
        EXPECT_GT(size.x, 40.0f) << line;
        EXPECT_GE(size.y, 40.0f) << line;
        EXPECT_EQ(bitmap.width, static_cast<int>(size.x)) << line;
        EXPECT_EQ(bitmap.height, static_cast<int>(size.y)) << line;
        EXPECT_GT(InkedPixels(bitmap), 100) << line;
        // Glyphs are white; the colour comes from the tint.
        size_t ink = 0;
        while (ink + 3 < bitmap.pixels.size() && bitmap.pixels[ink + 3] < 250) {
            ink += 4;
        }
        ASSERT_LT(ink, bitmap.pixels.size()) << line;
        EXPECT_EQ(bitmap.pixels[ink], 255);
    }
}

TEST_P(Text, LettersOutsideLatinHaveTheirOwnGlyphs) {
    // A font without these letters draws the same placeholder box for each; real glyphs differ.
    Bitmap a = text.Rasterize(StyleOf(40), "ЖЖЖ");
    Bitmap b = text.Rasterize(StyleOf(40), "ЛЛЛ");
    Bitmap c = text.Rasterize(StyleOf(40), "źźź");
    Bitmap d = text.Rasterize(StyleOf(40), "ęęę");
    EXPECT_NE(a.pixels, b.pixels);
    EXPECT_NE(c.pixels, d.pixels);
}

TEST_P(Text, SizeAndBoldChangeTheRun) {
    Vector2 small = text.Measure(StyleOf(20), "Бджілка");
    Vector2 large = text.Measure(StyleOf(60), "Бджілка");
    EXPECT_GT(large.x, small.x * 2);
    EXPECT_GT(large.y, small.y * 2);
    EXPECT_GE(text.Measure(StyleOf(40, true), "Бджілка").x, text.Measure(StyleOf(40), "Бджілка").x);
}

// One font serves every size: a run measured and drawn after the font was used at other sizes (as a best-fit
// text tries them) is the run a fresh rasterizer gives, pixel for pixel, the symbols font's piece too.
TEST_P(Text, ARunIsTheSameAfterTheFontServedOtherSizes) {
    const std::string line = "Бджілка ↗ Zażółć";
    SdlTextRasterizer fresh{GetParam()};
    const Vector2 expectedSize = fresh.Measure(StyleOf(36), line);
    const Bitmap expected = fresh.Rasterize(StyleOf(36), line);
    for (int size : {72, 18, 54, 37, 35}) {
        text.Measure(StyleOf(size), line);
        text.Rasterize(StyleOf(size), line);
    }
    EXPECT_EQ(text.Measure(StyleOf(36), line).x, expectedSize.x);
    EXPECT_EQ(text.Measure(StyleOf(36), line).y, expectedSize.y);
    const Bitmap again = text.Rasterize(StyleOf(36), line);
    EXPECT_EQ(again.width, expected.width);
    EXPECT_EQ(again.height, expected.height);
    EXPECT_EQ(again.pixels, expected.pixels);
    // A bold run between two plain ones does not leave the plain font bold.
    text.Rasterize(StyleOf(36, true), line);
    EXPECT_EQ(text.Rasterize(StyleOf(36), line).pixels, expected.pixels);
}

TEST_P(Text, EmptyTextHasALineHeightAndNoPixels) {
    Vector2 size = text.Measure(StyleOf(30), "");
    EXPECT_EQ(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    EXPECT_TRUE(text.Rasterize(StyleOf(30), "").IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fonts, Text, ::testing::Values(std::string("/nonexistent"), std::string(ZB_RESOURCES_DIR)),
                         [](const auto& info) { return info.index == 0 ? "SystemFallback" : "Content"; });

TEST(TextFallback, AMissingFontIsLoggedOnceAndASystemFontStandsIn) {
    Log::TakeLines();
    SdlTextRasterizer text("/nonexistent");
    std::string file = text.ResolveFontFile("Fonts/Nunito-ExtraBold");
    text.Measure(StyleOf(20), "a");
    text.Measure(StyleOf(30), "b");
    EXPECT_TRUE(file.find("andika") != std::string::npos || file.find("dejavu") != std::string::npos) << file;
    int mentions = 0;
    for (const auto& line : Log::TakeLines()) {
        mentions += line.find("Nunito-ExtraBold") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1);
}
