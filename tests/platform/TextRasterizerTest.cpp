#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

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
    // An underlined run (drawn with the plain font, underlined for it) is the run a fresh rasterizer underlines,
    // and leaves the plain font without the line.
    TextRasterizer::Style underlined = StyleOf(36);
    underlined.underline = true;
    SdlTextRasterizer freshUnderline{GetParam()};
    const Bitmap expectedUnderlined = freshUnderline.Rasterize(underlined, line);
    EXPECT_NE(expectedUnderlined.pixels, expected.pixels);
    EXPECT_EQ(text.Rasterize(underlined, line).pixels, expectedUnderlined.pixels);
    EXPECT_EQ(text.Measure(underlined, line).y, freshUnderline.Measure(underlined, line).y);
    EXPECT_EQ(text.Rasterize(StyleOf(36), line).pixels, expected.pixels);
}

// Rasterizers for other threads, all at work at once (each trying several sizes, as best fit does), measure and
// draw what this one does, pixel for pixel: plain, bold, underlined, and the symbols font's piece.
TEST_P(Text, RasterizersForOtherThreadsDrawTheSameSideBySide) {
    struct Case {
        std::string line;
        TextRasterizer::Style style;
    };
    std::vector<Case> cases;
    for (const char* line : {"Привіт, бджілко! Їжак", "Zażółć gęślą jaźń ↗", "Start"}) {
        for (int size : {22, 44, 72}) {
            TextRasterizer::Style underlined = StyleOf(size);
            underlined.underline = true;
            for (const TextRasterizer::Style& style : {StyleOf(size), StyleOf(size, true), underlined}) {
                cases.push_back({line, style});
            }
        }
    }
    struct Result {
        Vector2 size;
        Bitmap picture;
    };
    std::vector<Result> expected;
    for (const Case& c : cases) {
        expected.push_back({text.Measure(c.style, c.line), text.Rasterize(c.style, c.line)});
    }
    constexpr int threads = 3;
    std::vector<std::unique_ptr<TextRasterizer>> others;
    for (int i = 0; i < threads; ++i) {
        others.push_back(text.ForAnotherThread());
        ASSERT_NE(others.back(), nullptr);
    }
    std::vector<std::vector<Result>> results(threads, std::vector<Result>(cases.size()));
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            // Each thread starting elsewhere, twice round.
            for (size_t k = 0; k < cases.size() * 2; ++k) {
                size_t i = (k + static_cast<size_t>(t) * cases.size() / threads) % cases.size();
                results[t][i] = {others[t]->Measure(cases[i].style, cases[i].line),
                                 others[t]->Rasterize(cases[i].style, cases[i].line)};
            }
        });
    }
    for (std::thread& thread : running) {
        thread.join();
    }
    for (int t = 0; t < threads; ++t) {
        for (size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(results[t][i].size.x, expected[i].size.x) << cases[i].line << " " << i;
            EXPECT_EQ(results[t][i].size.y, expected[i].size.y) << cases[i].line << " " << i;
            EXPECT_EQ(results[t][i].picture.width, expected[i].picture.width) << cases[i].line << " " << i;
            EXPECT_TRUE(results[t][i].picture.pixels == expected[i].picture.pixels) << cases[i].line << " " << i;
        }
    }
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
