// The game's own PNG reader against SDL_image: the same pixels for every kind of PNG file it takes, and every
// other kind left to SDL_image.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <png.h>

#include "platform/common/FileBytes.h"
#include "platform/common/PngFile.h"
#include "platform/common/SdlImages.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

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
};

// The sample `i` of a picture written by WritePng (row after row, channel after channel).
int Sample(size_t i, int levels) { return static_cast<int>((i * 89 + i / 7) % static_cast<size_t>(levels)); }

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

} // namespace

TEST(PngFile, GivesSdlImagesPixelsForEveryKindItTakesAndLeavesTheRestToIt) {
    const Kind kinds[] = {
        // The content builder's kind: a palette with alphas between.
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, 200},
        {"palette, one transparent entry", PNG_COLOR_TYPE_PALETTE, 8, false, 1},
        {"palette, opaque", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette of 16", PNG_COLOR_TYPE_PALETTE, 4, false, 5},
        {"palette of 4", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette of 2", PNG_COLOR_TYPE_PALETTE, 1, false, 1},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"RGB, a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, 1},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"palette interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, 30},
        // libpng would round 16-bit samples and apply a gamma where SDL_image cuts and ignores: SDL_image's.
        {"RGBA of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 0, 0, false},
        {"grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16, false, 0, 0, false},
        {"RGB with a gamma of 1", PNG_COLOR_TYPE_RGB, 8, false, 0, 1.0, false},
        {"RGBA with a gamma of 1/2.2", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 1 / 2.2, false},
    };
    TempFolder folder;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string file = folder / "picture.png";
        ASSERT_TRUE(WritePng(kind, file, 37, 23));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(FileBytes::Read(file, bytes));
        EXPECT_EQ(PngFile::CanRead(bytes), kind.takenByPngFile);
        Bitmap ours, sdls;
        ASSERT_TRUE(SdlImages::Decode(file, 0, 0, ours));
        ASSERT_TRUE(SdlImages::DecodeWithSdl(file, 0, 0, sdls));
        EXPECT_EQ(ours.width, 37);
        EXPECT_EQ(ours.height, 23);
        EXPECT_EQ(ours.pixels, sdls.pixels);
        // Blue first (the software renderer's order), from either reader: the same pixels.
        Bitmap blueFirst;
        ASSERT_TRUE(SdlImages::Decode(file, 0, 0, blueFirst, Bitmap::Order::Bgra));
        EXPECT_EQ(blueFirst.order, Bitmap::Order::Bgra);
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
        ASSERT_TRUE(PngFile::Decode(bytes, ours));
        ASSERT_TRUE(SdlImages::DecodeWithSdl(entry.path().string(), 0, 0, sdls));
        ASSERT_EQ(ours.width, sdls.width);
        ASSERT_EQ(ours.height, sdls.height);
        ASSERT_TRUE(ours.pixels == sdls.pixels);
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}
