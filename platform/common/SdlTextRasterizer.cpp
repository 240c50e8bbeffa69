#include "platform/common/SdlTextRasterizer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace zb {

namespace {

const char* const fallbackFonts[] = {
    "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

SdlTextRasterizer::SdlTextRasterizer(std::string resourcesFolder) : resourcesFolder(std::move(resourcesFolder)) {
    ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready) {
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& entry : fonts) {
        if (entry.second != nullptr) {
            TTF_CloseFont(entry.second);
        }
    }
    fonts.clear();
    if (ready) {
        TTF_Quit();
    }
}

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

_TTF_Font* SdlTextRasterizer::FontFor(const Style& style) {
    if (!ready) {
        return nullptr;
    }
    int size = std::clamp(style.pixelSize, 1, 1000);
    int flags = (style.bold ? TTF_STYLE_BOLD : 0) | (style.underline ? TTF_STYLE_UNDERLINE : 0);
    std::string file = ResolveFontFile(style.fontPath);
    auto key = std::make_tuple(file, size, flags);
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (font == nullptr) {
        Log::Error("text: cannot open font " + file + ": " + TTF_GetError());
    } else {
        TTF_SetFontStyle(font, flags);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts[key] = font;  // a font that failed stays null, so it is tried (and logged) once
    return font;
}

Vector2 SdlTextRasterizer::Measure(const Style& style, const std::string& utf8) {
    TTF_Font* font = FontFor(style);
    if (font == nullptr) {
        return {};
    }
    int w = 0, h = 0;
    if (!utf8.empty()) {
        TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

Bitmap SdlTextRasterizer::Rasterize(const Style& style, const std::string& utf8) {
    Bitmap bitmap;
    TTF_Font* font = FontFor(style);
    if (font == nullptr || utf8.empty()) {
        return bitmap;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        Log::Error(std::string("text: cannot draw a run: ") + TTF_GetError());
        return bitmap;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return bitmap;
    }
    bitmap.width = rgba->w;
    bitmap.height = rgba->h;
    bitmap.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(bitmap.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

} // namespace zb
