#include "platform/common/PngFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <libdeflate.h>
#include <png.h>

namespace zb {

namespace {

const uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// libpng's own limit on a side (its default user limit): a larger picture is refused there.
constexpr uint32_t LargestSide = 1000000;

// Deflate gives at most 258 bytes for two bits of its stream (a longest match whose codes are one bit each):
// pixel data larger than this many times its compressed bytes cannot be in the file.
constexpr uint64_t MostBytesPerCompressedByte = 1032;

constexpr int Palette = 3;
constexpr int Grey = 0;
constexpr int GreyAlpha = 4;
constexpr int Rgb = 2;
constexpr int Rgba = 6;

uint32_t BigEndian(const uint8_t* at) {
    return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
           (static_cast<uint32_t>(at[2]) << 8) | at[3];
}

bool IsType(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

int Channels(int colourType) {
    switch (colourType) {
    case GreyAlpha: return 2;
    case Rgb: return 3;
    case Rgba: return 4;
    default: return 1;  // grey, palette
    }
}

// What one walk over a PNG file's chunks found.
struct Chunks {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    const uint8_t* palette = nullptr;  // PLTE: red, green, blue of each entry
    size_t paletteEntries = 0;
    const uint8_t* alphas = nullptr;   // tRNS of a palette picture: the first entries' alphas
    size_t alphaEntries = 0;
    std::vector<const uint8_t*> pixelData;  // IDAT chunks' data, in order, with their lengths below
    std::vector<size_t> pixelDataLengths;
    uint64_t compressedBytes = 0;
    // Laid out as the content builder writes its pictures, which the game decodes itself: IHDR; PLTE then tRNS
    // for a palette; the IDAT chunks one after another; IEND at the file's end; no other chunk; every CRC
    // right; 8 bits a channel, or a palette of 1, 2, 4 or 8 bits an index; not interlaced. Any other file
    // goes to libpng, which decides what it makes of it.
    bool plain = false;

    // The bytes of one row of pixels, before its filter byte, and of one whole pixel (at least one).
    size_t RowBytes() const {
        return (static_cast<size_t>(width) * static_cast<size_t>(bitDepth * Channels(colourType)) + 7) / 8;
    }
    size_t PixelBytes() const { return std::max(1, bitDepth * Channels(colourType) / 8); }
};

bool IsPlainKind(int bitDepth, int colourType) {
    if (colourType == Palette) {
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    }
    return bitDepth == 8 && (colourType == Grey || colourType == GreyAlpha || colourType == Rgb || colourType == Rgba);
}

// Walks the chunks; false when the bytes do not start as a PNG file (signature, then IHDR).
bool ReadChunks(const std::vector<uint8_t>& bytes, Chunks& chunks) {
    if (bytes.size() < 33 || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0 ||
        BigEndian(bytes.data() + 8) != 13 || !IsType(bytes.data() + 12, "IHDR")) {
        return false;
    }
    const uint8_t* header = bytes.data() + 16;
    chunks.width = BigEndian(header);
    chunks.height = BigEndian(header + 4);
    chunks.bitDepth = header[8];
    chunks.colourType = header[9];
    bool plain = chunks.width >= 1 && chunks.width <= LargestSide && chunks.height >= 1 &&
                 chunks.height <= LargestSide && IsPlainKind(chunks.bitDepth, chunks.colourType) &&
                 header[10] == 0 && header[11] == 0 && header[12] == 0;  // compression, filters, no interlace
    // What may come next, in order: PLTE, tRNS (a palette picture's), the IDAT chunks, IEND.
    enum Stage { AfterHeader, AfterPalette, AfterAlphas, InPixels, AfterEnd } stage = AfterHeader;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const size_t length = BigEndian(bytes.data() + at);
        const uint8_t* type = bytes.data() + at + 4;
        const uint8_t* data = type + 4;
        if (length > bytes.size() - at - 12) {
            plain = false;  // cut short
            break;
        }
        const bool crcRight = libdeflate_crc32(0, type, length + 4) == BigEndian(data + length);
        plain = plain && crcRight && stage != AfterEnd;
        if (IsType(type, "IDAT")) {
            plain = plain && (stage == InPixels || stage == AfterAlphas || stage == AfterPalette ||
                              (stage == AfterHeader && chunks.colourType != Palette));
            stage = InPixels;
            chunks.pixelData.push_back(data);
            chunks.pixelDataLengths.push_back(length);
            chunks.compressedBytes += length;
        } else if (at == 8) {
            // IHDR, checked above.
        } else if (IsType(type, "PLTE")) {
            plain = plain && stage == AfterHeader && chunks.colourType == Palette && length % 3 == 0 && length > 0 &&
                    length / 3 <= (size_t{1} << chunks.bitDepth);
            stage = AfterPalette;
            chunks.palette = data;
            chunks.paletteEntries = length / 3;
        } else if (IsType(type, "tRNS")) {
            plain = plain && stage == AfterPalette && length > 0 && length <= chunks.paletteEntries;
            stage = AfterAlphas;
            chunks.alphas = data;
            chunks.alphaEntries = length;
        } else if (IsType(type, "IEND")) {
            plain = plain && stage == InPixels && length == 0 && at + 12 == bytes.size();
            stage = AfterEnd;
        } else {
            plain = false;
        }
        at += 12 + length;
    }
    chunks.plain = plain && stage == AfterEnd;
    return true;
}

// Whether the file has compressed bytes enough for the pixels its header declares: a lying header cannot
// make the reader set aside more memory than the file could fill.
bool HoldsItsPixels(const Chunks& chunks) {
    const uint64_t pixelBytes = static_cast<uint64_t>(chunks.width) * chunks.height *
                                static_cast<uint64_t>(chunks.bitDepth * Channels(chunks.colourType)) / 8;
    return chunks.width >= 1 && chunks.width <= LargestSide && chunks.height >= 1 && chunks.height <= LargestSide &&
           pixelBytes <= chunks.compressedBytes * MostBytesPerCompressedByte + 1024;
}

// One row's filter undone (the filters of the PNG format, by type 0-4): `row` gets the row's bytes from
// `filtered`, with `above` the row before it already unfiltered (zeros for the first row).
bool Unfilter(uint8_t type, const uint8_t* filtered, const uint8_t* above, uint8_t* row, size_t bytes,
              size_t pixelBytes) {
    switch (type) {
    case 0: std::memcpy(row, filtered, bytes); return true;
    case 1:
        for (size_t i = 0; i < bytes; ++i) {
            row[i] = static_cast<uint8_t>(filtered[i] + (i >= pixelBytes ? row[i - pixelBytes] : 0));
        }
        return true;
    case 2:
        for (size_t i = 0; i < bytes; ++i) {
            row[i] = static_cast<uint8_t>(filtered[i] + above[i]);
        }
        return true;
    case 3:
        for (size_t i = 0; i < bytes; ++i) {
            const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
            row[i] = static_cast<uint8_t>(filtered[i] + ((left + above[i]) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < bytes; ++i) {
            const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
            const int up = above[i];
            const int upLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
            const int guess = left + up - upLeft;
            const int toLeft = std::abs(guess - left);
            const int toUp = std::abs(guess - up);
            const int toUpLeft = std::abs(guess - upLeft);
            const int nearest = toLeft <= toUp && toLeft <= toUpLeft ? left : (toUp <= toUpLeft ? up : upLeft);
            row[i] = static_cast<uint8_t>(filtered[i] + nearest);
        }
        return true;
    default: return false;
    }
}

// The palette as pixels in `order`, 256 entries: entries past the file's palette are opaque black and entries
// past its alphas opaque, as libpng reads them.
std::array<uint8_t, 256 * 4> PaletteColours(const Chunks& chunks, Bitmap::Order order) {
    const size_t red = order == Bitmap::Order::Bgra ? 2 : 0;
    std::array<uint8_t, 256 * 4> colours{};
    for (size_t i = 0; i < 256; ++i) {
        if (i < chunks.paletteEntries) {
            colours[i * 4 + red] = chunks.palette[i * 3];
            colours[i * 4 + 1] = chunks.palette[i * 3 + 1];
            colours[i * 4 + 2 - red] = chunks.palette[i * 3 + 2];
        }
        colours[i * 4 + 3] = i < chunks.alphaEntries ? chunks.alphas[i] : 255;
    }
    return colours;
}

// One unfiltered row as pixels in `order` (a palette picture's through its colours).
void Expand(const Chunks& chunks, const std::array<uint8_t, 256 * 4>& colours, Bitmap::Order order,
            const uint8_t* row, uint8_t* to) {
    const size_t width = chunks.width;
    const size_t red = order == Bitmap::Order::Bgra ? 2 : 0;
    switch (chunks.colourType) {
    case Palette:
        if (chunks.bitDepth == 8) {
            for (size_t x = 0; x < width; ++x) {
                std::memcpy(to + x * 4, &colours[static_cast<size_t>(row[x]) * 4], 4);
            }
        } else {
            // Indices packed in a byte, the leftmost pixel in its highest bits.
            const int depth = chunks.bitDepth;
            const int perByte = 8 / depth;
            const int mask = (1 << depth) - 1;
            for (size_t x = 0; x < width; ++x) {
                const int shift = 8 - depth * (1 + static_cast<int>(x % static_cast<size_t>(perByte)));
                const size_t index = (row[x / static_cast<size_t>(perByte)] >> shift) & mask;
                std::memcpy(to + x * 4, &colours[index * 4], 4);
            }
        }
        return;
    case Grey:
        for (size_t x = 0; x < width; ++x) {
            to[x * 4] = to[x * 4 + 1] = to[x * 4 + 2] = row[x];
            to[x * 4 + 3] = 255;
        }
        return;
    case GreyAlpha:
        for (size_t x = 0; x < width; ++x) {
            to[x * 4] = to[x * 4 + 1] = to[x * 4 + 2] = row[x * 2];
            to[x * 4 + 3] = row[x * 2 + 1];
        }
        return;
    case Rgb:
        for (size_t x = 0; x < width; ++x) {
            to[x * 4 + red] = row[x * 3];
            to[x * 4 + 1] = row[x * 3 + 1];
            to[x * 4 + 2 - red] = row[x * 3 + 2];
            to[x * 4 + 3] = 255;
        }
        return;
    default:  // RGBA
        if (red == 0) {
            std::memcpy(to, row, width * 4);
            return;
        }
        for (size_t x = 0; x < width; ++x) {
            to[x * 4] = row[x * 4 + 2];
            to[x * 4 + 1] = row[x * 4 + 1];
            to[x * 4 + 2] = row[x * 4];
            to[x * 4 + 3] = row[x * 4 + 3];
        }
        return;
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// A plain file (Chunks::plain) decoded by the game itself: the IDAT chunks' stream inflated in one call, the
// rows unfiltered and expanded to pixels in `order`. False when its data does not make exactly its rows.
bool DecodePlain(const Chunks& chunks, Bitmap::Order order, Bitmap& out) {
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (decompressor == nullptr) {
        return false;
    }
    const size_t rowBytes = chunks.RowBytes();
    const size_t height = chunks.height;
    const size_t rawBytes = (rowBytes + 1) * height;  // each row after its filter byte
    const size_t pictureBytes = static_cast<size_t>(chunks.width) * height * 4;
    // The inflated rows go at the end of the picture's own memory (a bigger one for RGBA, whose rows with their
    // filter bytes are longer than the picture's): row y's pixels, written from the start, end before row
    // y + 1's inflated bytes begin (the gap before them, (4 * width - rowBytes) * (height - y - 1), is never
    // negative), so each row is read before anything is written over it.
    out.pixels.resize(std::max(pictureBytes, rawBytes));
    uint8_t* raw = out.pixels.data() + out.pixels.size() - rawBytes;
    std::vector<uint8_t> joined;
    const uint8_t* stream = chunks.pixelData.front();
    size_t streamBytes = chunks.pixelDataLengths.front();
    if (chunks.pixelData.size() > 1) {
        joined.reserve(chunks.compressedBytes);
        for (size_t i = 0; i < chunks.pixelData.size(); ++i) {
            joined.insert(joined.end(), chunks.pixelData[i], chunks.pixelData[i] + chunks.pixelDataLengths[i]);
        }
        stream = joined.data();
        streamBytes = joined.size();
    }
    size_t read = 0;
    if (libdeflate_zlib_decompress_ex(decompressor.get(), stream, streamBytes, raw, rawBytes, &read, nullptr) !=
            LIBDEFLATE_SUCCESS ||
        read != streamBytes) {
        return false;  // short, damaged, or more than the rows (or something after the stream)
    }
    std::array<uint8_t, 256 * 4> colours{};
    if (chunks.colourType == Palette) {
        colours = PaletteColours(chunks, order);
    }
    std::vector<uint8_t> rows(rowBytes * 2, 0);  // this row and the one above, unfiltered
    uint8_t* above = rows.data();
    uint8_t* row = rows.data() + rowBytes;
    const size_t pixelBytes = chunks.PixelBytes();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* filtered = raw + y * (rowBytes + 1);
        if (!Unfilter(filtered[0], filtered + 1, above, row, rowBytes, pixelBytes)) {
            return false;
        }
        Expand(chunks, colours, order, row, out.pixels.data() + y * chunks.width * 4);
        std::swap(above, row);
    }
    out.pixels.resize(pictureBytes);
    out.width = static_cast<int>(chunks.width);
    out.height = static_cast<int>(chunks.height);
    out.order = order;
    return true;
}

// libpng's simplified reader, straight into the bitmap (libpng puts blue first itself).
bool DecodeWithLibpng(const std::vector<uint8_t>& bytes, Bitmap::Order order, Bitmap& out) {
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
        return false;
    }
    out.order = order;
    return true;
}

} // namespace

bool PngFile::CanRead(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 33 || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0 ||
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

bool PngFile::DecodeItself(const std::vector<uint8_t>& bytes, Bitmap& out, Bitmap::Order order) {
    Chunks chunks;
    const bool decoded =
        ReadChunks(bytes, chunks) && chunks.plain && HoldsItsPixels(chunks) && DecodePlain(chunks, order, out);
    if (!decoded) {
        out = Bitmap{};
    }
    return decoded;
}

bool PngFile::Decode(const std::vector<uint8_t>& bytes, Bitmap& out, Bitmap::Order order) {
    if (DecodeItself(bytes, out, order)) {
        return true;
    }
    Chunks chunks;
    const bool decoded = ReadChunks(bytes, chunks) && HoldsItsPixels(chunks) && DecodeWithLibpng(bytes, order, out);
    if (!decoded) {
        out = Bitmap{};
    }
    return decoded;
}

} // namespace zb
