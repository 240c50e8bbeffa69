#pragma once
#include <memory>

#include "engine/core/Rect.h"
#include "engine/graphics/Graphic.h"

namespace zb {

class RenderTexture;
class Texture;

// Shows a texture over the element's rectangle: a camera's RenderTexture, or any renderer texture.
// Nothing set (or a render texture not yet drawn) shows nothing.
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> Source;     // preferred when set
    std::shared_ptr<Texture> TextureSource;
    Rect UVRect{0, 0, 1, 1};

    void AddQuads(GraphicDrawContext& context) override;
    std::string DumpState() const override;
};

} // namespace zb
