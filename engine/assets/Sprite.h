#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/core/Vector2.h"

namespace zb {

class Renderer;
class Texture;

// A picture loaded by resource path. Its size is known from the file's header when it is loaded; the pixels
// are decoded from the file the first time something needs them (drawing, hit testing, encoding) and dropped
// again once the texture holds them, so a picture costs memory only while it is on screen. Hit testing keeps
// just the picture's alpha. A picture made from pixels in memory (no file) keeps its pixels.
class Sprite {
public:
    // A picture of a content file, decoded on first use; `svgSize` is the raster size of an SVG file (0: PNG).
    Sprite(std::string path, std::string filePath, int width, int height, int svgSize = 0);
    // A picture from pixels in memory (or already decoded from `filePath`).
    Sprite(std::string path, Bitmap pixels, std::string filePath = "");
    // A PNG picture whose file is still to come (ComingPictures), of its announced size: it draws nothing, and
    // gives no pixels, until the file is in; from then on it is like any other.
    static std::shared_ptr<Sprite> Coming(std::string path, std::string filePath, int width, int height);

    const std::string& Path() const { return path; }
    // The decoded pixels, decoded now when they are not in memory; empty when the file cannot be decoded.
    const Bitmap& Pixels();
    Vector2 PixelSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Alpha 0..1 at a point given in 0..1 of the picture (u right, v down); 0 outside.
    float AlphaAtUV(float u, float v);

    // The texture on this renderer, made (from pixels decoded now if need be) when missing. While
    // Resources::GatherPictures is on, a picture without one starts decoding (StartDecoding) and gives none.
    Texture* GetTexture(Renderer& renderer);
    // Starts decoding a PNG file on a thread of its own, where the platform allows it; the next Pixels or
    // GetTexture takes the pixels, waiting for what is left. Nothing when they are there or under way.
    void StartDecoding();
    // True while the picture's file is still to come.
    bool StillComing();
    bool HasTexture() const { return texture != nullptr; }
    bool HasPixels() const { return !pixels.IsEmpty(); }
    // The game time (Time::time) at which the texture was last asked for.
    float LastDrawnTime() const { return lastDrawnTime; }
    // Frees the texture; the next draw makes it again from the file.
    void ReleaseTexture();

private:
    // Decodes the file into `pixels` once; false (with one log line, and never again) when it cannot.
    bool Decode();
    bool CanDecodeAgain() const { return !filePath.empty(); }

    struct Decoded {
        bool ok = false;
        Bitmap pixels;
    };

    std::string path;
    std::string filePath;
    int width = 0;
    int height = 0;
    int svgSize = 0;
    Bitmap pixels;
    std::future<Decoded> decoding;  // StartDecoding's, until Decode takes it
    bool decodeFailed = false;
    bool coming = false;  // the file was still to come when last asked
    std::vector<uint8_t> alpha;  // width * height, kept for hit tests once the pixels are dropped
    std::shared_ptr<Texture> texture;
    Renderer* textureOwner = nullptr;
    float lastDrawnTime = 0.0f;
};

} // namespace zb
