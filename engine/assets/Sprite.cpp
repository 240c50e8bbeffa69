/*
 * Moves a picture between its file, its decoded pixels, an alpha array for hit tests and a
 * renderer's texture. Drawing and hit testing both go through Decode, which takes the result of a
 * background decode if one was started and otherwise decodes on the spot. Without a file path
 * nothing can be decoded again, so the pixels then stay in memory.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>

#include "engine/assets/ComingPictures.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/graphics/Renderer.h"

namespace zb {

Sprite::Sprite(std::string path, std::string filePath, int width, int height, int svgSize)
    : path(std::move(path)), filePath(std::move(filePath)), width(width), height(height), svgSize(svgSize) {}

// Members are initialised in the order the class declares them, so width and height are read
// before pixels is moved from.
Sprite::Sprite(std::string path, Bitmap pixels, std::string filePath)
    : path(std::move(path)), filePath(std::move(filePath)), width(pixels.width), height(pixels.height),
      pixels(std::move(pixels)) {}

std::shared_ptr<Sprite> Sprite::Coming(std::string path, std::string filePath, int width, int height) {
    auto sprite = std::make_shared<Sprite>(std::move(path), std::move(filePath), width, height);
    sprite->coming = true;
    return sprite;
}

// Once false it stays false, and ComingPictures is not asked again.
bool Sprite::StillComing() {
    coming = coming && ComingPictures::StillComing(path);
    return coming;
}

bool Sprite::Decode() {
    if (!pixels.IsEmpty()) {
        return true;
    }
    if (StillComing()) {
        return false;  // not a failure: it is decoded once its file is in
    }
    if (decodeFailed || !CanDecodeAgain()) {
        return false;
    }
    Resources::NoteOpened(path);
    Bitmap decoded;
    bool ok = false;
    // get() waits for the thread and leaves the future invalid, so a later decode of the same
    // sprite takes the other branch.
    if (decoding.valid()) {
        Decoded result = decoding.get();
        ok = result.ok;
        decoded = std::move(result.pixels);
    } else {
        ok = Platform::Get().DecodeImage(filePath, svgSize, svgSize, decoded);
    }
    if (!ok || decoded.IsEmpty()) {
        Log::Error("resource '" + path + "' cannot be decoded from '" + filePath + "'");
        decodeFailed = true;
        return false;
    }
    if (decoded.width != width || decoded.height != height) {
        // The header said otherwise (the file changed since): the pixels are the truth.
        width = decoded.width;
        height = decoded.height;
    }
    pixels = std::move(decoded);
    return true;
}

const Bitmap& Sprite::Pixels() {
    Decode();
    return pixels;
}

float Sprite::AlphaAtUV(float u, float v) {
    if (u < 0 || v < 0 || u >= 1 || v >= 1) {
        return 0.0f;
    }
    if (alpha.empty()) {
        if (!Decode()) {
            return 0.0f;
        }
        alpha.resize(static_cast<size_t>(pixels.width) * pixels.height);
        for (size_t i = 0; i < alpha.size(); ++i) {
            // Four bytes a pixel with alpha last: pixel 2 has its alpha at byte 11.
            alpha[i] = pixels.pixels[i * 4 + 3];
        }
        if (CanDecodeAgain()) {
            pixels = Bitmap{};  // the alpha is all a touch needs; drawing decodes again
        }
    }
    // With a width of 200, u = 0.25 gives column 50.
    int x = std::clamp(static_cast<int>(u * width), 0, width - 1);
    int y = std::clamp(static_cast<int>(v * height), 0, height - 1);
    return alpha[static_cast<size_t>(y) * width + x] / 255.0f;
}

void Sprite::StartDecoding() {
    if (decoding.valid() || !pixels.IsEmpty() || decodeFailed || !CanDecodeAgain() || svgSize != 0 ||
        StillComing() || !Platform::Get().DecodesOnThreads()) {
        return;
    }
    Platform& platform = Platform::Get();
    // The task works on its own copy of the file path and never touches the sprite. Destroying the
    // sprite meanwhile waits for the task, as futures from std::async do.
    decoding = std::async(std::launch::async, [&platform, file = filePath] {
        Decoded result;
        result.ok = platform.DecodeImage(file, 0, 0, result.pixels);
        return result;
    });
}

Texture* Sprite::GetTexture(Renderer& renderer) {
    lastDrawnTime = Time::time;
    if ((!texture || textureOwner != &renderer) && Resources::GatheringPictures() && pixels.IsEmpty()) {
        StartDecoding();
        return nullptr;
    }
    // A texture belongs to the renderer that made it, so being drawn by another one drops it and
    // builds a new one.
    if (!texture || textureOwner != &renderer) {
        texture.reset();
        textureOwner = nullptr;
        if (!Decode()) {
            return nullptr;
        }
        if (CanDecodeAgain()) {
            // The texture takes the decoded pixels over (the software renderer keeps their very memory); they are
            // decoded again when needed.
            texture = renderer.CreateTexture(std::move(pixels));
            pixels = Bitmap{};
        } else {
            // With no file to go back to, the sprite keeps its pixels for the next texture.
            texture = renderer.CreateTexture(pixels);
        }
        textureOwner = &renderer;
    }
    return texture.get();
}

void Sprite::ReleaseTexture() {
    texture.reset();
    textureOwner = nullptr;
}

} // namespace zb
