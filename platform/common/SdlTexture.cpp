/*
 * Keeps a picture either as an SDL texture or as its own pixels, which move into an SDL texture
 * the first time one is asked for. Blend and scale modes set before that are remembered and
 * applied when it is made. Each texture lists itself in the shared registry while it lives.
 * Release ends drawing for good but leaves the object valid.
 */
#include "platform/common/SdlTexture.h"

#include <cstring>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/common/SdlTextureRegistry.h"

namespace zb {

namespace {

// Raised before use, so the first texture gets 1 and none gets 0.
uint64_t lastSerial = 0;

} // namespace

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<SdlTextureRegistry> registry,
                       bool renderTarget)
    : handle(handle), width(width), height(height), renderTarget(renderTarget), serial(++lastSerial),
      registry(std::move(registry)) {
    this->registry->live.insert(this);
}

SdlTexture::SdlTexture(std::vector<uint8_t> pixels, int width, int height, SDL_Renderer* renderer,
                       uint32_t pixelFormat, int scaleMode, std::shared_ptr<SdlTextureRegistry> registry)
    : handle(nullptr), width(width), height(height), renderTarget(false), scaleMode(scaleMode),
      ownPixels(std::move(pixels)), owner(renderer), pixelFormat(pixelFormat), serial(++lastSerial),
      registry(std::move(registry)) {
    // Points into the vector's own memory, so it must be changed whenever `ownPixels` is dropped.
    softwarePixels = reinterpret_cast<const uint32_t*>(ownPixels.data());
    softwarePitch = width * 4;
    this->registry->live.insert(this);
}

SdlTexture::~SdlTexture() {
    registry->live.erase(this);
    Release();
}

// Once made, the texture is returned as it is. After a release or a failed making there are no own
// pixels left, so the answer stays null.
SDL_Texture* SdlTexture::Handle() {
    if (handle == nullptr && !released && !ownPixels.empty()) {
        MakeHandle();
    }
    return handle;
}

void SdlTexture::MakeHandle() {
    // A streaming texture of SDL's software renderer is a surface locked in place: its pixels stay where they
    // are for the texture's life, and the renderer keeps drawing from them.
    SDL_Texture* made = SDL_CreateTexture(owner, pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (made == nullptr || SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        if (made != nullptr) {
            SDL_DestroyTexture(made);
        }
        DropOwnPixels();  // not tried again each frame: the picture draws nothing from now on
        softwarePixels = nullptr;
        return;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Copied row by row because SDL's pitch may be wider than the picture's packed rows, 12
        // bytes for a width of 3.
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    ownPixels.data() + static_cast<size_t>(y) * row, row);
    }
    SDL_UnlockTexture(made);
    handle = made;
    if (blendMode != -1) {
        SDL_SetTextureBlendMode(handle, static_cast<SDL_BlendMode>(blendMode));
    }
    SDL_SetTextureScaleMode(handle, static_cast<SDL_ScaleMode>(scaleMode));
    // Moved to SDL's memory before the own pixels are freed, so drawing without SDL goes on from
    // the same picture.
    softwarePixels = static_cast<const uint32_t*>(pixels);
    softwarePitch = pitch;
    DropOwnPixels();
}

// Swapping with an empty vector gives the memory back; clear() would keep its capacity.
void SdlTexture::DropOwnPixels() { std::vector<uint8_t>().swap(ownPixels); }

void SdlTexture::SetBlendMode(int mode) {
    if (mode == blendMode) {
        return;
    }
    if (handle != nullptr) {
        SDL_SetTextureBlendMode(handle, static_cast<SDL_BlendMode>(mode));
    }
    // Kept even without an SDL texture, for MakeHandle to apply.
    blendMode = mode;
}

// A texture made elsewhere starts at -1, so SDL is asked once and the answer kept; if SDL fails,
// -1 is returned and the next call asks again.
int SdlTexture::ScaleMode() {
    if (scaleMode == -1 && handle != nullptr) {
        SDL_ScaleMode current = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(handle, &current) == 0) {
            scaleMode = current;
        }
    }
    return scaleMode;
}

void SdlTexture::UseScaleMode(SDL_Renderer* renderer, int mode) {
    if (released || mode == ScaleMode()) {
        return;
    }
    if (handle != nullptr) {
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(handle, static_cast<SDL_ScaleMode>(mode));
    }
    scaleMode = mode;
}

// May run more than once, as when the destructor follows an earlier release: the handle is nulled
// once destroyed.
void SdlTexture::Release() {
    if (handle != nullptr) {
        SDL_DestroyTexture(handle);
        handle = nullptr;
    }
    DropOwnPixels();
    softwarePixels = nullptr;
    released = true;
}

} // namespace zb
