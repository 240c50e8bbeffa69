#pragma once
#include <memory>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/core/Vector2.h"

namespace zb {

class Renderer;
class Texture;

// A picture loaded by resource path. Keeps its pixels (for alpha hit testing) and makes its texture the
// first time it is drawn.
class Sprite {
public:
    Sprite(std::string path, Bitmap pixels);

    const std::string& Path() const { return path; }
    const Bitmap& Pixels() const { return pixels; }
    Vector2 PixelSize() const { return {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}; }
    // Alpha 0..1 at a point given in 0..1 of the picture (u right, v down); 0 outside.
    float AlphaAtUV(float u, float v) const;

    Texture* GetTexture(Renderer& renderer);

private:
    std::string path;
    Bitmap pixels;
    std::shared_ptr<Texture> texture;
    Renderer* textureOwner = nullptr;
};

} // namespace zb
