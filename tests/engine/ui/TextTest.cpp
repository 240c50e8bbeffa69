#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "engine/graphics/TextLayouts.h"
#include "support/FixedGlyphRasterizer.h"
#include "support/RecordingRenderer.h"

using namespace zb;

namespace {

// Glyphs for the text workers: each worker gets a rasterizer of its own, and every run drawn notes the thread it
// was drawn on.
class ThreadedGlyphs : public FixedGlyphRasterizer {
public:
    struct Threads {
        std::mutex lock;
        std::vector<std::thread::id> drawnOn;
    };
    std::shared_ptr<Threads> threads = std::make_shared<Threads>();

    zb::Bitmap Rasterize(const Style& style, const std::string& utf8) override {
        {
            std::lock_guard<std::mutex> guard(threads->lock);
            threads->drawnOn.push_back(std::this_thread::get_id());
        }
        return FixedGlyphRasterizer::Rasterize(style, utf8);
    }
    std::unique_ptr<zb::TextRasterizer> ForAnotherThread() override {
        auto other = std::make_unique<ThreadedGlyphs>();
        other->GlyphWidth = GlyphWidth;
        other->threads = threads;
        return other;
    }
};

// Glyphs for exactly one text worker, whatever the cores.
class OneWorkerGlyphs : public ThreadedGlyphs {
public:
    std::unique_ptr<zb::TextRasterizer> ForAnotherThread() override {
        if (given) {
            return nullptr;
        }
        given = true;
        return ThreadedGlyphs::ForAnotherThread();
    }

private:
    bool given = false;
};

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
    // The first frame's first walk over these texts: each is handed to the workers and draws nothing yet.
    static void StartOnTheWorkers(Renderer& renderer, TextRasterizer& rasterizer, TextLayouts& layouts,
                                  const std::vector<Text*>& texts) {
        for (Text* each : texts) {
            DrawList list;
            GraphicDrawContext context{renderer, &rasterizer, Matrix2D{}, 1.0f, list, Rect{0, 0, 1920, 1080}, nullptr,
                                       &layouts};
            each->AddQuads(context);
            EXPECT_TRUE(list.quads.empty()) << "drawn by the walk after";
        }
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

// The first frame's texts are laid out on the text workers while its pictures decode: what they lay out is
// what the drawing thread lays out, a plain and a coloured picture alike, best fit and wrapping too.
TEST_F(TextTest, TheFirstFramesTextsAreLaidOutOnWorkersAsTheyWouldBeHere) {
    Element* second = tree.Root().CreateChild("Second");
    second->Position = {900, 300};
    second->Size = {120, 60};
    Text* fitted = second->AddComponent<Text>("shrink me to fit this box", "Fonts/Test", 30);
    fitted->BestFit = true;
    fitted->MinFontSize = 4;
    text->SetText("Find <color=#FFBA00>the fox</color> now");
    auto pictures = [](const RecordingRenderer& drawn) {
        std::vector<std::pair<std::array<Vector2, 4>, std::vector<uint8_t>>> out;
        for (const auto& quad : drawn.Quads) {
            out.emplace_back(quad.corners, static_cast<const RecordingRenderer::FakeTexture*>(quad.texture)->Pixels.pixels);
        }
        return out;
    };
    Drawn();
    ASSERT_EQ(renderer.Quads.size(), 3u);
    const auto expected = pictures(renderer);
    const int fittedSize = fitted->UsedFontSize();
    ASSERT_LT(fittedSize, 30);

    // The first walk hands both texts to the workers, who finish them before they stop; the walk after takes
    // their pictures.
    ThreadedGlyphs threaded;
    RecordingRenderer other;
    {
        TextLayouts layouts(threaded);
        ASSERT_TRUE(layouts.HasWorkers());
        StartOnTheWorkers(other, threaded, layouts, {text, fitted});
    }
    SceneRenderer withWorkers;
    withWorkers.SetTextRasterizer(&threaded);
    withWorkers.Render(tree, other);
    EXPECT_EQ(pictures(other), expected);
    EXPECT_EQ(fitted->UsedFontSize(), fittedSize);
    EXPECT_TRUE(threaded.Rasterized.empty()) << "nothing drawn on this thread";
    std::lock_guard<std::mutex> guard(threaded.threads->lock);
    EXPECT_FALSE(threaded.threads->drawnOn.empty());
    for (std::thread::id thread : threaded.threads->drawnOn) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

// The drawing thread, waiting for a text its worker has not laid out yet, lays out the texts no worker has taken
// meanwhile, the last given first, and the same pictures come out.
TEST_F(TextTest, TheDrawingThreadLaysOutTextsNoWorkerHasTakenWhileItWaits) {
    Element* second = tree.Root().CreateChild("Second");
    second->Position = {900, 300};
    second->Size = {120, 60};
    Text* other = second->AddComponent<Text>("another line", "Fonts/Test", 20);
    text->SetText("first line");
    Drawn();
    ASSERT_EQ(renderer.Quads.size(), 2u);
    const std::vector<uint8_t> firstPicture =
        static_cast<const RecordingRenderer::FakeTexture*>(renderer.Quads[0].texture)->Pixels.pixels;
    const std::vector<uint8_t> secondPicture =
        static_cast<const RecordingRenderer::FakeTexture*>(renderer.Quads[1].texture)->Pixels.pixels;

    // One worker, kept busy until the end.
    OneWorkerGlyphs threaded;
    TextLayouts layouts(threaded);
    std::promise<void> started, release;
    layouts.Run([&started, done = release.get_future().share()](TextRasterizer&) {
        started.set_value();
        done.wait();
    });
    started.get_future().wait();
    RecordingRenderer elsewhere;
    StartOnTheWorkers(elsewhere, threaded, layouts, {text, other});
    SceneRenderer drawing;
    drawing.SetTextRasterizer(&threaded);
    drawing.Render(tree, elsewhere);
    release.set_value();
    ASSERT_EQ(elsewhere.Quads.size(), 2u);
    EXPECT_EQ(static_cast<const RecordingRenderer::FakeTexture*>(elsewhere.Quads[0].texture)->Pixels.pixels,
              firstPicture);
    EXPECT_EQ(static_cast<const RecordingRenderer::FakeTexture*>(elsewhere.Quads[1].texture)->Pixels.pixels,
              secondPicture);
    std::vector<std::string> drawnHere;  // word by word
    for (const auto& run : threaded.Rasterized) {
        drawnHere.push_back(run.text);
    }
    EXPECT_EQ(drawnHere, (std::vector<std::string>{"another", "line", "first", "line"})) << "both here, the last first";
}

// What fades in from the first frame (a popup opening at the start: wholly transparent and a little small in its
// first pose) is laid out on the workers in that frame, after the frame's own texts and at its own size, and the
// drawing thread, waiting for the frame's text, leaves it to them: the frames of the fade take the workers'
// pictures instead of laying texts out on the drawing thread.
TEST_F(TextTest, TheFirstFrameLaysOutWhatFadesInFromItAtItsOwnSizeOnTheWorkers) {
    Element* popup = tree.Root().CreateChild("Popup");
    popup->Position = {960, 540};
    Element* line = popup->CreateChild("Line");
    line->Size = {400, 60};
    Text* waiting = line->AddComponent<Text>("hello there", "Fonts/Test", 20);
    text->SetText("shown");
    ThreadedGlyphs threaded;
    SceneRenderer drawing;
    drawing.SetTextRasterizer(&threaded);
    popup->Alpha = 0.0f;
    popup->Scale = {0.85f, 0.85f};  // its glyphs would be laid out at three quarters of their size
    drawing.Render(tree, renderer);
    ASSERT_EQ(renderer.Quads.size(), 1u) << "only the shown text is drawn";
    drawing.SetTextRasterizer(&threaded);  // its workers finish what they were given before they stop

    popup->Alpha = 0.2f;
    popup->Scale = {0.9f, 0.9f};
    renderer.Reset();
    drawing.Render(tree, renderer);
    ASSERT_EQ(renderer.Quads.size(), 2u);
    EXPECT_EQ(waiting->RebuildCount(), 1);
    for (const auto& run : threaded.Rasterized) {
        EXPECT_EQ(run.text, "shown") << "only the first frame's own text may be laid out on the drawing thread";
    }
}

// On a smaller screen the popup's first visible frames are drawn at a smaller quarter step than its own size: while
// it fades in they draw what was laid out ahead at its own size, scaled down, and lay nothing out; a text at rest,
// opaque, is laid out at its very step.
TEST_F(TextTest, APopInDrawsWhatWasLaidOutAheadAndATextAtRestIsLaidOutAtItsStep) {
    Element* popup = tree.Root().CreateChild("Popup");
    popup->Position = {960, 540};
    Element* line = popup->CreateChild("Line");
    line->Size = {400, 60};
    Text* waiting = line->AddComponent<Text>("hello there", "Fonts/Test", 20);
    ThreadedGlyphs threaded;
    SceneRenderer drawing;
    drawing.SetTextRasterizer(&threaded);
    popup->Alpha = 0.0f;
    popup->Scale = {0.85f, 0.85f};
    drawing.Render(tree, renderer);
    drawing.SetTextRasterizer(&threaded);  // its workers finish what they were given before they stop
    const auto drawnWidth = [&] {
        renderer.Reset();
        drawing.Invalidate();
        drawing.Render(tree, renderer);
        EXPECT_EQ(renderer.Quads.size(), 1u);
        return renderer.Quads.empty() ? 0 : static_cast<const RecordingRenderer::FakeTexture*>(renderer.Quads[0].texture)->Width();
    };
    popup->Alpha = 0.2f;
    popup->Scale = {0.7f, 0.7f};  // three quarters
    EXPECT_EQ(drawnWidth(), 220) << "the picture laid out ahead, at its own size";
    popup->Alpha = 0.6f;
    popup->Scale = {0.9f, 0.9f};
    drawnWidth();
    EXPECT_EQ(waiting->RebuildCount(), 1);
    EXPECT_TRUE(threaded.Rasterized.empty()) << "nothing laid out on the drawing thread";
    popup->Alpha = 1.0f;
    popup->Scale = {1.0f, 1.0f};
    drawnWidth();
    EXPECT_EQ(waiting->RebuildCount(), 1);

    // At rest at a smaller step, opaque or dimmed: laid out at that step, and drawn from it.
    popup->Scale = {0.7f, 0.7f};
    EXPECT_EQ(drawnWidth(), 165);
    EXPECT_EQ(waiting->RebuildCount(), 2);
    EXPECT_FALSE(threaded.Rasterized.empty());
    popup->Alpha = 0.5f;
    popup->Scale = {0.5f, 0.5f};
    EXPECT_EQ(drawnWidth(), 165) << "still fading";
    EXPECT_EQ(drawnWidth(), 110) << "dimmed, at rest";
    EXPECT_EQ(waiting->RebuildCount(), 3);
}

// A text far out of view in the first frame (a screen beside the one shown) is laid out by the workers, not by
// the drawing thread in the frames after, and taken once it is in.
TEST_F(TextTest, ATextFarOutOfViewInTheFirstFrameIsLaidOutByTheWorkers) {
    Element* beside = tree.Root().CreateChild("Beside");
    beside->Position = {1920 + 960, 540};
    beside->Size = {200, 60};
    Text* far = beside->AddComponent<Text>("far away", "Fonts/Test", 20);
    text->SetText("shown");
    ThreadedGlyphs threaded;
    SceneRenderer drawing;
    drawing.SetTextRasterizer(&threaded);
    drawing.Render(tree, renderer);
    EXPECT_EQ(far->RebuildCount(), 0);
    drawing.SetTextRasterizer(&threaded);  // its workers finish what they were given before they stop
    for (int frame = 0; frame < 3; ++frame) {
        drawing.Render(tree, renderer);
    }
    EXPECT_EQ(far->RebuildCount(), 1);
    for (const auto& run : threaded.Rasterized) {
        EXPECT_EQ(run.text, "shown") << "only the first frame's own text may be laid out on the drawing thread";
    }
}

// A text changed after a worker began laying it out is laid out again as it is now, once; an unchanged one takes
// what the worker made.
TEST_F(TextTest, ATextChangedWhileAWorkerLaysItOutIsLaidOutAgain) {
    ThreadedGlyphs threaded;
    // Each time on workers who finish it before they stop, so the walk after finds it laid out.
    auto startOnAWorker = [&] {
        TextLayouts layouts(threaded);
        ASSERT_TRUE(layouts.HasWorkers());
        StartOnTheWorkers(renderer, glyphs, layouts, {text});
    };
    text->SetText("first");
    startOnAWorker();
    text->SetText("second!");
    EXPECT_EQ(Drawn()->Width(), 70);
    EXPECT_EQ(text->RebuildCount(), 1);
    ASSERT_EQ(glyphs.Rasterized.size(), 1u);
    EXPECT_EQ(glyphs.Rasterized[0].text, "second!");

    text->SetText("third");
    startOnAWorker();
    EXPECT_EQ(Drawn()->Width(), 50);
    EXPECT_EQ(text->RebuildCount(), 2);
    EXPECT_EQ(glyphs.Rasterized.size(), 1u) << "the worker's picture was taken";
}

// The workers take the texts of the frame being drawn first, then those of the frames after it, then the rest;
// the drawing thread helps with the frame's own and with the one it waits for, never with the rest.
TEST(TextLayouts, TheFramesOwnTextsGoFirstThenTheNextFramesThenTheRest) {
    OneWorkerGlyphs threaded;
    std::mutex lock;
    std::vector<std::string> order;
    auto note = [&lock, &order](std::string what) {
        return [&lock, &order, what](TextRasterizer&) {
            std::lock_guard<std::mutex> guard(lock);
            order.push_back(what);
        };
    };
    {
        TextLayouts layouts(threaded);
        ASSERT_TRUE(layouts.HasWorkers());
        std::promise<void> started, release;
        layouts.Run([&started, done = release.get_future().share()](TextRasterizer&) {
            started.set_value();
            done.wait();
        });
        started.get_future().wait();  // the one worker is busy until released
        const int waitedFor = 0;
        layouts.Run(note("later"), nullptr, TextLayouts::Need::Later);
        layouts.Run(note("soon"), nullptr, TextLayouts::Need::Soon);
        layouts.Run(note("soon, waited for"), &waitedFor, TextLayouts::Need::Soon);
        layouts.Run(note("now"), nullptr, TextLayouts::Need::Now);
        layouts.Run(note("now, given last"), nullptr, TextLayouts::Need::Now);
        EXPECT_TRUE(layouts.RunOneHere(threaded));
        EXPECT_TRUE(layouts.RunOneHere(threaded));
        EXPECT_FALSE(layouts.RunOneHere(threaded)) << "nothing needed now is left";
        EXPECT_TRUE(layouts.RunOneHere(threaded, &waitedFor));
        EXPECT_FALSE(layouts.RunOneHere(threaded, &waitedFor));
        release.set_value();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"now, given last", "now", "soon, waited for", "soon", "later"}));
}

TEST(TextLayouts, EveryJobGivenRunsBeforeTheWorkersStop) {
    ThreadedGlyphs threaded;
    std::atomic<int> ran{0};
    {
        TextLayouts layouts(threaded);
        ASSERT_TRUE(layouts.HasWorkers());
        for (int i = 0; i < 50; ++i) {
            layouts.Run([&ran](TextRasterizer&) { ++ran; });
        }
    }
    EXPECT_EQ(ran.load(), 50);
    FixedGlyphRasterizer onlyHere;  // gives no rasterizer for another thread
    EXPECT_FALSE(TextLayouts(onlyHere).HasWorkers());
}

} // namespace
