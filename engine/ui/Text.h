#pragma once
#include <memory>
#include <string>

#include "engine/graphics/Graphic.h"
#include "engine/graphics/TextLayouts.h"
#include "engine/graphics/TextRasterizer.h"

namespace zb {

class Texture;

// A text label: UTF-8, rich text (see RichText), laid out in the element's rectangle.
//
// Glyphs come from the scene renderer's TextRasterizer at the size FontSize canvas units take on screen, are
// composed into pictures and kept in textures that are rebuilt only when the text, its style or its size on
// screen changes. The colour tints the label; <color> spans keep their own colour (times the label's alpha).
// Texts take no touches unless RaycastTarget. The first frame's texts are laid out on worker threads
// (GraphicDrawContext::layouts) while its pictures decode, and drawn by the walk after that.
class Text : public Graphic {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    static constexpr const char* DefaultFont = TextRasterizer::DefaultFont;

    Text();
    explicit Text(std::string text, std::string fontPath = DefaultFont, int fontSize = 48);
    ~Text() override;

    void SetText(const std::string& value) { text = value; }
    const std::string& GetText() const { return text; }

    std::string FontPath = DefaultFont;
    int FontSize = 48;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool WordWrap = true;      // break lines at spaces to fit the width
    bool RichTextTags = true;  // false shows tags as written
    bool BestFit = false;      // shrink the font (down to MinFontSize) until the text fits the rectangle
    int MinFontSize = 12;
    float LineSpacing = 1.0f;

    // The laid-out size in canvas units and the font size used (after best fit), as of the last layout.
    Vector2 PreferredSize(class TextRasterizer& rasterizer);
    int UsedFontSize() const { return usedFontSize; }
    int RebuildCount() const { return rebuilds; }

    void AddQuads(GraphicDrawContext& context) override;
    std::string DumpState() const override;

private:
    struct Piece;
    struct Layout;
    struct Composed;
    struct Coming;
    // What the pictures are made from: the text, its style, the element's size and the pixel scale, as they
    // were (the layout reads these, on whichever thread it runs).
    struct Look {
        std::string text;
        std::string fontPath;
        int fontSize = 0;
        int minFontSize = 0;
        HorizontalAlign horizontal = HorizontalAlign::Center;
        VerticalAlign vertical = VerticalAlign::Middle;
        bool wordWrap = false;
        bool richTextTags = false;
        bool bestFit = false;
        float lineSpacing = 1.0f;
        Vector2 size;
        float scale = 0;
    };
    Look CurrentLook(float pixelScale) const;
    // Whether the text as it is now shows that look: compared field by field each frame, so a label that did
    // not change costs no allocation; sizes and spacing to a millionth (smaller changes rebuild nothing).
    bool Shows(const Look& look, float pixelScale) const { return ShowsAtAnyScale(look) && look.scale == pixelScale; }
    bool ShowsAtAnyScale(const Look& look) const;
    bool BuiltFor(float pixelScale) const { return builtValid && Shows(built, pixelScale); }
    // The scale to draw at: the step wanted, or, while the text fades (partly transparent, at another alpha than
    // when it was last drawn: a popup growing to its size as it fades in), a larger one it is laid out at already,
    // or that a worker lays it out at.
    float ScaleToDraw(const struct GraphicDrawContext& context, float wanted) const;
    static void LayOut(const Look& look, class TextRasterizer& rasterizer, int fontSize, Layout& layout);
    static int FitFontSize(const Look& look, class TextRasterizer& rasterizer, Layout& layout);
    // The glyphs of a look, laid out and composed into pictures: no texture yet, so any thread may do it.
    static Composed Compose(const Look& look, class TextRasterizer& rasterizer);
    void Rebuild(class Renderer& renderer, Composed composed);
    // Rebuilds for this scale and renderer unless it is built for them already (with what a worker laid out,
    // when it laid out the same look).
    void BuildFor(class Renderer& renderer, class TextRasterizer& rasterizer, float pixelScale);
    // Has a worker lay the text out as it is now, unless one is at it already.
    void StartLayOut(class TextLayouts& layouts, float pixelScale, TextLayouts::Need need);
    // Whether a worker is laying it out at this scale and has not finished.
    bool StillComingFor(float pixelScale) const;
    // Whether the text lies so far outside the camera's view that no glyph of it can show.
    bool FarOutOfView(struct GraphicDrawContext& context, float pixelScale) const;

    std::string text;
    Look built;
    bool builtValid = false;
    std::unique_ptr<Coming> coming;  // laid out on a worker, not yet taken
    // Glyphs in the label's colour (white, tinted when drawn) and glyphs of <color> spans (coloured already).
    std::shared_ptr<Texture> plain;
    std::shared_ptr<Texture> coloured;
    std::shared_ptr<Texture> oldPlain;     // kept while a rebuild makes the new ones
    std::shared_ptr<Texture> oldColoured;
    const class Renderer* textureOwner = nullptr;
    Vector2 builtSize;   // size of the built picture in canvas units
    int usedFontSize = 0;
    int rebuilds = 0;
    float drawnAlpha = -1.0f;  // its world alpha when it was last drawn
};

} // namespace zb
