#include "engine/ui/Image.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Element.h"
#include "engine/graphics/DrawList.h"

namespace zb {

void Image::SetSprite(const std::string& resourcePath) {
    // An empty path clears the picture (a slot the game fills in later), it is not a missing resource.
    SetSprite(resourcePath.empty() ? nullptr : Resources::LoadSprite(resourcePath));
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    ++spriteVersion;
}

void Image::StartDecodingUnder(const Element& root) {
    if (!Resources::FramesDrawn()) {
        return;
    }
    for (Image* image : root.GetComponentsInChildren<Image>(true)) {
        bool shows = image->IsEnabled() && image->sprite != nullptr;
        for (const Element* e = image->GetElement(); shows && e != &root; e = e->GetParent()) {
            shows = e->IsActiveSelf();
        }
        if (shows) {
            image->sprite->StartDecoding();
        }
    }
}

void Image::DrawnRect(Vector2& min, Vector2& max) const {
    Element* e = GetElement();
    min = e->RectMin();
    max = e->RectMax();
    if (!PreserveAspect || !sprite || sprite->PixelSize().x <= 0 || sprite->PixelSize().y <= 0) {
        return;
    }
    Vector2 size = max - min;
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    Vector2 px = sprite->PixelSize();
    float spriteAspect = px.x / px.y;
    float rectAspect = size.x / size.y;
    Vector2 fitted = spriteAspect > rectAspect ? Vector2{size.x, size.x / spriteAspect}
                                               : Vector2{size.y * spriteAspect, size.y};
    Vector2 centre = (min + max) * 0.5f;
    min = centre - fitted * 0.5f;
    max = centre + fitted * 0.5f;
}

void Image::AddQuads(GraphicDrawContext& context) {
    if (sprite && sprite->StillComing()) {
        return;  // nothing in its place until it has come (not a panel of the tint)
    }
    Vector2 min, max;
    DrawnRect(min, max);
    AddRectQuad(context, min, max, nullptr, DrawColor(context.worldAlpha));
    DrawQuadCommand& quad = context.out.quads.back();
    quad.version = spriteVersion;
    // A picture out of view is not decoded for nothing (the quad is left out of the frame anyway); one in view
    // but still transparent, about to fade in, is decoded ahead between frames, or on a thread of its own when
    // the first frame gathers its pictures.
    if (!sprite || quad.IsOutside(context.view)) {
        return;
    }
    if (quad.tint.a > 0.0f || Resources::GatheringPictures()) {
        quad.texture = sprite->GetTexture(context.renderer);
    } else if (!sprite->HasTexture()) {
        Resources::DecodeAhead(sprite->Path());
    }
}

bool Image::HitTest(Vector2 p) const {
    if (!Graphic::HitTest(p)) {
        return false;
    }
    if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || sprite->StillComing()) {
        return true;  // the whole rectangle, bands beside a fitted picture too
    }
    // Outside the drawn picture the alpha is 0.
    Vector2 min, max;
    DrawnRect(min, max);
    if (max.x <= min.x || max.y <= min.y) {
        return false;
    }
    float u = (p.x - min.x) / (max.x - min.x);
    float v = (p.y - min.y) / (max.y - min.y);
    return sprite->AlphaAtUV(u, v) >= alphaHitTestMinimumThreshold;
}

std::string Image::DumpState() const {
    if (!sprite) {
        return "Image sprite=none";
    }
    return "Image sprite=" + sprite->Path() + (sprite->StillComing() ? " (coming)" : "");
}

} // namespace zb
