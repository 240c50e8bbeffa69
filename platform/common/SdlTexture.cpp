#include "platform/common/SdlTexture.h"

#include <SDL.h>

#include "platform/common/SdlTextureRegistry.h"

namespace zb {

namespace {

uint64_t lastSerial = 0;

} // namespace

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<SdlTextureRegistry> registry,
                       bool renderTarget)
    : handle(handle), width(width), height(height), renderTarget(renderTarget), serial(++lastSerial),
      registry(std::move(registry)) {
    this->registry->live.insert(this);
}

SdlTexture::~SdlTexture() {
    registry->live.erase(this);
    Release();
}

void SdlTexture::UseScaleMode(SDL_Renderer* renderer, int mode) {
    if (handle == nullptr || mode == scaleMode) {
        return;
    }
    if (scaleMode == -1) {
        SDL_ScaleMode current = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(handle, &current) == 0 && current == mode) {
            scaleMode = mode;
            return;
        }
    }
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(handle, static_cast<SDL_ScaleMode>(mode));
    scaleMode = mode;
}

void SdlTexture::Release() {
    if (handle != nullptr) {
        SDL_DestroyTexture(handle);
        handle = nullptr;
    }
}

} // namespace zb
