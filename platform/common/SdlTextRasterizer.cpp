/*
 * Measures runs of UTF-8 text and draws them in white as RGBA bitmaps through SDL_ttf. Measuring
 * and drawing take one path: the style's font path is resolved to a file, the font is found or
 * made and set to the size and flags, and the run is cut where a character needs the symbols font.
 * Fonts and resolved paths belong to one rasterizer, while file bytes are shared under a lock with
 * those made for other threads. A cached font stays set as last asked, so it is used before
 * another style is requested.
 */
#include "platform/common/SdlTextRasterizer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "platform/common/FileBytes.h"

namespace zb {

namespace {

// Tried in this order; the first that exists stands in.
const char* const fallbackFonts[] = {
    "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::string& path) {
    // The error_code overload keeps an unreadable or missing path from throwing; it simply counts
    // as no file.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// FreeType's library is SDL_ttf's one for the program: its fonts are opened and closed one at a time.
std::mutex& FontOpening() {
    static std::mutex lock;
    return lock;
}

// A run drawn white. The program's first run is drawn alone: SDL_ttf notes the processor's features at its
// first drawing, without a lock.
SDL_Surface* DrawRun(TTF_Font* font, const std::string& text) {
    static std::once_flag first;
    SDL_Surface* run = nullptr;
    bool drawn = false;
    // Threads arriving during the first drawing wait here until it ends, then draw on their own.
    // `drawn` tells a first run that failed (null, not tried again) from a call that was not the
    // first.
    std::call_once(first, [&] {
        run = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        drawn = true;
    });
    return drawn ? run : TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

// A row of ARGB8888 pixels to R, G, B, A bytes: in memory (little-endian) blue and red change places.
void ToBytes(const Uint8* from, uint8_t* to, int count) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 read as bytes B, G, R, A");
    for (int x = 0; x < count; ++x) {
        Uint32 pixel;
        std::memcpy(&pixel, from + x * 4, 4);
        // Alpha and green stay in place. For example 0x80112233 (red 11, green 22, blue 33)
        // becomes 0x80332211, which lies in memory as 11 22 33 80.
        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
        std::memcpy(to + x * 4, &pixel, 4);
    }
}

} // namespace

SdlTextRasterizer::SdlTextRasterizer(std::string resourcesFolder)
    : SdlTextRasterizer(std::move(resourcesFolder), std::make_shared<FontFiles>()) {}

SdlTextRasterizer::SdlTextRasterizer(std::string resourcesFolder, std::shared_ptr<FontFiles> files)
    : resourcesFolder(std::move(resourcesFolder)), fontFiles(std::move(files)) {
    // SDL_ttf counts its starts: each rasterizer holds one, so the first to go never stops it under another.
    ready = TTF_Init() == 0;
    if (!ready) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    }
}

// Fonts are closed before SDL_ttf is stopped, both under the opening lock. The file bytes they
// read are held by a member, which goes only after this body has run.
SdlTextRasterizer::~SdlTextRasterizer() {
    std::lock_guard<std::mutex> opening(FontOpening());
    for (auto& entry : fonts) {
        if (entry.second.font != nullptr) {
            TTF_CloseFont(entry.second.font);
        }
    }
    fonts.clear();
    if (ready) {
        TTF_Quit();
    }
}

// The answer is remembered per path, an empty one too, so the disk is searched and the warning
// logged once for each path in this rasterizer.
std::string SdlTextRasterizer::ResolveFontFile(const std::string& fontPath) {
    auto known = resolved.find(fontPath);
    if (known != resolved.end()) {
        return known->second;
    }
    std::string file;
    for (const char* extension : {".ttf", ".otf"}) {
        std::string candidate = resourcesFolder + "/" + fontPath + extension;
        if (IsFile(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        for (const char* fallback : fallbackFonts) {
            if (IsFile(fallback)) {
                file = fallback;
                break;
            }
        }
        Log::Warning("text: font \"" + fontPath + "\" is missing; using " + (file.empty() ? "nothing" : file));
    }
    resolved[fontPath] = file;
    return file;
}

// The font stays owned by `fonts`; callers must not close it. Sizes are clamped, so 0 becomes 1
// and 5000 becomes 1000. Null means SDL_ttf did not start or the font could not be opened or
// resized.
_TTF_Font* SdlTextRasterizer::FontFor(const Style& style) {
    if (!ready) {
        return nullptr;
    }
    int size = std::clamp(style.pixelSize, 1, 1000);
    int flags = (style.bold ? TTF_STYLE_BOLD : 0) | (style.underline ? TTF_STYLE_UNDERLINE : 0);
    return OpenFont(ResolveFontFile(style.fontPath), size, flags);
}

std::unique_ptr<TextRasterizer> SdlTextRasterizer::ForAnotherThread() {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    // The private constructor is out of reach of std::make_unique, hence the plain new. Only the
    // file bytes are shared; the new rasterizer starts with no fonts or resolved paths.
    return std::unique_ptr<TextRasterizer>(new SdlTextRasterizer(resourcesFolder, fontFiles));
#endif
}

// The lock is held through the read, so a second thread wanting the same file waits instead of
// reading it again. The pointer stays good after unlocking: map entries do not move, and a filled
// one is not changed later.
const std::vector<unsigned char>* SdlTextRasterizer::FontFile(const std::string& file) {
    std::lock_guard<std::mutex> guard(fontFiles->lock);
    auto found = fontFiles->bytes.find(file);
    if (found != fontFiles->bytes.end()) {
        return found->second.empty() ? nullptr : &found->second;
    }
    // The entry is made before reading, so a file that fails leaves an empty one behind, which
    // later calls answer with null without trying the disk.
    std::vector<unsigned char>& bytes = fontFiles->bytes[file];
    if (!file.empty() && FileBytes::Read(file, bytes)) {
        // Fonts of the content are noted by their resource path, as the loader notes pictures and sounds.
        std::string prefix = resourcesFolder + "/";
        // With the folder "res", "res/Fonts/A.ttf" is noted as "Fonts/A"; a system font keeps its
        // full path, less the extension.
        std::string name = file.starts_with(prefix) ? file.substr(prefix.size()) : file;
        Resources::NoteOpened(name.substr(0, name.rfind('.')));
    } else {
        bytes.clear();
    }
    return bytes.empty() ? nullptr : &bytes;
}

_TTF_Font* SdlTextRasterizer::OpenFont(const std::string& file, int size, int flags) {
    // The underline changes no glyph: plain and underlined runs share a font, which keeps its glyphs.
    auto key = std::make_pair(file, (flags & TTF_STYLE_BOLD) != 0);
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        SizedFont& sized = found->second;
        if (sized.font != nullptr && sized.size != size) {
            // On failure the recorded size is left as it was, so the next request for this size
            // tries again.
            if (TTF_SetFontSize(sized.font, size) != 0) {
                Log::Error("text: cannot set font " + file + " to size " + std::to_string(size) + ": " +
                           TTF_GetError());
                return nullptr;
            }
            sized.size = size;
        }
        // Boldness is part of the key, so only the underline can differ here.
        if (sized.font != nullptr && sized.style != flags) {
            TTF_SetFontStyle(sized.font, flags);
            sized.style = flags;
        }
        return sized.font;
    }
    TTF_Font* font = nullptr;
    if (const std::vector<unsigned char>* bytes = FontFile(file)) {
        // Every size and style of a font reads the one copy of its file in memory.
        std::lock_guard<std::mutex> opening(FontOpening());
        // SDL reads the bytes in place without copying them, so they must outlive the font. The 1
        // hands the SDL_RWops over to SDL_ttf, which closes it.
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size);
    }
    if (font == nullptr) {
        Log::Error("text: cannot open font " + file + ": " + TTF_GetError());
    } else {
        TTF_SetFontStyle(font, flags);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts[key] = SizedFont{font, size, flags};  // a font that failed stays null, so it is tried (and logged) once
    return font;
}

// Neighbouring characters with the same font are joined into one piece, so an arrow only the
// symbols font has, between two letters, gives three pieces. A character neither font has stays
// with the main font. Empty text gives no pieces.
std::vector<SdlTextRasterizer::Piece> SdlTextRasterizer::Split(const Style& style, TTF_Font* main,
                                                              const std::string& utf8) {
    std::vector<Piece> pieces;
    TTF_Font* symbols = nullptr;
    bool symbolsTried = false;
    size_t i = 0;
    while (i < utf8.size()) {
        // Decode one UTF-8 character (invalid bytes count as one character each).
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A character cut off by the end of the text takes only the bytes that are left.
        length = std::min(length, utf8.size() - i);
        // The mask keeps the lead byte's payload bits. E2 86 92 has length 3 and mask 0x0F: 2,
        // then 0x86, then 0x2192, the right arrow.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        TTF_Font* font = main;
        if (code > 0x7F && !TTF_GlyphIsProvided32(main, code)) {
            // Looked for once per call, and only when a character is missing, even if no symbols
            // font is found.
            if (!symbolsTried) {
                symbolsTried = true;
                std::string file = resourcesFolder + "/Fonts/Symbols.ttf";
                if (!IsFile(file)) {
                    file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
                }
                symbols = IsFile(file) ? OpenFont(file, TTF_FontHeight(main) > 0 ? std::clamp(style.pixelSize, 1, 1000) : 1,
                                                  TTF_GetFontStyle(main))
                                       : nullptr;
            }
            if (symbols != nullptr && TTF_GlyphIsProvided32(symbols, code)) {
                font = symbols;
            }
        }
        if (pieces.empty() || pieces.back().font != font) {
            pieces.push_back({"", font});
        }
        pieces.back().text.append(utf8, i, length);
        i += length;
    }
    return pieces;
}

// The width is the sum of the pieces' widths; the height is the main font's alone, as in
// Rasterize, whatever the symbols font's height.
Vector2 SdlTextRasterizer::Measure(const Style& style, const std::string& utf8) {
    TTF_Font* font = FontFor(style);
    if (font == nullptr) {
        return {};
    }
    int width = 0;
    for (const Piece& piece : Split(style, font, utf8)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h);
        width += w;
    }
    return {static_cast<float>(width), static_cast<float>(TTF_FontHeight(font))};
}

Bitmap SdlTextRasterizer::Rasterize(const Style& style, const std::string& utf8) {
    Bitmap bitmap;
    TTF_Font* font = FontFor(style);
    if (font == nullptr || utf8.empty()) {
        return bitmap;
    }
    std::vector<SDL_Surface*> drawn;
    std::vector<int> offsets;
    int width = 0;
    int height = TTF_FontHeight(font);
    for (const Piece& piece : Split(style, font, utf8)) {
        SDL_Surface* run = DrawRun(piece.font, piece.text);
        // A failed conversion leaves `run` null after the original is freed, and is then handled
        // like a run that could not be drawn.
        if (run != nullptr && run->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // SDL_ttf draws blended text in ARGB8888, which the copy below reads; anything else is made so.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(run);
            run = converted;
        }
        if (run == nullptr) {
            Log::Error(std::string("text: cannot draw a run: ") + TTF_GetError());
            continue;
        }
        // Pieces of the symbols font sit on the main font's baseline.
        offsets.push_back(TTF_FontAscent(font) - TTF_FontAscent(piece.font));
        drawn.push_back(run);
        width += run->w;
    }
    if (drawn.empty() || width <= 0 || height <= 0) {
        for (SDL_Surface* surface : drawn) {
            SDL_FreeSurface(surface);
        }
        return bitmap;
    }
    bitmap.width = width;
    bitmap.height = height;
    // Zeroed pixels are transparent, which is what shows where a piece does not cover the full
    // height.
    bitmap.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    int x0 = 0;
    for (size_t p = 0; p < drawn.size(); ++p) {
        SDL_Surface* run = drawn[p];
        SDL_LockSurface(run);
        for (int y = 0; y < run->h; ++y) {
            int ty = y + offsets[p];
            // The symbols font may reach beyond the main font's height. With ascents 20 and 24 the
            // offset is -4: rows 0 to 3 are dropped and row 4 lands on row 0.
            if (ty < 0 || ty >= height) {
                continue;
            }
            // Source rows step by the surface's pitch, which may exceed its width in bytes; the
            // bitmap's rows are packed. `x0` plus the run's width stays within the row, as `width`
            // is the sum of these same runs.
            ToBytes(static_cast<const Uint8*>(run->pixels) + static_cast<size_t>(y) * run->pitch,
                    bitmap.pixels.data() + (static_cast<size_t>(ty) * width + x0) * 4, run->w);
        }
        SDL_UnlockSurface(run);
        x0 += run->w;
        SDL_FreeSurface(run);
    }
    return bitmap;
}

} // namespace zb
