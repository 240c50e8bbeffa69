#pragma once
#include <memory>
#include <string>

#include "engine/graphics/Graphic.h"

namespace zb {

class Texture;

// A text label: UTF-8, rich text (see RichText), laid out in the element's rectangle.
//
// Glyphs come from the scene renderer's TextRasterizer at the size FontSize canvas units take on screen, are
// composed into pictures and kept in textures that are rebuilt only when the text, its style or its size on
// screen changes. The colour tints the label; <color> spans keep their own colour (times the label's alpha).
// Texts take no touches unless RaycastTarget.
class Text : public Graphic {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    Text();
    explicit Text(std::string text, std::string fontPath = "Fonts/Nunito-ExtraBold", int fontSize = 48);

    void SetText(const std::string& value) { text = value; }
    const std::string& GetText() const { return text; }

    std::string FontPath = "Fonts/Nunito-ExtraBold";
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
    // What the textures were last built for: the text, its style, the element's size and the pixel scale.
    // Compared field by field each frame, so a label that did not change costs no allocation.
    struct BuiltStyle {
        std::string text;
        std::string fontPath;
        int fontSize = 0;
        int minFontSize = 0;
        HorizontalAlign horizontal = HorizontalAlign::Center;
        VerticalAlign vertical = VerticalAlign::Middle;
        bool wordWrap = false;
        bool richTextTags = false;
        bool bestFit = false;
        long long lineSpacing = 0;  // millionths, as are the size's
        long long width = 0;
        long long height = 0;
        float scale = 0;
        bool valid = false;
    };
    bool BuiltFor(float pixelScale) const;
    void RememberBuilt(float pixelScale);
    void LayOut(class TextRasterizer& rasterizer, int fontSize, Layout& layout) const;
    int FitFontSize(class TextRasterizer& rasterizer, Layout& layout) const;
    void Rebuild(class Renderer& renderer, class TextRasterizer& rasterizer, float pixelScale);
    // Rebuilds for this scale and renderer unless it is built for them already.
    void BuildFor(class Renderer& renderer, class TextRasterizer& rasterizer, float pixelScale);
    // Whether the text lies so far outside the camera's view that no glyph of it can show.
    bool FarOutOfView(struct GraphicDrawContext& context) const;

    std::string text;
    BuiltStyle built;
    // Glyphs in the label's colour (white, tinted when drawn) and glyphs of <color> spans (coloured already).
    std::shared_ptr<Texture> plain;
    std::shared_ptr<Texture> coloured;
    std::shared_ptr<Texture> oldPlain;     // kept while a rebuild makes the new ones
    std::shared_ptr<Texture> oldColoured;
    const class Renderer* textureOwner = nullptr;
    Vector2 builtSize;   // size of the built picture in canvas units
    int usedFontSize = 0;
    int rebuilds = 0;
};

} // namespace zb
