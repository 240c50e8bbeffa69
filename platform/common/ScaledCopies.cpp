#include "platform/common/ScaledCopies.h"

#include <cmath>

#include <SDL.h>

#include "platform/common/SdlTexture.h"

namespace zb {

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, std::shared_ptr<SdlTextureRegistry> registry,
                           uint32_t pixelFormat, bool bakesTints)
    : renderer(renderer), registry(std::move(registry)), pixelFormat(pixelFormat), bakesTints(bakesTints) {}

SdlTexture* ScaledCopies::Get(SdlTexture& source, const Rect& uv, Box shown, Box kept, Tint tint, bool& tinted,
                              bool& made) {
    tinted = false;
    made = false;
    if (source.IsRenderTarget() || source.Handle() == nullptr || kept.width <= 0 || kept.height <= 0) {
        return nullptr;
    }
    auto key = [&](Tint baked) {
        return Key{source.Serial(), uv.x,          uv.y,          uv.width,     uv.height,      shown.width,
                   shown.height,    kept.x - shown.x, kept.y - shown.y, kept.width, kept.height, baked.Packed()};
    };
    if (bakesTints && !tint.IsNone()) {
        Key tintedKey = key(tint);
        if (SdlTexture* copy = Find(tintedKey)) {
            tinted = true;
            return copy;
        }
        if (Steady(tintedKey)) {
            made = true;
            if (SdlTexture* copy = Make(tintedKey, source, uv, shown, kept, tint)) {
                tinted = true;
                return copy;
            }
        }
    }
    const bool ownSize =
        shown.width == static_cast<int>(std::lround(uv.width * static_cast<float>(source.Width()))) &&
        shown.height == static_cast<int>(std::lround(uv.height * static_cast<float>(source.Height())));
    if (ownSize) {
        return nullptr;  // a plain copy at its own size would be (part of) the picture itself
    }
    Key plainKey = key(Tint{});
    if (SdlTexture* copy = Find(plainKey)) {
        return copy;
    }
    if (!Steady(plainKey)) {
        return nullptr;
    }
    made = true;
    return Make(plainKey, source, uv, shown, kept, Tint{});
}

bool ScaledCopies::Steady(const Key& key) {
    auto found = asked.find(key);
    const bool steady = found != asked.end() && found->second == frame - 1;
    asked[key] = frame;
    return steady;
}

SdlTexture* ScaledCopies::Find(const Key& key) {
    auto found = copies.find(key);
    if (found == copies.end()) {
        return nullptr;
    }
    found->second.lastDrawn = frame;
    return found->second.texture.get();
}

SdlTexture* ScaledCopies::Make(const Key& key, SdlTexture& source, const Rect& uv, Box shown, Box kept, Tint tint) {
    const int64_t size = static_cast<int64_t>(kept.width) * kept.height * 4;
    if (bytes + size > BudgetBytes || (madeThisFrame > 0 && madeThisFrame + size > MadeBytesPerFrame)) {
        return nullptr;  // over the budget, or left for the next frame (still steady then)
    }
    SDL_Texture* handle =
        SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, kept.width, kept.height);
    if (handle == nullptr) {
        return nullptr;
    }
    SDL_SetRenderTarget(renderer, handle);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The picture's pixels (times the tint), alpha and all, written as they are: no blending.
    SDL_SetTextureBlendMode(source.Handle(), SDL_BLENDMODE_NONE);
    source.blendMode = SDL_BLENDMODE_NONE;
    if (!bakesTints) {
        source.UseScaleMode(renderer, SDL_ScaleModeLinear);  // filtered as when drawn straight
    }
    const SDL_Color colour{tint.r, tint.g, tint.b, tint.a};
    // The whole picture at the shown size, placed so that the kept part falls on the copy: SDL scales it
    // as it would on the target, cut at the same edges.
    const float x0 = static_cast<float>(shown.x - kept.x), y0 = static_cast<float>(shown.y - kept.y);
    const float x1 = x0 + static_cast<float>(shown.width), y1 = y0 + static_cast<float>(shown.height);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const SDL_Vertex vertices[4] = {
        {{x0, y0}, colour, {u0, v0}},
        {{x1, y0}, colour, {u1, v0}},
        {{x1, y1}, colour, {u1, v1}},
        {{x0, y1}, colour, {u0, v1}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, source.Handle(), vertices, 4, indices, 6);
    auto texture = std::make_shared<SdlTexture>(handle, kept.width, kept.height, registry);
    texture->SetOpaque(source.IsOpaque() && tint.a == 255);
    if (!bakesTints) {
        // Always drawn at its own size on whole pixels: nearest gives the same pixels for less.
        texture->UseScaleMode(renderer, SDL_ScaleModeNearest);
    }
    Copy copy{texture, frame, size};
    bytes += copy.bytes;
    madeThisFrame += copy.bytes;
    copies.emplace(key, std::move(copy));
    return texture.get();
}

void ScaledCopies::EndFrame() {
    ++frame;
    madeThisFrame = 0;
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->second.lastDrawn < frame - UnusedFrames) {
            bytes -= it->second.bytes;
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(asked, [this](const auto& asked) { return asked.second < frame - 1; });
}

} // namespace zb
