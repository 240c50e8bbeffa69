#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/TextRasterizer.h"

struct _TTF_Font;

namespace zb {

// Text through SDL_ttf. Font resource paths ("Fonts/Nunito-ExtraBold") are looked up under the content folder
// (.ttf or .otf); when the content is missing a system font stands in (Andika, else DejaVu Sans), with one log
// line per missing font. A font file is read once into memory, and a font is made from it once per style and
// set to the size each use asks for: a best-fit text tries several sizes, and a font made anew for each size
// worked out the hinting's view of the whole face again each time (two thirds of measuring a word).
// Characters the font has no glyph for (the link arrow in the rounded font) are drawn with the symbols font
// ("Fonts/Symbols") on the same baseline.
class SdlTextRasterizer : public TextRasterizer {
public:
    explicit SdlTextRasterizer(std::string resourcesFolder);
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;
    ~SdlTextRasterizer() override;

    Vector2 Measure(const Style& style, const std::string& utf8) override;
    Bitmap Rasterize(const Style& style, const std::string& utf8) override;

    // The font file a resource path resolves to (content first, then the system fallbacks); "" when none.
    std::string ResolveFontFile(const std::string& fontPath);

private:
    struct Piece {
        std::string text;
        _TTF_Font* font = nullptr;
    };

    // A font of one file and style, and the size it is set to now.
    struct SizedFont {
        _TTF_Font* font = nullptr;
        int size = 0;
    };

    _TTF_Font* FontFor(const Style& style);
    // The font of the file and style, set to `size` (until the next call asks for another).
    _TTF_Font* OpenFont(const std::string& file, int size, int flags);
    // The bytes of a font file, read once; null when it cannot be read.
    const std::vector<unsigned char>* FontFile(const std::string& file);
    // Splits a run into pieces of the main font and of the symbols font.
    std::vector<Piece> Split(const Style& style, _TTF_Font* main, const std::string& utf8);

    std::string resourcesFolder;
    bool ready = false;
    std::map<std::string, std::vector<unsigned char>> fontFiles;  // outlives the fonts that read it
    std::map<std::pair<std::string, int>, SizedFont> fonts;  // by file and style
    std::map<std::string, std::string> resolved;
};

} // namespace zb
