#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/TextRasterizer.h"

struct _TTF_Font;

namespace zb {

// Text through SDL_ttf. Font resource paths ("Fonts/Nunito-ExtraBold") are looked up under the content folder
// (.ttf or .otf); when the content is missing a system font stands in (Andika, else DejaVu Sans), with one log
// line per missing font. A font file is read once into memory, and a font is made from it once, plain and once
// bold, and set to the size and underline each use asks for: a best-fit text tries several sizes, and a font
// made anew for each size (or for the underline, which changes no glyph) worked out the hinting's view of the
// whole face again each time (two thirds of measuring a word).
// Characters the font has no glyph for (the link arrow in the rounded font) are drawn with the symbols font
// ("Fonts/Symbols") on the same baseline.
//
// One rasterizer is used on one thread. ForAnotherThread gives another with fonts of its own over the same
// font files in memory (read once, by whichever asks first); fonts are opened and closed one at a time, as
// FreeType's one library for the program asks, and the program's first run is drawn alone (SDL_ttf notes the
// processor's features then, unguarded).
class SdlTextRasterizer : public TextRasterizer {
public:
    explicit SdlTextRasterizer(std::string resourcesFolder);
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;
    ~SdlTextRasterizer() override;

    Vector2 Measure(const Style& style, const std::string& utf8) override;
    Bitmap Rasterize(const Style& style, const std::string& utf8) override;
    // None on the web, which has no threads.
    std::unique_ptr<TextRasterizer> ForAnotherThread() override;

    // The font file a resource path resolves to (content first, then the system fallbacks); "" when none.
    std::string ResolveFontFile(const std::string& fontPath);

private:
    // The bytes of each font file, shared by a rasterizer and those made for other threads.
    struct FontFiles {
        std::mutex lock;
        std::map<std::string, std::vector<unsigned char>> bytes;  // outlives the fonts that read it
    };

    SdlTextRasterizer(std::string resourcesFolder, std::shared_ptr<FontFiles> files);

    struct Piece {
        std::string text;
        _TTF_Font* font = nullptr;
    };

    // A font of one file, plain or bold, and the size and style it is set to now.
    struct SizedFont {
        _TTF_Font* font = nullptr;
        int size = 0;
        int style = 0;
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
    std::shared_ptr<FontFiles> fontFiles;
    std::map<std::pair<std::string, bool>, SizedFont> fonts;  // by file and boldness
    std::map<std::string, std::string> resolved;
};

} // namespace zb
