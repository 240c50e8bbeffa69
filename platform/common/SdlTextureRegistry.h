#pragma once
#include <unordered_set>

namespace zb {

class SdlTexture;

// The textures a renderer has made and that still exist; shared between the renderer and its textures.
struct SdlTextureRegistry {
    std::unordered_set<SdlTexture*> live;
};

} // namespace zb
