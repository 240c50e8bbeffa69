#pragma once
#include <cstdint>
#include <memory>

#include "engine/graphics/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zb {

struct SdlTextureRegistry;

// A texture of an SdlRenderer. It may outlive its renderer (a sprite cached after shutdown): the renderer
// destroys every SDL texture it made when it goes, and the handle here turns null.
class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<SdlTextureRegistry> registry,
               bool renderTarget = false);
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    ~SdlTexture() override;

    int Width() const override { return width; }
    int Height() const override { return height; }
    SDL_Texture* Handle() const { return handle; }
    // Every pixel is fully opaque: drawn untinted-alpha it needs no blending (much cheaper in software).
    bool IsOpaque() const override { return opaque; }
    void SetOpaque(bool value) { opaque = value; }
    Rect VisiblePart() const override { return visiblePart; }
    void SetVisiblePart(const Rect& part) { visiblePart = part; }
    // Drawn into (a camera's texture): what it shows changes from frame to frame.
    bool IsRenderTarget() const { return renderTarget; }
    // Unique among the textures made while the program runs (an address may be reused by a later texture).
    uint64_t Serial() const { return serial; }
    // The blend mode last set on the SDL texture, so it is changed only when needed.
    int blendMode = -1;
    // Samples with `mode` (an SDL_ScaleMode) from the next draw on. SDL's GL renderer changes a texture's
    // filter at once, not when the draws queued before run, so those are sent first when it changes.
    void UseScaleMode(SDL_Renderer* renderer, int mode);
    void Release();
    // The pixels of a software renderer's picture written in place (in its renderer's pixel format, `pitch`
    // bytes a row), for drawing it without SDL; null for others.
    void SetSoftwarePixels(const uint32_t* pixels, int pitch) {
        softwarePixels = pixels;
        softwarePitch = pitch;
    }
    const uint32_t* SoftwarePixels() const { return handle != nullptr ? softwarePixels : nullptr; }
    int SoftwarePitch() const { return softwarePitch; }

private:
    SDL_Texture* handle;
    int width;
    int height;
    bool opaque = false;
    Rect visiblePart{0, 0, 1, 1};
    bool renderTarget;
    int scaleMode = -1;  // as last set here; -1 until then
    const uint32_t* softwarePixels = nullptr;
    int softwarePitch = 0;
    uint64_t serial;
    std::shared_ptr<SdlTextureRegistry> registry;
};

} // namespace zb
