/*
 * Encodes bitmaps with PngEncoder and takes the resulting bytes apart again with small readers
 * written here. Chunks splits a file into its typed parts and checks their CRCs, Unstore turns the
 * image data back into raw rows, and the main test compares those rows with the source pixels. The
 * readers borrow the encoder's own Crc32 and Adler32, so a separate test pins both to known check
 * values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/Popups/PngEncoder.h"

namespace {
// High byte first, as PNG and the zlib trailer store numbers: 00 00 00 C8 gives 200. Four bytes
// must exist from `at` on.
uint32_t ReadU32(const std::vector<uint8_t>& data, size_t at) {
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> body;
    bool crcOk = false;
};

std::vector<Chunk> Chunks(const std::vector<uint8_t>& file) {
    std::vector<Chunk> chunks;
    size_t at = 8;
    // Around its body a chunk has 12 bytes: 4 of length, 4 of type and 4 of CRC.
    while (at + 12 <= file.size()) {
        uint32_t length = ReadU32(file, at);
        Chunk chunk;
        chunk.type.assign(file.begin() + at + 4, file.begin() + at + 8);
        chunk.body.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
        uint32_t crc = ReadU32(file, at + 8 + length);
        // The CRC covers type and body but not the length field, hence the start at + 4 and the 4
        // extra bytes.
        chunk.crcOk = crc == PngEncoder::Crc32(file.data() + at + 4, length + 4);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

// Undoes stored deflate blocks (all the encoder writes).
std::vector<uint8_t> Unstore(const std::vector<uint8_t>& zlib) {
    std::vector<uint8_t> out;
    // Steps over the two-byte zlib header.
    size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= zlib.size()) {
        last = zlib[at] & 1;
        EXPECT_EQ(zlib[at] & 6, 0) << "only stored blocks";
        // Block lengths are low byte first, unlike the numbers ReadU32 reads; the second field is
        // the length with all 16 bits flipped.
        size_t length = zlib[at + 1] | (zlib[at + 2] << 8);
        size_t inverse = zlib[at + 3] | (zlib[at + 4] << 8);
        EXPECT_EQ(length ^ 0xFFFF, inverse);
        out.insert(out.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
        at += 5 + length;
    }
    // After the last block `at` stands on the checksum of the unpacked data.
    EXPECT_EQ(ReadU32(zlib, at), PngEncoder::Adler32(out));
    return out;
}
} // namespace

TEST(PngEncoderTest, ChecksumsMatchTheirStandardCheckValues) {
    const char* digits = "123456789";
    EXPECT_EQ(PngEncoder::Crc32(reinterpret_cast<const uint8_t*>(digits), 9), 0xCBF43926u);
    std::string word = "Wikipedia";
    EXPECT_EQ(PngEncoder::Adler32(std::vector<uint8_t>(word.begin(), word.end())), 0x11E60398u);
}

TEST(PngEncoderTest, FileHoldsTheHeaderAndEveryPixelRowByRow) {
    // Wide enough that the image data needs more than one stored block.
    zb::Bitmap bitmap;
    bitmap.width = 200;
    bitmap.height = 90;
    bitmap.pixels.resize(size_t(bitmap.width) * bitmap.height * 4);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        // A row is 800 bytes and 800 * 7 leaves 224 modulo 256, so neighbouring rows differ and a
        // swapped or repeated row shows up.
        bitmap.pixels[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    std::vector<uint8_t> file = PngEncoder::Encode(bitmap);
    ASSERT_GT(file.size(), 8u);
    EXPECT_EQ(0, std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8));

    std::vector<Chunk> chunks = Chunks(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (auto& chunk : chunks) {
        EXPECT_TRUE(chunk.crcOk) << chunk.type;
    }
    EXPECT_EQ(ReadU32(chunks[0].body, 0), 200u);
    EXPECT_EQ(ReadU32(chunks[0].body, 4), 90u);
    EXPECT_EQ(chunks[0].body[8], 8);  // bits per channel
    EXPECT_EQ(chunks[0].body[9], 6);  // RGBA

    std::vector<uint8_t> raw = Unstore(chunks[1].body);
    // Each row has one filter byte before its 800 pixel bytes: 90 * 801 = 72090, above the 65535 a
    // stored block can hold.
    ASSERT_EQ(raw.size(), size_t(90) * (200 * 4 + 1));
    for (int y = 0; y < 90; ++y) {
        const uint8_t* row = raw.data() + size_t(y) * (200 * 4 + 1);
        ASSERT_EQ(row[0], 0) << "filter of row " << y;
        ASSERT_EQ(0, std::memcmp(row + 1, bitmap.pixels.data() + size_t(y) * 200 * 4, 200 * 4)) << "row " << y;
    }
}

TEST(PngEncoderTest, EmptyOrShortBitmapGivesNoFile) {
    zb::Bitmap empty;
    EXPECT_TRUE(PngEncoder::Encode(empty).empty());
    zb::Bitmap shortOne;
    shortOne.width = 4;
    shortOne.height = 4;
    // 4 x 4 pixels need 64 bytes, so 10 are too few.
    shortOne.pixels.resize(10);
    EXPECT_TRUE(PngEncoder::Encode(shortOne).empty());
}
