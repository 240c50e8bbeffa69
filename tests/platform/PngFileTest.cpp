// The game's own PNG reader against SDL_image: the same pixels for every kind of PNG file it takes, and every
// other kind left to SDL_image.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <libdeflate.h>
#include <png.h>

#include "platform/common/FileBytes.h"
#include "platform/common/PngFile.h"
#include "platform/common/SdlImages.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

const uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A small PNG file of one kind, written by libpng: `samples` holds each row's samples as the format stores them
// before packing (one byte a sample, or two for 16 bits).
struct Kind {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced = false;
    int transparentEntries = 0;  // palette: this many entries with alpha; other types: one transparent colour
    double gamma = 0;            // a gAMA chunk of the file's own (0: none)
    bool takenByPngFile = true;
    bool decodedItself = true;   // by PngFile itself rather than libpng
    int filters = PNG_ALL_FILTERS;  // the filters libpng may choose among for the rows
};

// The sample `i` of a picture written by WritePng (row after row, channel after channel): scattered, so that
// every filter meets every case of its arithmetic (Paeth's ties among them).
int Sample(size_t i, int levels) {
    uint32_t spread = (static_cast<uint32_t>(i) + 1) * 0x9E3779B9u;
    spread = (spread ^ (spread >> 16)) * 0x85EBCA6Bu;
    spread = (spread ^ (spread >> 13)) * 0xC2B2AE35u;
    spread ^= spread >> 16;
    return static_cast<int>((spread >> 24) % static_cast<uint32_t>(levels));
}

int Channels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette
    }
}

bool WritePng(const Kind& kind, const std::string& filePath, int width, int height) {
    FILE* file = std::fopen(filePath.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int levels = 1 << std::min(kind.bitDepth, 8);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(static_cast<size_t>(levels));
        for (int i = 0; i < levels; ++i) {
            palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                          static_cast<png_byte>(i * i)};
        }
        png_set_PLTE(png, info, palette.data(), levels);
        if (kind.transparentEntries > 0) {
            std::vector<png_byte> alpha(static_cast<size_t>(kind.transparentEntries));
            for (int i = 0; i < kind.transparentEntries; ++i) {
                // One entry wholly transparent and the rest opaque, or alphas between.
                alpha[i] = kind.transparentEntries == 1 ? 0 : static_cast<png_byte>(i * 255 / kind.transparentEntries);
            }
            png_set_tRNS(png, info, alpha.data(), kind.transparentEntries, nullptr);
        }
    } else if (kind.transparentEntries > 0) {
        png_color_16 colour{};
        colour.gray = colour.red = 1;
        colour.green = 2 % levels;
        colour.blue = 3 % levels;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (kind.gamma > 0) {
        png_set_gAMA(png, info, kind.gamma);
    }
    png_set_filter(png, 0, kind.filters);
    png_write_info(png, info);
    if (kind.bitDepth < 8) {
        png_set_packing(png);
    }
    if (kind.bitDepth == 16) {
        png_set_swap(png);  // rows below are written least significant byte first
    }
    const int channels = Channels(kind.colourType);
    const int bytesPerSample = kind.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> rows(static_cast<size_t>(width) * height * channels * bytesPerSample);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<png_byte>(Sample(i, bytesPerSample == 2 ? 256 : levels));
    }
    std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rowPointers[y] = rows.data() + static_cast<size_t>(y) * width * channels * bytesPerSample;
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// A PNG file put together chunk by chunk, so that a test can damage any part of it.
void PutBigEndian(std::vector<uint8_t>& to, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        to.push_back(static_cast<uint8_t>(value >> shift));
    }
}

std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk;
    PutBigEndian(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    PutBigEndian(chunk, libdeflate_crc32(0, chunk.data() + 4, data.size() + 4));
    return chunk;
}

std::vector<uint8_t> Header(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType) {
    std::vector<uint8_t> data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    data.insert(data.end(), {bitDepth, colourType, 0, 0, 0});
    return Chunk("IHDR", data);
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& bytes) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(9);
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, bytes.size()));
    out.resize(libdeflate_zlib_compress(compressor, bytes.data(), bytes.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

std::vector<uint8_t> PngOf(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> file(std::begin(Signature), std::end(Signature));
    for (const auto& chunk : chunks) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// libpng's simplified reader on its own, as the game read every picture before it decoded the plain ones itself.
bool DecodeWithLibpng(const std::vector<uint8_t>& bytes, Bitmap& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

} // namespace

TEST(PngFile, GivesSdlImagesPixelsForEveryKindItTakesAndLeavesTheRestToIt) {
    const bool itself = true;
    const bool libpng = false;
    const bool sdl = false;
    const Kind kinds[] = {
        // The content builder's kind: a palette with alphas between.
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, 200},
        {"palette, one transparent entry", PNG_COLOR_TYPE_PALETTE, 8, false, 1},
        {"palette, opaque", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette of 16", PNG_COLOR_TYPE_PALETTE, 4, false, 5},
        {"palette of 4", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette of 2", PNG_COLOR_TYPE_PALETTE, 1, false, 1},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, 0, 0, true, libpng},
        {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, 0, 0, true, libpng},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"RGB, a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, 1, 0, true, libpng},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 0, 0, true, libpng},
        {"palette interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, 30, 0, true, libpng},
        // Each of the five row filters alone, over whole pixels of several bytes and over packed indices.
        {"RGBA, rows unfiltered", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 0, true, itself, PNG_FILTER_NONE},
        {"RGBA, rows by Sub", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 0, true, itself, PNG_FILTER_SUB},
        {"RGB, rows by Up", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, true, itself, PNG_FILTER_UP},
        {"grey with alpha, rows by Average", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 0, 0, true, itself, PNG_FILTER_AVG},
        {"RGB, rows by Paeth", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, true, itself, PNG_FILTER_PAETH},
        {"palette of 16, rows by Paeth", PNG_COLOR_TYPE_PALETTE, 4, false, 5, 0, true, itself, PNG_FILTER_PAETH},
        {"palette, rows by Average", PNG_COLOR_TYPE_PALETTE, 8, false, 9, 0, true, itself, PNG_FILTER_AVG},
        // libpng would round 16-bit samples and apply a gamma where SDL_image cuts and ignores: SDL_image's.
        {"RGBA of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 0, 0, sdl, libpng},
        {"grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, 0, 0, sdl, libpng},
        {"RGB with a gamma of 1", PNG_COLOR_TYPE_RGB, 8, false, 0, 1.0, sdl, libpng},
        {"RGBA with a gamma of 1/2.2", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 1 / 2.2, sdl, libpng},
    };
    TempFolder folder;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string file = folder / "picture.png";
        ASSERT_TRUE(WritePng(kind, file, 37, 23));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(FileBytes::Read(file, bytes));
        EXPECT_EQ(PngFile::CanRead(bytes), kind.takenByPngFile);
        Bitmap ours, sdls, itself;
        ASSERT_TRUE(SdlImages::Decode(file, 0, 0, ours));
        ASSERT_TRUE(SdlImages::DecodeWithSdl(file, 0, 0, sdls));
        EXPECT_EQ(ours.width, 37);
        EXPECT_EQ(ours.height, 23);
        EXPECT_EQ(ours.pixels, sdls.pixels);
        ASSERT_EQ(PngFile::DecodeItself(bytes, itself), kind.decodedItself);
        EXPECT_TRUE(itself.pixels == (kind.decodedItself ? ours.pixels : std::vector<uint8_t>{}));
        // Blue first (the software renderer's order), from either reader: the same pixels.
        Bitmap blueFirst, blueFirstItself;
        ASSERT_TRUE(SdlImages::Decode(file, 0, 0, blueFirst, Bitmap::Order::Bgra));
        EXPECT_EQ(blueFirst.order, Bitmap::Order::Bgra);
        ASSERT_EQ(PngFile::DecodeItself(bytes, blueFirstItself, Bitmap::Order::Bgra), kind.decodedItself);
        EXPECT_TRUE(blueFirstItself.pixels == (kind.decodedItself ? blueFirst.pixels : std::vector<uint8_t>{}));
        blueFirst.PutInOrder(Bitmap::Order::Rgba);
        EXPECT_EQ(blueFirst.pixels, sdls.pixels);
    }
}

// SDL_image reads a grey picture with a transparent level in false colours (it makes a palette of its own for
// the transparent level); libpng reads its greys.
TEST(PngFile, ReadsTheGreysOfAGreyPictureWithATransparentLevel) {
    TempFolder folder;
    const Kind grey{"grey, a transparent level", PNG_COLOR_TYPE_GRAY, 8, false, 1};
    ASSERT_TRUE(WritePng(grey, folder / "grey.png", 37, 23));
    Bitmap read;
    ASSERT_TRUE(SdlImages::Decode(folder / "grey.png", 0, 0, read));
    ASSERT_EQ(read.pixels.size(), 37u * 23u * 4u);
    for (size_t i = 0; i < 37u * 23u; ++i) {
        const int level = Sample(i, 256);
        const int alpha = level == 1 ? 0 : 255;  // WritePng's transparent level
        ASSERT_EQ((std::array<int, 4>{read.pixels[i * 4], read.pixels[i * 4 + 1], read.pixels[i * 4 + 2],
                                      read.pixels[i * 4 + 3]}),
                  (std::array<int, 4>{level, level, level, alpha}))
            << i;
    }
}

TEST(PngFile, RefusesWhatIsNotAWholePng) {
    TempFolder folder;
    const Kind rgba{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8};
    ASSERT_TRUE(WritePng(rgba, folder / "whole.png", 9, 9));
    std::vector<uint8_t> whole;
    ASSERT_TRUE(FileBytes::Read(folder / "whole.png", whole));
    Bitmap read;
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    EXPECT_FALSE(PngFile::Decode(cut, read));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_FALSE(PngFile::CanRead({'n', 'o', 't'}));
    EXPECT_FALSE(PngFile::Decode({'n', 'o', 't'}, read));
    std::vector<uint8_t> none;
    EXPECT_FALSE(FileBytes::Read(folder / "missing.png", none));
    EXPECT_FALSE(FileBytes::Read(folder.Path(), none));  // a folder
}

TEST(PngFile, EveryPictureOfTheContentIsReadAsSdlImageReadsIt) {
    const std::filesystem::path root(ZB_RESOURCES_DIR);
    ASSERT_TRUE(std::filesystem::is_directory(root)) << "build the content first";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(FileBytes::Read(entry.path().string(), bytes));
        EXPECT_TRUE(PngFile::CanRead(bytes));
        Bitmap ours, sdls;
        ASSERT_TRUE(PngFile::DecodeItself(bytes, ours));  // not left to libpng's slower inflate
        ASSERT_TRUE(SdlImages::DecodeWithSdl(entry.path().string(), 0, 0, sdls));
        ASSERT_EQ(ours.width, sdls.width);
        ASSERT_EQ(ours.height, sdls.height);
        ASSERT_TRUE(ours.pixels == sdls.pixels);
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

// Files damaged or lying in their chunks: each read as libpng reads it (the same pixels, or a failure, never a
// read or write outside the file or the picture), and a header declaring more pixels than its data could hold
// refused before any memory is set aside for them.
TEST(PngFile, ReadsDamagedAndLyingFilesAsLibpngDoesOrRefusesThem) {
    const uint32_t width = 23;
    const uint32_t height = 11;
    // A palette of three entries, the first two with alphas; rows of indices 0-2 (filter byte 0 each).
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (uint32_t x = 0; x < width; ++x) {
            rows.push_back(static_cast<uint8_t>((x + y) % 3));
        }
    }
    const std::vector<uint8_t> palette = {200, 10, 30, 40, 220, 60, 70, 80, 250};
    const std::vector<uint8_t> alphas = {0, 128};
    const std::vector<uint8_t> header = Header(width, height, 8, PNG_COLOR_TYPE_PALETTE);
    const std::vector<uint8_t> plte = Chunk("PLTE", palette);
    const std::vector<uint8_t> trns = Chunk("tRNS", alphas);
    const std::vector<uint8_t> stream = Compressed(rows);
    const std::vector<uint8_t> idat = Chunk("IDAT", stream);
    const std::vector<uint8_t> iend = Chunk("IEND", {});
    auto withRows = [&](const std::vector<uint8_t>& someRows) {
        return PngOf({header, plte, trns, Chunk("IDAT", Compressed(someRows)), iend});
    };
    auto damaged = [](std::vector<uint8_t> chunk, size_t at, uint8_t value) {
        chunk[at] = value;
        return chunk;
    };
    std::vector<uint8_t> beyondPalette = rows;  // indices 3-255 where the palette has three entries
    for (size_t i = 0; i < beyondPalette.size(); ++i) {
        if (i % (width + 1) != 0) {
            beyondPalette[i] = static_cast<uint8_t>(i * 7);
        }
    }
    std::vector<uint8_t> badFilter = rows;
    badFilter[(width + 1) * 4] = 5;
    std::vector<uint8_t> streamThenMore = stream;
    streamThenMore.insert(streamThenMore.end(), {1, 2, 3});
    std::vector<uint8_t> wrongSum = stream;
    wrongSum.back() ^= 1;
    const size_t third = stream.size() / 3;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool decodedItself;
    };
    const Case cases[] = {
        {"whole", PngOf({header, plte, trns, idat, iend}), true},
        {"its data in three IDAT chunks",
         PngOf({header, plte, trns, Chunk("IDAT", {stream.begin(), stream.begin() + third}),
                Chunk("IDAT", {stream.begin() + third, stream.end() - 1}), Chunk("IDAT", {stream.end() - 1, stream.end()}),
                iend}),
         true},
        {"indices beyond its palette", withRows(beyondPalette), true},
        {"no alphas", PngOf({header, plte, idat, iend}), true},
        {"wider than its rows", PngOf({Header(width + 1, height, 8, 3), plte, trns, idat, iend}), false},
        {"taller than its rows", PngOf({Header(width, height + 1, 8, 3), plte, trns, idat, iend}), false},
        {"fewer rows than its data", PngOf({Header(width, height - 1, 8, 3), plte, trns, idat, iend}), false},
        {"data cut short", PngOf({header, plte, trns, Chunk("IDAT", {stream.begin(), stream.end() - 9}), iend}), false},
        {"no data", PngOf({header, plte, trns, iend}), false},
        {"an unknown filter", withRows(badFilter), false},
        {"bytes after its stream", PngOf({header, plte, trns, Chunk("IDAT", streamThenMore), iend}), false},
        {"a wrong sum at the stream's end", PngOf({header, plte, trns, Chunk("IDAT", wrongSum), iend}), false},
        {"a wrong CRC on its data", PngOf({header, plte, trns, damaged(idat, idat.size() - 1, idat.back() ^ 1), iend}),
         false},
        {"a wrong CRC on its alphas", PngOf({header, plte, damaged(trns, trns.size() - 1, trns.back() ^ 1), idat, iend}),
         false},
        {"more alphas than palette entries", PngOf({header, plte, Chunk("tRNS", {1, 2, 3, 4}), idat, iend}), false},
        {"a palette of 4 bits with 17 entries",
         PngOf({Header(width, height, 4, 3), Chunk("PLTE", std::vector<uint8_t>(51, 9)), idat, iend}), false},
        {"no palette", PngOf({header, idat, iend}), false},
        {"a chunk longer than the file", PngOf({header, plte, trns, damaged(idat, 0, 0x7f)}), false},
        {"no end", PngOf({header, plte, trns, idat}), false},
        {"cut in its end", [&] {
             std::vector<uint8_t> file = PngOf({header, plte, trns, idat, iend});
             file.resize(file.size() - 3);
             return file;
         }(), false},
        {"a text after its data", PngOf({header, plte, trns, idat, Chunk("tEXt", {'a', 0, 'b'}), iend}), false},
        {"no width", PngOf({Header(0, height, 8, 3), plte, trns, idat, iend}), false},
        {"wider than libpng takes", PngOf({Header(1000001, 1, 8, 3), plte, trns, idat, iend}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap ours, itself, libpngs;
        const bool read = PngFile::Decode(c.file, ours);
        ASSERT_EQ(read, DecodeWithLibpng(c.file, libpngs));
        if (read) {
            EXPECT_EQ(ours.width, libpngs.width);
            EXPECT_EQ(ours.height, libpngs.height);
            EXPECT_TRUE(ours.pixels == libpngs.pixels);
        } else {
            EXPECT_TRUE(ours.IsEmpty());
            EXPECT_TRUE(ours.pixels.empty());
        }
        ASSERT_EQ(PngFile::DecodeItself(c.file, itself), c.decodedItself);
        EXPECT_TRUE(itself.pixels == (c.decodedItself ? libpngs.pixels : std::vector<uint8_t>{}));
    }
    // Sides libpng takes, a million pixels each way, over a few hundred bytes of data: no terabytes set aside.
    for (const auto& file : {PngOf({Header(1000000, 1000000, 8, 3), plte, trns, idat, iend}),
                             PngOf({Header(1000000, 1000000, 8, PNG_COLOR_TYPE_RGB_ALPHA), idat, iend}),
                             PngOf({Header(40000, 30000, 8, 3), plte, trns, idat, iend})}) {
        Bitmap read;
        EXPECT_FALSE(PngFile::Decode(file, read));
        EXPECT_TRUE(read.pixels.empty());
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(width + 1) * height);
}
