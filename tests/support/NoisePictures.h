#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Bitmap.h"

// Pictures and quads for the software renderer's tests, which compare what it draws with what SDL draws.

// A picture of every colour and alpha (or every colour, opaque), so any pixel taken from the wrong place shows.
inline zb::Bitmap Noise(int w, int h, bool opaque, unsigned seed) {
    zb::Bitmap bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (uint8_t& byte : bitmap.pixels) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    for (size_t i = 3; opaque && i < bitmap.pixels.size(); i += 4) {
        bitmap.pixels[i] = 255;
    }
    return bitmap;
}

// An upright quad's corners: top-left, top-right, bottom-right, bottom-left.
inline std::array<zb::Vector2, 4> Box(float x0, float y0, float x1, float y1) {
    return {zb::Vector2{x0, y0}, zb::Vector2{x1, y0}, zb::Vector2{x1, y1}, zb::Vector2{x0, y1}};
}

// A colour's channel as the renderer hands it to SDL.
inline uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The quad as SdlRenderer hands it to SDL: two triangles, the tint as the corners' colour.
inline void DrawWithSdl(SDL_Renderer* renderer, SDL_Texture* texture, const zb::Rect& uv,
                        const std::array<zb::Vector2, 4>& corners, zb::Color tint) {
    const SDL_Color colour{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const SDL_Vertex vertices[4] = {{{corners[0].x, corners[0].y}, colour, {u0, v0}},
                                    {{corners[1].x, corners[1].y}, colour, {u1, v0}},
                                    {{corners[2].x, corners[2].y}, colour, {u1, v1}},
                                    {{corners[3].x, corners[3].y}, colour, {u0, v1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
}
