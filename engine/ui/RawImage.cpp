/*
 * Emits one textured quad over the element's rectangle, with UVRect choosing which part of the
 * texture it shows.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Element.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/RenderTexture.h"

namespace zb {

void RawImage::AddQuads(GraphicDrawContext& context) {
    // Source wins whenever it is set: if it yields no texture, nothing is drawn, even when
    // TextureSource has one.
    const Texture* texture = Source ? Source->Existing() : TextureSource.get();
    if (texture == nullptr) {
        return;
    }
    Element* e = GetElement();
    AddRectQuad(context, e->RectMin(), e->RectMax(), texture, DrawColor(context.worldAlpha));
    context.out.quads.back().uv = UVRect;
}

std::string RawImage::DumpState() const {
    return std::string("RawImage ") + (Source ? (Source->IsCreated() ? "render texture" : "render texture (none yet)")
                                              : (TextureSource ? "texture" : "none"));
}

} // namespace zb
