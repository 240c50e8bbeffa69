#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace zb {

class Element;

// Puts an element and its subtree on a render layer (a bit of a camera's CullingMask). Elements without one
// take their parent's layer; the root's layer is Default.
class RenderLayer : public Component {
public:
    static constexpr uint32_t Default = 1u << 0;

    explicit RenderLayer(uint32_t layer = Default) : Layer(layer) {}
    uint32_t Layer;

    // The layer bit an element draws on.
    static uint32_t Of(const Element& element);
};

} // namespace zb
