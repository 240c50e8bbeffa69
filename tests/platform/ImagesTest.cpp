/*
 * Sends small pictures through SdlImages and back by way of a temporary folder: pixels built by
 * formula are written as PNG, decoded again and compared byte for byte, in RGBA and in blue-first
 * order. An SVG goes the other way only: it is drawn at a size the caller names and judged by its
 * centre pixel. The remaining tests cover input that must be refused and a PNG that carries no
 * alpha of its own.
 */
#include <gtest/gtest.h>

#include <array>

#include <SDL_image.h>

#include "platform/common/SdlImages.h"
#include "support/TempFolder.h"

using namespace zb;

TEST(Images, APngWrittenIsReadBackPixelForPixel) {
    TempFolder folder;
    Bitmap picture{3, 2, {}};
    // The factors keep every byte in range up to i = 5, which gives 200, 55, 35, 250. Pixel 0 is
    // 0, 255, 0, 0: wholly transparent yet green, so a writer that dropped or premultiplied the
    // colour under alpha would fail the comparison.
    for (int i = 0; i < 6; ++i) {
        picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i * 40),
                                                     static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 50)});
    }
    ASSERT_TRUE(SdlImages::SavePng(picture, folder / "p.png"));
    Bitmap read;
    // A size of 0 x 0 asks for the picture's own size, here 3 x 2.
    ASSERT_TRUE(SdlImages::Decode(folder / "p.png", 0, 0, read));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, picture.pixels);
}

TEST(Images, APngEncodedInMemoryIsReadBackPixelForPixel) {
    TempFolder folder;
    Bitmap picture{2, 3, {}};
    for (int i = 0; i < 6; ++i) {
        picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(255 - i * 30), static_cast<uint8_t>(i * 9),
                                                     static_cast<uint8_t>(i * 41), static_cast<uint8_t>(40 + i * 35)});
    }
    std::vector<uint8_t> bytes = SdlImages::EncodePng(picture);
    // The PNG signature alone takes eight bytes, so a real file must be longer.
    ASSERT_GT(bytes.size(), 8u);
    // Built from the iterators, not from a C string, since PNG data holds zero bytes that would
    // cut it short.
    folder.Write("m.png", std::string(bytes.begin(), bytes.end()));
    Bitmap read;
    ASSERT_TRUE(SdlImages::Decode(folder / "m.png", 0, 0, read));
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 3);
    EXPECT_EQ(read.pixels, picture.pixels);
    // A picture without pixels gives no bytes at all, not a PNG of size zero.
    EXPECT_TRUE(SdlImages::EncodePng(Bitmap{}).empty());
}

// A picture kept blue first (the software renderer's order) is written as the same picture, and a file is
// read in either order: a PNG through the game's reader, an SVG through SDL_image.
TEST(Images, APictureIsWrittenAndReadInEitherOrderOfItsBytes) {
    TempFolder folder;
    Bitmap picture{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        picture.pixels.insert(picture.pixels.end(), {static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i * 40),
                                                     static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 50)});
    }
    Bitmap blueFirst = picture;
    blueFirst.PutInOrder(Bitmap::Order::Bgra);
    // Guards the test itself: if both orders held the same bytes, the checks below would prove
    // nothing. Pixel 1, for one, changes from 40, 215, 7, 50 to 7, 215, 40, 50.
    ASSERT_NE(blueFirst.pixels, picture.pixels);
    ASSERT_TRUE(SdlImages::SavePng(blueFirst, folder / "saved.png"));
    const std::vector<uint8_t> encoded = SdlImages::EncodePng(blueFirst);
    folder.Write("encoded.png", std::string(encoded.begin(), encoded.end()));
    for (const char* file : {"saved.png", "encoded.png"}) {
        SCOPED_TRACE(file);
        Bitmap read;
        ASSERT_TRUE(SdlImages::Decode(folder / file, 0, 0, read));
        EXPECT_EQ(read.order, Bitmap::Order::Rgba);
        EXPECT_EQ(read.pixels, picture.pixels);
        // Decodes into the Bitmap already filled above, so the old pixels and order must be
        // replaced, not added to.
        ASSERT_TRUE(SdlImages::Decode(folder / file, 0, 0, read, Bitmap::Order::Bgra));
        EXPECT_EQ(read.order, Bitmap::Order::Bgra);
        EXPECT_EQ(read.pixels, blueFirst.pixels);
    }
    folder.Write("hex.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                 "<rect x='0' y='0' width='10' height='10' fill='#FFBA00'/></svg>");
    Bitmap svg;
    ASSERT_TRUE(SdlImages::Decode(folder / "hex.svg", 20, 20, svg, Bitmap::Order::Bgra));
    EXPECT_EQ(svg.order, Bitmap::Order::Bgra);
    // Column 10 of row 10 in a picture 20 wide: (10 * 20 + 10) * 4 = byte 840. Blue first, #FFBA00
    // reads 00, BA, FF, then alpha.
    const uint8_t* centre = &svg.pixels[(10 * 20 + 10) * 4];
    EXPECT_EQ((std::array<int, 4>{centre[0], centre[1], centre[2], centre[3]}),
              (std::array<int, 4>{0x00, 0xBA, 0xFF, 0xFF}));
}

TEST(Images, AnSvgIsDrawnAtTheAskedSize) {
    TempFolder folder;
    folder.Write("hex.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                 "<rect x='0' y='0' width='10' height='10' fill='#FFBA00'/></svg>");
    Bitmap read;
    ASSERT_TRUE(SdlImages::Decode(folder / "hex.svg", 40, 40, read));
    EXPECT_EQ(read.width, 40);
    EXPECT_EQ(read.height, 40);
    // The file says 10 x 10 but 40 x 40 was asked, so a row is 40 pixels and the centre starts at
    // byte (20 * 40 + 20) * 4 = 3280.
    const uint8_t* centre = &read.pixels[(20 * 40 + 20) * 4];
    EXPECT_EQ(centre[0], 0xFF);
    EXPECT_EQ(centre[1], 0xBA);
    EXPECT_EQ(centre[2], 0x00);
    EXPECT_EQ(centre[3], 0xFF);
}

TEST(Images, MissingOrBrokenFilesAreRefused) {
    TempFolder folder;
    // This file exists and can be opened, so its refusal has to come from the contents, unlike
    // that of missing.png.
    folder.Write("broken.png", "not a picture");
    Bitmap read;
    EXPECT_FALSE(SdlImages::Decode(folder / "missing.png", 0, 0, read));
    EXPECT_FALSE(SdlImages::Decode(folder / "broken.png", 0, 0, read));
    EXPECT_FALSE(SdlImages::SavePng(Bitmap{}, folder / "empty.png"));
}

TEST(Images, APngWithoutAnAlphaChannelIsReadOpaque) {
    // RGB pixels, three bytes each, in a file of their own kind (not the RGBA a Bitmap holds).
    TempFolder folder;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Rows are stepped by pitch because SDL may pad them: three RGB pixels take 9 bytes,
            // but the next row can start later than that.
            auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            p[0] = static_cast<uint8_t>(10 + x * 60);
            p[1] = static_cast<uint8_t>(200 - y * 90);
            p[2] = static_cast<uint8_t>(x * 30 + y * 7);
        }
    }
    ASSERT_EQ(IMG_SavePNG(rgb, (folder / "rgb.png").c_str()), 0);
    SDL_FreeSurface(rgb);
    Bitmap read;
    ASSERT_TRUE(SdlImages::Decode(folder / "rgb.png", 0, 0, read));
    // Asserted, not just expected, because the loop below indexes the pixels as 3 x 2 and could
    // run past a smaller picture.
    ASSERT_EQ(read.width, 3);
    ASSERT_EQ(read.height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = &read.pixels[(static_cast<size_t>(y) * 3 + x) * 4];
            // For x = 2, y = 1 the source bytes were 130, 110, 67; they are read back from byte (1
            // * 3 + 2) * 4 = 20, followed by the added alpha of 255.
            EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}),
                      (std::array<int, 4>{10 + x * 60, 200 - y * 90, x * 30 + y * 7, 255}))
                << x << "," << y;
        }
    }
}
