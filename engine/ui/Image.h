#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/Graphic.h"

namespace zb {

class Sprite;

// A sprite tinted by the colour, stretched over the element's rectangle (or fitted inside it keeping its
// proportions with PreserveAspect). Without a sprite it is a solid-colour panel; with a sprite still to come
// (ComingPictures) it draws nothing until the picture is in.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> value) { SetSprite(std::move(value)); }

    // Loads through Resources; a missing picture leaves no sprite (and a line in the log).
    void SetSprite(const std::string& resourcePath);
    void SetSprite(std::shared_ptr<Sprite> value);
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }

    bool PreserveAspect = false;
    // A touch counts only where the sprite's own alpha (0..1) is at least this; 0 takes the whole rectangle.
    float alphaHitTestMinimumThreshold = 0.0f;

    // Starts decoding, each on a thread of its own where the platform allows it (Sprite::StartDecoding), the
    // pictures that would show were `root` on: those of the enabled images whose elements below it are active.
    // For the screen a start opens on, while the rest of the scene is built; nothing where frames are drawn only
    // when asked (Resources::FramesDrawn).
    static void StartDecodingUnder(const Element& root);

    void AddQuads(GraphicDrawContext& context) override;
    bool HitTest(Vector2 localPoint) const override;
    std::string DumpState() const override;

private:
    // Where the sprite is drawn in element space (the rectangle, or the fitted part of it).
    void DrawnRect(Vector2& min, Vector2& max) const;

    std::shared_ptr<Sprite> sprite;
    uint64_t spriteVersion = 0;
};

} // namespace zb
