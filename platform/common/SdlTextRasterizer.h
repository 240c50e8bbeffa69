#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/TextRasterizer.h"

struct _TTF_Font;

namespace zb {

// Text through SDL_ttf. Font resource paths ("Fonts/Nunito-ExtraBold") are looked up under the content folder
// (.ttf or .otf); when the content is missing a system font stands in (Andika, else DejaVu Sans), with one
// log line per missing font. Fonts are opened once per (file, size, style).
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
    _TTF_Font* FontFor(const Style& style);

    std::string resourcesFolder;
    bool ready = false;
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts;
    std::map<std::string, std::string> resolved;
};

} // namespace zb
