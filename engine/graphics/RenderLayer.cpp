/*
 * Finds an element's layer by climbing from it, itself included, to the nearest ancestor that
 * carries a RenderLayer.
 */
#include "engine/graphics/RenderLayer.h"

#include "engine/core/Element.h"

namespace zb {

uint32_t RenderLayer::Of(const Element& element) {
    for (const Element* e = &element; e != nullptr; e = e->GetParent()) {
        if (auto* layer = e->GetComponent<RenderLayer>()) {
            return layer->Layer;
        }
    }
    return Default;
}

} // namespace zb
