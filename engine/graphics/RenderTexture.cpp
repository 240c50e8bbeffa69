/*
 * Makes a drawable texture when it is first asked for, and remembers which renderer made it.
 */
#include "engine/graphics/RenderTexture.h"

#include <algorithm>

#include "engine/graphics/Renderer.h"

namespace zb {

RenderTexture::RenderTexture(int width, int height) : width(std::max(1, width)), height(std::max(1, height)) {}

Texture* RenderTexture::Get(Renderer& renderer) {
    // Another renderer gets a fresh texture of its own, in the same size.
    if (!texture || owner != &renderer) {
        texture = renderer.CreateRenderTarget(width, height);
        owner = &renderer;
    }
    return texture.get();
}

void RenderTexture::Release() {
    texture.reset();
    owner = nullptr;
}

} // namespace zb
