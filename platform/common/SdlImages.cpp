#include "platform/common/SdlImages.h"

#include <cstring>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "platform/common/FileBytes.h"
#ifndef __EMSCRIPTEN__
#include "platform/common/PngFile.h"
#endif

namespace zb {

namespace {

bool EndsWith(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (text.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) {
            return false;
        }
    }
    return true;
}

// The file's bytes (read already) through SDL_image.
SDL_Surface* Load(const std::string& filePath, const std::vector<uint8_t>& bytes, int svgWidth, int svgHeight) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (file == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = EndsWith(filePath, ".svg") ? IMG_LoadSizedSVG_RW(file, svgWidth, svgHeight)
                                                      : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    return surface;
}

// The picture from a file's bytes through SDL_image, in `order`.
bool DecodeBytesWithSdl(const std::string& filePath, const std::vector<uint8_t>& bytes, int svgWidth,
                        int svgHeight, Bitmap& out, Bitmap::Order order) {
    SDL_Surface* loaded = Load(filePath, bytes, svgWidth, svgHeight);
    if (loaded == nullptr) {
        return false;
    }
    // A picture with an alpha channel may come in the bytes the Bitmap is to hold already; others are converted.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SdlImages::FormatOf(order)) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SdlImages::FormatOf(order), 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) {
            return false;
        }
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.order = order;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    const auto* from = static_cast<const uint8_t*>(rgba->pixels);
    if (static_cast<size_t>(rgba->pitch) == row) {
        out.pixels.assign(from, from + row * static_cast<size_t>(rgba->h));  // copied once, not cleared first
    } else {
        out.pixels.resize(row * static_cast<size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(out.pixels.data() + static_cast<size_t>(y) * row, from + static_cast<size_t>(y) * rgba->pitch,
                        row);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

bool SdlImages::Decode(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out, Bitmap::Order order) {
    // A failure is reported by the caller, once (the resource loader names the resource and the file).
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(filePath, bytes)) {
        return false;
    }
#ifndef __EMSCRIPTEN__
    // The desktop reads the game's pictures with libpng itself, straight into the bitmap (the page's SDL_image
    // has a reader of its own, without libpng).
    if (!EndsWith(filePath, ".svg") && PngFile::CanRead(bytes)) {
        return PngFile::Decode(bytes, out, order);
    }
#endif
    return DecodeBytesWithSdl(filePath, bytes, svgWidth, svgHeight, out, order);
}

bool SdlImages::DecodeWithSdl(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out,
                              Bitmap::Order order) {
    std::vector<uint8_t> bytes;
    return FileBytes::Read(filePath, bytes) && DecodeBytesWithSdl(filePath, bytes, svgWidth, svgHeight, out, order);
}

bool SdlImages::ReadSize(const std::string& filePath, int& width, int& height) {
    // A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height (big end
    // first).
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[24] = {};
    std::ifstream file(filePath, std::ios::binary);
    if (file.read(reinterpret_cast<char*>(header), sizeof header) &&
        std::memcmp(header, signature, sizeof signature) == 0 && std::memcmp(header + 12, "IHDR", 4) == 0) {
        auto number = [&header](int at) {
            return static_cast<int>((static_cast<uint32_t>(header[at]) << 24) | (header[at + 1] << 16) |
                                    (header[at + 2] << 8) | header[at + 3]);
        };
        width = number(16);
        height = number(20);
        return width > 0 && height > 0;
    }
    if (!file.is_open()) {
        return false;
    }
    Bitmap decoded;
    if (!Decode(filePath, 0, 0, decoded)) {
        return false;
    }
    width = decoded.width;
    height = decoded.height;
    return true;
}

namespace {

// An SDL stream that appends everything written to it to a byte vector (its data1), for SDL_image to write
// a PNG file into memory.
size_t AppendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

Sint64 BytesWritten(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
}

// Only asking where the stream stands is supported: it only ever grows at its end.
Sint64 SeekNowhere(SDL_RWops* stream, Sint64 offset, int whence) {
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? BytesWritten(stream) : -1;
}

size_t ReadNothing(SDL_RWops* /*stream*/, void* /*data*/, size_t /*size*/, size_t /*count*/) { return 0; }

int CloseStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

SDL_Surface* SurfaceOver(const Bitmap& bitmap) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                              bitmap.height, 32, bitmap.width * 4, SdlImages::FormatOf(bitmap.order));
}

} // namespace

uint32_t SdlImages::FormatOf(Bitmap::Order order) {
    // SDL's RGBA32 and BGRA32 name the formats whose bytes lie in memory in that order, on any machine.
    return order == Bitmap::Order::Bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
}

std::optional<Bitmap::Order> SdlImages::OrderOf(uint32_t pixelFormat) {
    if (pixelFormat == SDL_PIXELFORMAT_RGBA32) {
        return Bitmap::Order::Rgba;
    }
    if (pixelFormat == SDL_PIXELFORMAT_BGRA32) {
        return Bitmap::Order::Bgra;
    }
    return std::nullopt;
}

std::vector<uint8_t> SdlImages::EncodePng(const Bitmap& bitmap) {
    std::vector<uint8_t> bytes;
    if (bitmap.IsEmpty()) {
        Log::Error("picture: nothing to encode");
        return bytes;
    }
    SDL_Surface* surface = SurfaceOver(bitmap);
    SDL_RWops* stream = SDL_AllocRW();
    if (surface == nullptr || stream == nullptr) {
        Log::Error(std::string("picture: cannot encode: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        SDL_FreeRW(stream);
        return bytes;
    }
    stream->size = BytesWritten;
    stream->seek = SeekNowhere;
    stream->read = ReadNothing;
    stream->write = AppendBytes;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &bytes;
    bool ok = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error(std::string("picture: cannot encode: ") + IMG_GetError());
        bytes.clear();
    }
    return bytes;
}

bool SdlImages::SavePng(const Bitmap& bitmap, const std::string& filePath) {
    if (bitmap.IsEmpty()) {
        return false;
    }
    SDL_Surface* surface = SurfaceOver(bitmap);
    if (surface == nullptr) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, filePath.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error("picture: cannot write " + filePath + ": " + IMG_GetError());
    }
    return ok;
}

} // namespace zb
