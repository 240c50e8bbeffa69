#include "engine/assets/Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace zb {

Sprite::Sprite(std::string path, Bitmap pixels) : path(std::move(path)), pixels(std::move(pixels)) {}

float Sprite::AlphaAtUV(float u, float v) const {
    if (pixels.IsEmpty() || u < 0 || v < 0 || u >= 1 || v >= 1) {
        return 0.0f;
    }
    int x = std::clamp(static_cast<int>(u * pixels.width), 0, pixels.width - 1);
    int y = std::clamp(static_cast<int>(v * pixels.height), 0, pixels.height - 1);
    return pixels.AlphaAt(x, y) / 255.0f;
}

Texture* Sprite::GetTexture(Renderer& renderer) {
    if (!texture || textureOwner != &renderer) {
        texture = renderer.CreateTexture(pixels);
        textureOwner = &renderer;
    }
    return texture.get();
}

} // namespace zb
