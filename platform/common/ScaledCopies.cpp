#include "platform/common/ScaledCopies.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/common/ScaledRows.h"
#include "platform/common/SdlTexture.h"

namespace zb {

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, std::shared_ptr<SdlTextureRegistry> registry,
                           uint32_t pixelFormat, bool bakesTints)
    : renderer(renderer), registry(std::move(registry)), pixelFormat(pixelFormat), bakesTints(bakesTints) {}

const std::vector<ScaledCopies::Band>* ScaledCopies::Get(SdlTexture& source, const Rect& uv, Box shown, Box kept,
                                                         Tint tint, bool& tinted, bool& made) {
    tinted = false;
    made = false;
    if (source.IsRenderTarget() || source.Released() || kept.width <= 0 || kept.height <= 0) {
        return nullptr;
    }
    auto key = [&](Tint baked) {
        return Key{source.Serial(), uv.x,          uv.y,          uv.width,     uv.height,      shown.width,
                   shown.height,    kept.x - shown.x, kept.y - shown.y, kept.width, kept.height, baked.Packed()};
    };
    if (bakesTints && !tint.IsNone()) {
        Key tintedKey = key(tint);
        if (Copy* copy = Find(tintedKey, source, shown, kept, tint)) {
            tinted = copy->Whole();
            return tinted ? &copy->bands : nullptr;
        }
        if (Steady(tintedKey)) {
            if (const std::vector<Band>* bands = Make(tintedKey, source, uv, shown, kept, tint, made)) {
                tinted = true;
                return bands;
            }
            if (copies.count(tintedKey) != 0) {
                return nullptr;  // begun: the rest of its bands come in the next frames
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
    if (Copy* copy = Find(plainKey, source, shown, kept, Tint{})) {
        return copy->Whole() ? &copy->bands : nullptr;
    }
    if (!Steady(plainKey)) {
        return nullptr;
    }
    return Make(plainKey, source, uv, shown, kept, Tint{}, made);
}

bool ScaledCopies::Steady(const Key& key) {
    auto found = asked.find(key);
    const bool steady = found != asked.end() && found->second == frame - 1;
    asked[key] = frame;
    return steady;
}

ScaledCopies::Copy* ScaledCopies::Find(const Key& key, SdlTexture& source, Box shown, Box kept, Tint tint) {
    auto found = copies.find(key);
    if (found == copies.end()) {
        return nullptr;
    }
    Copy& copy = found->second;
    copy.lastDrawn = frame;
    if (!copy.Whole()) {
        MakeBands(copy, source, shown, kept, tint);
    }
    return &copy;
}

int ScaledCopies::BandRows(Box kept) {
    // As many bands as BandBytes asks for, all of about the same height (no thin band left at the bottom).
    const int64_t mostRows = std::max(BandBytes / (static_cast<int64_t>(kept.width) * 4), int64_t{1});
    const int64_t bands = (kept.height + mostRows - 1) / mostRows;
    return static_cast<int>((kept.height + bands - 1) / bands);
}

bool ScaledCopies::MadeInBands(SdlTexture& source, const Rect& uv) const {
    return bakesTints && ownCopies && pixelFormat == SDL_PIXELFORMAT_ARGB8888 && source.SoftwarePixels() != nullptr &&
           uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1 && source.ScaleMode() == SDL_ScaleModeNearest;
}

const std::vector<ScaledCopies::Band>* ScaledCopies::Make(const Key& key, SdlTexture& source, const Rect& uv,
                                                          Box shown, Box kept, Tint tint, bool& made) {
    const int64_t rowBytes = static_cast<int64_t>(kept.width) * 4;
    const int64_t size = rowBytes * kept.height;
    if (bytes + size > BudgetBytes) {
        return nullptr;
    }
    if (MadeInBands(source, uv)) {
        const int64_t firstBand = rowBytes * BandRows(kept);
        if (madeThisFrame > 0 && madeThisFrame + firstBand > MadeBytesPerFrame) {
            return nullptr;  // left for the next frame (still steady then)
        }
        Copy& copy = copies[key];
        copy.height = kept.height;
        copy.lastDrawn = frame;
        copy.bytes = size;
        bytes += size;
        MakeBands(copy, source, shown, kept, tint);
        if (copy.rows == 0) {
            bytes -= size;
            copies.erase(key);
            return nullptr;  // SDL could not make a texture
        }
        return copy.Whole() ? &copy.bands : nullptr;
    }
    if (madeThisFrame > 0 && madeThisFrame + size > MadeBytesPerFrame) {
        return nullptr;  // left for the next frame (still steady then)
    }
    made = true;
    std::shared_ptr<SdlTexture> texture = MadeBySdl(source, uv, shown, kept, tint);
    if (texture == nullptr) {
        return nullptr;
    }
    Copy& copy = copies[key];
    copy.bands = {Band{std::move(texture), 0}};
    copy.rows = copy.height = kept.height;
    copy.lastDrawn = frame;
    copy.bytes = size;
    bytes += size;
    madeThisFrame += size;
    return &copy.bands;
}

void ScaledCopies::MakeBands(Copy& copy, SdlTexture& source, Box shown, Box kept, Tint tint) {
    const int64_t rowBytes = static_cast<int64_t>(kept.width) * 4;
    const int bandRows = BandRows(kept);
    const ScaledBlend::Picture picture{source.SoftwarePixels(), source.Width(), source.Height(),
                                       source.SoftwarePitch()};
    while (!copy.Whole()) {
        const int rows = std::min(bandRows, copy.height - copy.rows);
        const int64_t size = rowBytes * rows;
        if (madeThisFrame > 0 && madeThisFrame + size > MadeBytesPerFrame) {
            return;  // the next band in the next frame
        }
        SDL_Texture* handle =
            SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STREAMING, kept.width, rows);
        void* pixels = nullptr;
        int pitch = 0;
        if (handle == nullptr || SDL_LockTexture(handle, nullptr, &pixels, &pitch) != 0) {
            if (handle != nullptr) {
                SDL_DestroyTexture(handle);
            }
            return;
        }
        // No clear first: every pixel of the band is written.
        ScaledRows::Write(picture, shown.width, shown.height, kept.x - shown.x, kept.width,
                          kept.y - shown.y + copy.rows, rows, static_cast<uint32_t*>(pixels), pitch, tint.r, tint.g,
                          tint.b, tint.a);
        SDL_UnlockTexture(handle);
        auto texture = std::make_shared<SdlTexture>(handle, kept.width, rows, registry);
        texture->SetOpaque(source.IsOpaque() && tint.a == 255);
        copy.bands.push_back(Band{std::move(texture), copy.rows});
        copy.rows += rows;
        madeThisFrame += size;
    }
}

std::shared_ptr<SdlTexture> ScaledCopies::MadeBySdl(SdlTexture& source, const Rect& uv, Box shown, Box kept,
                                                    Tint tint) {
    SDL_Texture* from = source.Handle();  // SDL draws the copy from the picture's SDL texture
    SDL_Texture* handle =
        from != nullptr ? SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, kept.width, kept.height)
                        : nullptr;
    if (handle == nullptr) {
        return nullptr;
    }
    SDL_SetRenderTarget(renderer, handle);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!bakesTints) {
        // A GL texture's pixels are not known until drawn. (SDL's software renderer makes a texture's pixels
        // zero, and the copy below writes every one of them.)
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    // The picture's pixels (times the tint), alpha and all, written as they are: no blending.
    source.SetBlendMode(SDL_BLENDMODE_NONE);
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
    SDL_RenderGeometry(renderer, from, vertices, 4, indices, 6);
    auto texture = std::make_shared<SdlTexture>(handle, kept.width, kept.height, registry);
    texture->SetOpaque(source.IsOpaque() && tint.a == 255);
    if (!bakesTints) {
        // Always drawn at its own size on whole pixels: nearest gives the same pixels for less.
        texture->UseScaleMode(renderer, SDL_ScaleModeNearest);
    }
    return texture;
}

size_t ScaledCopies::Count() const {
    return static_cast<size_t>(
        std::count_if(copies.begin(), copies.end(), [](const auto& copy) { return copy.second.Whole(); }));
}

void ScaledCopies::EndFrame() {
    ++frame;
    madeThisFrame = 0;
    for (auto it = copies.begin(); it != copies.end();) {
        // A whole copy goes when left undrawn too long; one being made, when its picture was not drawn so in
        // the frame just ended (it moved on, or went).
        const Copy& copy = it->second;
        if (copy.lastDrawn < (copy.Whole() ? frame - UnusedFrames : frame - 1)) {
            bytes -= it->second.bytes;
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(asked, [this](const auto& asked) { return asked.second < frame - 1; });
}

} // namespace zb
