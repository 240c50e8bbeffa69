/*
 * Builds a PNG in memory from a bitmap's RGBA bytes. Encode lays the rows out with their filter
 * bytes, wraps them in a zlib stream of stored blocks closed by an Adler-32, and passes each body
 * to PutChunk, which adds length, type and CRC. PNG's integers and zlib's checksum are big-endian
 * and go through PutU32, whereas the stored blocks' lengths are little-endian and written byte by
 * byte.
 */
#include "game/Popups/PngEncoder.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The length counts the body alone, while the CRC covers type and body, hence the joined buffer.
// The type must have at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    PutU32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32(out, PngEncoder::Crc32(typed.data(), typed.size()));
}
} // namespace

uint32_t PngEncoder::Crc32(const uint8_t* data, size_t length, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    // Inverted on entry and again on return, so a previous result passed as crc continues the
    // checksum: the CRC of "AB" equals that of "B" started from the CRC of "A".
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// For the single byte 97, a becomes 98 and b becomes 98, giving 0x00620062.
uint32_t PngEncoder::Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngEncoder::Encode(const zb::Bitmap& bitmap) {
    if (bitmap.IsEmpty() || bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
        return {};
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(bitmap.width));
    PutU32(header, static_cast<uint32_t>(bitmap.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    PutChunk(out, "IHDR", header);

    // Each row starts with filter type 0 (none).
    const size_t rowBytes = static_cast<size_t>(bitmap.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        raw.push_back(0);
        auto row = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    std::vector<uint8_t> zlib = {0x78, 0x01};
    size_t offset = 0;
    do {
        // A stored block's length field has 16 bits: 70000 raw bytes become blocks of 65535 and
        // 4465, and just the second carries the final flag.
        size_t length = std::min<size_t>(65535, raw.size() - offset);
        bool last = offset + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<uint8_t>(length));
        zlib.push_back(static_cast<uint8_t>(length >> 8));
        // The length's complement follows it, low byte first: a length of 5 is written as 05 00 FA
        // FF.
        zlib.push_back(static_cast<uint8_t>(~length));
        zlib.push_back(static_cast<uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutU32(zlib, Adler32(raw));
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", {});
    return out;
}
