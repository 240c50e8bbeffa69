#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <chrono>
#include <future>

#include "engine/graphics/Bitmap.h"
#include "engine/core/Element.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextRasterizer.h"
#include "engine/ui/RichText.h"
#include "engine/graphics/TextLayouts.h"

namespace zb {

// A word (with the spaces after it) in one style, placed on a line.
struct Text::Piece {
    std::string text;
    std::string trimmed;  // without trailing spaces
    TextRasterizer::Style style;
    bool hasColor = false;
    Color color;
    bool lineBreak = false;
    Vector2 size;          // as measured, with trailing spaces
    float trimmedWidth = 0;
    Vector2 at;            // top-left inside the picture
};

struct Text::Layout {
    std::vector<Piece> pieces;
    std::vector<float> lineWidths;
    std::vector<float> lineTops;
    std::vector<float> lineHeights;
    std::vector<size_t> lineStarts;  // index of the first piece of each line
    Vector2 size;
};

// A look laid out and drawn: the font size used (after best fit), the picture's size in canvas units, and the
// pictures of plain and coloured glyphs (empty when the text has no runs of that kind).
struct Text::Composed {
    int usedFontSize = 0;
    Vector2 size;
    Bitmap plain;
    Bitmap coloured;
};

struct Text::Coming {
    Look look;
    std::future<Composed> composed;
    // The workers it was given to: alive while the picture is still to come (they finish every job given
    // before they stop).
    TextLayouts* layouts = nullptr;
    const void* job = nullptr;  // its job's name there
};

Text::Text() { RaycastTarget = false; }

Text::Text(std::string value, std::string fontPath, int fontSize)
    : FontPath(std::move(fontPath)), FontSize(fontSize), text(std::move(value)) {
    RaycastTarget = false;
}

Text::~Text() = default;

namespace {

// Sizes and spacing to a millionth: smaller changes do not rebuild the glyphs.
long long Millionths(float value) { return std::llround(static_cast<double>(value) * 1e6); }

} // namespace

Text::Look Text::CurrentLook(float pixelScale) const {
    Look look;
    look.text = text;
    look.fontPath = FontPath;
    look.fontSize = FontSize;
    look.minFontSize = MinFontSize;
    look.horizontal = Horizontal;
    look.vertical = Vertical;
    look.wordWrap = WordWrap;
    look.richTextTags = RichTextTags;
    look.bestFit = BestFit;
    look.lineSpacing = LineSpacing;
    look.size = GetElement() ? GetElement()->Size : Vector2{};
    look.scale = pixelScale;
    return look;
}

bool Text::ShowsAtAnyScale(const Look& look) const {
    Vector2 size = GetElement() ? GetElement()->Size : Vector2{};
    return look.text == text && look.fontPath == FontPath && look.fontSize == FontSize &&
           look.minFontSize == MinFontSize && look.horizontal == Horizontal && look.vertical == Vertical &&
           look.wordWrap == WordWrap && look.richTextTags == RichTextTags && look.bestFit == BestFit &&
           Millionths(look.lineSpacing) == Millionths(LineSpacing) && Millionths(look.size.x) == Millionths(size.x) &&
           Millionths(look.size.y) == Millionths(size.y);
}

namespace {

// Splits "one two  three" into "one ", "two  ", "three".
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t end = s.find_first_of(' ', i);
        if (end == std::string::npos) {
            out.push_back(s.substr(i));
            break;
        }
        end = s.find_first_not_of(' ', end);
        if (end == std::string::npos) {
            end = s.size();
        }
        out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string TrimRight(const std::string& s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

} // namespace

void Text::LayOut(const Look& look, TextRasterizer& rasterizer, int fontSize, Layout& layout) {
    const std::string& text = look.text;
    layout = Layout{};
    std::vector<RichText::Span> spans;
    if (look.richTextTags) {
        spans = RichText::Parse(text);
    } else {
        size_t start = 0;
        bool first = true;
        while (true) {
            size_t nl = text.find('\n', start);
            RichText::Span span;
            span.text = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            span.lineBreak = !first;
            spans.push_back(span);
            first = false;
            if (nl == std::string::npos) {
                break;
            }
            start = nl + 1;
        }
    }
    for (const RichText::Span& span : spans) {
        TextRasterizer::Style style{look.fontPath, fontSize, span.bold, span.underline};
        std::vector<std::string> words = look.wordWrap ? Words(span.text) : std::vector<std::string>{span.text};
        if (words.empty()) {
            words.push_back("");
        }
        bool breakFirst = span.lineBreak;
        for (const std::string& w : words) {
            Piece p;
            p.text = w;
            p.trimmed = TrimRight(w);
            p.style = style;
            p.hasColor = span.hasColor;
            p.color = span.color;
            p.lineBreak = breakFirst;
            breakFirst = false;
            p.size = w.empty() ? Vector2{0, rasterizer.Measure(style, " ").y} : rasterizer.Measure(style, w);
            p.trimmedWidth = p.trimmed == w ? p.size.x : (p.trimmed.empty() ? 0 : rasterizer.Measure(style, p.trimmed).x);
            layout.pieces.push_back(std::move(p));
        }
    }

    float maxWidth = look.size.x;
    bool wrap = look.wordWrap && maxWidth > 0;
    // Lines: start a new one at a break, or when the next word would cross the width (a lone long word stays).
    float x = 0, lineWidth = 0, lineHeight = 0;
    bool lineEmpty = true;
    std::vector<size_t> starts{0};
    std::vector<float> widths, heights;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        Piece& p = layout.pieces[i];
        bool newLine = (p.lineBreak && i > 0) || (wrap && !lineEmpty && x + p.trimmedWidth > maxWidth);
        if (newLine) {
            widths.push_back(lineWidth);
            heights.push_back(lineHeight);
            starts.push_back(i);
            x = lineWidth = lineHeight = 0;
            lineEmpty = true;
        }
        p.at = {x, 0};
        lineWidth = std::max(lineWidth, x + p.trimmedWidth);
        x += p.size.x;
        lineHeight = std::max(lineHeight, p.size.y);
        lineEmpty = false;
    }
    widths.push_back(lineWidth);
    heights.push_back(lineHeight);
    if (layout.pieces.empty() || (layout.pieces.size() == 1 && layout.pieces[0].text.empty())) {
        layout.size = {0, 0};
        return;
    }
    layout.lineStarts = starts;
    layout.lineWidths = widths;
    float top = 0, width = 0;
    for (size_t line = 0; line < starts.size(); ++line) {
        float h = heights[line] * look.lineSpacing;
        if (line + 1 == starts.size()) {
            h = heights[line];  // no extra spacing under the last line
        }
        layout.lineTops.push_back(top);
        layout.lineHeights.push_back(heights[line]);
        top += h;
        width = std::max(width, widths[line]);
    }
    layout.size = {width, top};
    // Align each line inside the picture's width.
    for (size_t line = 0; line < starts.size(); ++line) {
        size_t end = line + 1 < starts.size() ? starts[line + 1] : layout.pieces.size();
        float shift = 0;
        if (look.horizontal == HorizontalAlign::Center) shift = (width - widths[line]) / 2;
        if (look.horizontal == HorizontalAlign::Right) shift = width - widths[line];
        for (size_t i = starts[line]; i < end; ++i) {
            Piece& p = layout.pieces[i];
            p.at = {p.at.x + shift, layout.lineTops[line] + (heights[line] - p.size.y)};
        }
    }
}

int Text::FitFontSize(const Look& look, TextRasterizer& rasterizer, Layout& layout) {
    const Vector2 box = look.size;
    auto fits = [&](const Layout& l) {
        return (box.x <= 0 || l.size.x <= box.x + 0.5f) && (box.y <= 0 || l.size.y <= box.y + 0.5f);
    };
    LayOut(look, rasterizer, look.fontSize, layout);
    if (!look.bestFit || fits(layout) || look.minFontSize >= look.fontSize) {
        return look.fontSize;
    }
    // The largest size that fits, by halving the range; the layout of the best one tried is kept.
    int low = std::max(1, look.minFontSize), high = look.fontSize - 1, best = low;
    bool bestLaidOut = false;
    while (low <= high) {
        int mid = (low + high) / 2;
        Layout trial;
        LayOut(look, rasterizer, mid, trial);
        if (fits(trial)) {
            best = mid;
            layout = std::move(trial);
            bestLaidOut = true;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (!bestLaidOut) {
        LayOut(look, rasterizer, best, layout);
    }
    return best;
}

Vector2 Text::PreferredSize(TextRasterizer& rasterizer) {
    Layout layout;
    usedFontSize = FitFontSize(CurrentLook(0), rasterizer, layout);
    return layout.size;
}

namespace {

// One pixel of a run, coloured, over what is there.
void BlendPixel(const uint8_t* s, uint8_t* d, Color color) {
    float sa = s[3] / 255.0f * color.a;
    if (sa <= 0) return;
    float da = d[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    const float src[3] = {s[0] / 255.0f * color.r, s[1] / 255.0f * color.g, s[2] / 255.0f * color.b};
    for (int c = 0; c < 3; ++c) {
        float v = (src[c] * sa + d[c] / 255.0f * da * (1 - sa)) / oa;
        d[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Whether none of `count` pixels has any alpha.
bool RowIsClear(const uint8_t* d, int count) {
    uint8_t any = 0;
    for (int x = 0; x < count; ++x) {
        any |= d[x * 4 + 3];
    }
    return any == 0;
}

// Where nothing is under a white run, the blend gives the run's own pixel: its inked pixels are copied.
void CopyInked(const uint8_t* s, uint8_t* d, int count) {
    for (int x = 0; x < count; ++x) {
        uint32_t from, to;
        std::memcpy(&from, s + x * 4, 4);
        std::memcpy(&to, d + x * 4, 4);
        to = s[x * 4 + 3] != 0 ? from : to;
        std::memcpy(d + x * 4, &to, 4);
    }
}

// Draws a white glyph run into a picture, coloured, over what is there.
void Blit(Bitmap& into, const Bitmap& run, int x0, int y0, Color color) {
    const bool white = color == Color::White();
    // The part of the run inside the picture.
    const int fromX = std::max(0, -x0), toX = std::min(run.width, into.width - x0);
    const int fromY = std::max(0, -y0), toY = std::min(run.height, into.height - y0);
    const int count = toX - fromX;
    for (int y = fromY; y < toY && count > 0; ++y) {
        const uint8_t* s = &run.pixels[(static_cast<size_t>(y) * run.width + fromX) * 4];
        uint8_t* d = &into.pixels[(static_cast<size_t>(y0 + y) * into.width + x0 + fromX) * 4];
        if (white && RowIsClear(d, count)) {
            // Nothing under this row of the run yet (most of a line: words overlap only where they kern).
            CopyInked(s, d, count);
            continue;
        }
        for (int x = 0; x < count; ++x) {
            if (white && d[x * 4 + 3] == 0) {
                CopyInked(s + x * 4, d + x * 4, 1);
            } else {
                BlendPixel(s + x * 4, d + x * 4, color);
            }
        }
    }
}

Bitmap EmptyBitmap(int w, int h) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    return b;
}

} // namespace

Text::Composed Text::Compose(const Look& look, TextRasterizer& rasterizer) {
    Composed composed;
    Layout layout;
    composed.usedFontSize = FitFontSize(look, rasterizer, layout);
    composed.size = layout.size;
    // The layout is in canvas units; the glyphs are drawn at the size they take on screen, so they stay sharp
    // in a big window. Words keep their canvas places, scaled.
    const float pixelScale = look.scale;
    int w = static_cast<int>(std::ceil(layout.size.x * pixelScale));
    int h = static_cast<int>(std::ceil(layout.size.y * pixelScale));
    if (w <= 0 || h <= 0) {
        return composed;
    }
    composed.size = {w / pixelScale, h / pixelScale};
    // Each picture is made when a run is first drawn into it (most texts have runs of one kind only).
    for (const Piece& p : layout.pieces) {
        if (p.trimmed.empty() && !p.style.underline) {
            continue;
        }
        TextRasterizer::Style style = p.style;
        style.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize * pixelScale)));
        Bitmap run = rasterizer.Rasterize(style, p.style.underline ? p.text : p.trimmed);
        if (run.IsEmpty()) {
            continue;
        }
        int x = static_cast<int>(std::lround(p.at.x * pixelScale)), y = static_cast<int>(std::lround(p.at.y * pixelScale));
        Bitmap& into = p.hasColor ? composed.coloured : composed.plain;
        if (into.IsEmpty()) {
            into = EmptyBitmap(w, h);
        }
        Blit(into, run, x, y, p.hasColor ? p.color : Color::White());
    }
    return composed;
}

void Text::Rebuild(Renderer& renderer, Composed composed) {
    ++rebuilds;
    oldPlain = std::move(plain);
    oldColoured = std::move(coloured);
    plain.reset();
    coloured.reset();
    usedFontSize = composed.usedFontSize;
    builtSize = composed.size;
    // Made while the old ones still exist, so a new picture never takes the old one's address.
    if (!composed.plain.IsEmpty()) {
        plain = renderer.CreateTexture(std::move(composed.plain));
    }
    if (!composed.coloured.IsEmpty()) {
        coloured = renderer.CreateTexture(std::move(composed.coloured));
    }
    oldPlain.reset();
    oldColoured.reset();
}

void Text::AddQuads(GraphicDrawContext& context) {
    if (context.textRasterizer == nullptr || text.empty()) {
        return;
    }
    // Canvas units to pixels here, in steps of a quarter (a zooming camera rebuilds the glyphs a few times,
    // not every frame), between a quarter and four.
    const Matrix2D& m = context.localToPixels;
    float scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    scale = ScaleToDraw(context, std::clamp(std::round(scale * 4.0f) / 4.0f, 0.25f, 4.0f));
    if (context.layouts == nullptr) {
        drawnAlpha = context.worldAlpha;
    }
    if (!BuiltFor(scale) || textureOwner != &context.renderer) {
        if (context.later != nullptr && FarOutOfView(context, scale)) {
            // Not seen in this frame: laid out after it, so a screen beside the one shown costs the first
            // frame nothing and is ready before it slides in: by a worker when the first frame gathers its
            // texts (after everything that frame and the ones after it need), else between frames here.
            if (context.layouts != nullptr) {
                StartLayOut(*context.layouts, scale, TextLayouts::Need::Later);
                return;
            }
            if (StillComingFor(scale)) {
                return;  // taken once the worker is done
            }
            Renderer* renderer = &context.renderer;
            TextRasterizer* rasterizer = context.textRasterizer;
            context.later->push_back([this, renderer, rasterizer, scale] { BuildFor(*renderer, *rasterizer, scale); });
            return;
        }
        if (context.layouts != nullptr) {
            // The first frame's first walk: a worker lays it out meanwhile, and the walk after this one draws it
            // (one still wholly transparent is laid out ahead of the frames it fades in in).
            StartLayOut(*context.layouts, scale, context.worldAlpha > 0.0f ? TextLayouts::Need::Now : TextLayouts::Need::Soon);
            return;
        }
        BuildFor(context.renderer, *context.textRasterizer, scale);
    }
    if (!plain && !coloured) {
        return;
    }
    Element* e = GetElement();
    Vector2 min = e->RectMin(), max = e->RectMax();
    Vector2 at;
    at.x = Horizontal == HorizontalAlign::Left ? min.x
         : Horizontal == HorizontalAlign::Right ? max.x - builtSize.x
                                                : (min.x + max.x - builtSize.x) / 2;
    at.y = Vertical == VerticalAlign::Top ? min.y
         : Vertical == VerticalAlign::Bottom ? max.y - builtSize.y
                                             : (min.y + max.y - builtSize.y) / 2;
    Vector2 size = builtSize;
    Color tint = DrawColor(context.worldAlpha);
    if (plain) {
        AddRectQuad(context, at, at + size, plain.get(), tint);
        context.out.quads.back().version = static_cast<uint64_t>(rebuilds);
    }
    if (coloured) {
        AddRectQuad(context, at, at + size, coloured.get(), Color{1, 1, 1, tint.a});
        context.out.quads.back().version = static_cast<uint64_t>(rebuilds);
    }
}

void Text::BuildFor(Renderer& renderer, TextRasterizer& rasterizer, float pixelScale) {
    if (BuiltFor(pixelScale) && textureOwner == &renderer) {
        return;
    }
    Look look = CurrentLook(pixelScale);
    // What a worker laid out is taken when the text has not changed since. One laid out at another scale stays
    // for the frame that reaches it (a popup laid out ahead at its own size is drawn a little smaller first, as it
    // pops in). While it is still being laid out, this thread lays out texts no worker has taken yet, the last
    // given first.
    Composed composed;
    if (coming && Shows(coming->look, pixelScale)) {
        std::unique_ptr<Coming> laidOut = std::move(coming);
        while (laidOut->composed.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               laidOut->layouts->RunOneHere(rasterizer, laidOut->job)) {
        }
        composed = laidOut->composed.get();
    } else {
        composed = Compose(look, rasterizer);
    }
    built = std::move(look);
    builtValid = true;
    textureOwner = &renderer;
    Rebuild(renderer, std::move(composed));
}

float Text::ScaleToDraw(const GraphicDrawContext& context, float wanted) const {
    const bool builtHere = textureOwner == &context.renderer;
    const bool fading = context.worldAlpha < 1.0f && context.worldAlpha != drawnAlpha;
    if ((BuiltFor(wanted) && builtHere) || !fading || context.layouts != nullptr) {
        return wanted;
    }
    // A popup popping in (growing to its size as it fades in) passes smaller steps on its way: its texts are
    // drawn from the pictures made at its own size, scaled down, and laid out at the step they rest at once
    // opaque (or still, a dimmed text), so no frame of the pop-in lays them out again.
    if (builtValid && builtHere && built.scale > wanted && ShowsAtAnyScale(built)) {
        return built.scale;
    }
    if (coming && coming->look.scale > wanted && ShowsAtAnyScale(coming->look)) {
        return coming->look.scale;
    }
    return wanted;
}

bool Text::StillComingFor(float pixelScale) const {
    return coming && Shows(coming->look, pixelScale) &&
           coming->composed.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void Text::StartLayOut(TextLayouts& layouts, float pixelScale, TextLayouts::Need need) {
    if (coming && Shows(coming->look, pixelScale)) {
        return;
    }
    Look look = CurrentLook(pixelScale);
    auto task = std::make_shared<std::packaged_task<Composed(TextRasterizer&)>>(
        [look](TextRasterizer& rasterizer) { return Compose(look, rasterizer); });
    coming = std::make_unique<Coming>(Coming{std::move(look), task->get_future(), &layouts, task.get()});
    layouts.Run([task](TextRasterizer& rasterizer) { (*task)(rasterizer); }, task.get(), need);
}

bool Text::FarOutOfView(GraphicDrawContext& context, float pixelScale) const {
    // Its box, grown on every side by its own size, and by three times its font's size on screen where that is
    // more: glyphs running past the box (a word too long even at the smallest size, a font taller than the box)
    // stay inside that.
    const Element* e = GetElement();
    AddRectQuad(context, e->RectMin(), e->RectMax(), nullptr, Color::White());
    const DrawQuadCommand box = context.out.quads.back();
    context.out.quads.pop_back();
    const Rect b = box.Bounds();
    const Rect& v = context.view;
    const float font = 3.0f * static_cast<float>(FontSize) * pixelScale;
    const float growX = std::max(b.width, font), growY = std::max(b.height, font);
    return b.x + b.width + growX <= v.x || b.y + b.height + growY <= v.y || b.x - growX >= v.x + v.width ||
           b.y - growY >= v.y + v.height;
}

std::string Text::DumpState() const { return "Text \"" + text + "\""; }

} // namespace zb
