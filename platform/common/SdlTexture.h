#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zb {

struct SdlTextureRegistry;

// A texture of an SdlRenderer. It may outlive its renderer (a sprite cached after shutdown): the renderer
// releases every texture it made when it goes, and a released texture draws nothing.
//
// A picture of SDL's software renderer keeps the very memory it was decoded into (its own pixels, in the
// renderer's pixel format): the renderer draws most pictures from them itself (SoftwarePixels), and SDL's
// texture of the picture is made only when SDL has to draw it (Handle), the pixels then moving into it. The
// first screen's pictures are then never copied, and no memory is cleared for them first.
class SdlTexture : public Texture {
public:
    // An SDL texture made already (a GL renderer's picture, a render target, a copy at a shown size).
    SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<SdlTextureRegistry> registry,
               bool renderTarget = false);
    // A software renderer's picture in its own pixels: rows of width * 4 bytes in `pixelFormat`, sampled with
    // `scaleMode` (an SDL_ScaleMode) once SDL draws it.
    SdlTexture(std::vector<uint8_t> pixels, int width, int height, SDL_Renderer* renderer, uint32_t pixelFormat,
               int scaleMode, std::shared_ptr<SdlTextureRegistry> registry);
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    ~SdlTexture() override;

    int Width() const override { return width; }
    int Height() const override { return height; }
    // SDL's texture of the picture, made now from its own pixels the first time; null once released (or when
    // SDL cannot make it).
    SDL_Texture* Handle();
    // Released with its renderer: nothing of it is left to draw.
    bool Released() const { return released; }
    // Every pixel is fully opaque: drawn untinted-alpha it needs no blending (much cheaper in software).
    bool IsOpaque() const override { return opaque; }
    void SetOpaque(bool value) { opaque = value; }
    Rect VisiblePart() const override { return visiblePart; }
    void SetVisiblePart(const Rect& part) { visiblePart = part; }
    // Drawn into (a camera's texture): what it shows changes from frame to frame.
    bool IsRenderTarget() const { return renderTarget; }
    // Unique among the textures made while the program runs (an address may be reused by a later texture).
    uint64_t Serial() const { return serial; }
    // The blend mode (an SDL_BlendMode) it is drawn with, set on SDL's texture only when it changes; -1 until
    // it is first set.
    int BlendMode() const { return blendMode; }
    void SetBlendMode(int mode);
    // The SDL_ScaleMode it samples with.
    int ScaleMode();
    // Samples with `mode` (an SDL_ScaleMode) from the next draw on. SDL's GL renderer changes a texture's
    // filter at once, not when the draws queued before run, so those are sent first when it changes.
    void UseScaleMode(SDL_Renderer* renderer, int mode);
    void Release();
    // The pixels of a software renderer's picture (in its renderer's pixel format, SoftwarePitch bytes a row),
    // for drawing it without SDL; null for others, and once released.
    const uint32_t* SoftwarePixels() const { return released ? nullptr : softwarePixels; }
    int SoftwarePitch() const { return softwarePitch; }

private:
    // SDL's texture made from the picture's own pixels, which move into it.
    void MakeHandle();
    // Frees the picture's own pixels (they moved into SDL's texture, or it is released).
    void DropOwnPixels();

    SDL_Texture* handle;
    int width;
    int height;
    bool released = false;
    bool opaque = false;
    Rect visiblePart{0, 0, 1, 1};
    bool renderTarget;
    int blendMode = -1;
    int scaleMode = -1;  // as last set here; -1 until then
    // A software renderer's picture until SDL's texture is made of it: the pixels, and what makes the texture.
    std::vector<uint8_t> ownPixels;
    SDL_Renderer* owner = nullptr;
    uint32_t pixelFormat = 0;
    const uint32_t* softwarePixels = nullptr;
    int softwarePitch = 0;
    uint64_t serial;
    std::shared_ptr<SdlTextureRegistry> registry;
};

} // namespace zb
