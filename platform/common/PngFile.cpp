#include "platform/common/PngFile.h"

#include <cstring>

#include <png.h>

namespace zb {

namespace {

uint32_t BigEndian(const uint8_t* at) {
    return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
           (static_cast<uint32_t>(at[2]) << 8) | at[3];
}

} // namespace

bool PngFile::CanRead(const std::vector<uint8_t>& bytes) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, sizeof signature) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0 || bytes[24] > 8) {
        return false;  // not a PNG, or 16 bits a channel (libpng rounds them down where SDL_image cuts)
    }
    // The chunks before the pixels: a gamma or a colour profile of the file's own would have libpng convert the
    // colours to sRGB, which SDL_image does not.
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = BigEndian(bytes.data() + at);
        const char* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
        if (std::memcmp(type, "IDAT", 4) == 0) {
            return true;
        }
        if (std::memcmp(type, "gAMA", 4) == 0 || std::memcmp(type, "iCCP", 4) == 0 ||
            std::memcmp(type, "cHRM", 4) == 0) {
            return false;
        }
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

bool PngFile::Decode(const std::vector<uint8_t>& bytes, Bitmap& out, Bitmap::Order order) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return false;
    }
    image.format = order == Bitmap::Order::Bgra ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
        out = Bitmap{};
        return false;
    }
    out.order = order;
    return true;
}

} // namespace zb
