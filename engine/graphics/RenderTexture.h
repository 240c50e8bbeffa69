#pragma once
#include <memory>

namespace zb {

class Renderer;
class Texture;

// A picture that a camera draws into and a RawImage shows. The texture itself is made by the renderer the
// first time it is needed, and can be lost (the device dropped graphics resources): IsCreated tells, and the
// next Get makes a fresh one.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // The renderer's texture, created on first use (or when the renderer changed).
    Texture* Get(Renderer& renderer);
    // The texture if it exists, else null; never creates.
    Texture* Existing() const { return texture.get(); }
    bool IsCreated() const { return texture != nullptr; }
    void Release();

private:
    int width;
    int height;
    std::shared_ptr<Texture> texture;
    Renderer* owner = nullptr;
};

} // namespace zb
