#pragma once
#include "engine/core/Rect.h"

namespace zb {

// A picture living in the renderer (GPU or software). Created by the Renderer only.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Every pixel fully opaque: drawn untinted-alpha it hides all that lies under it.
    virtual bool IsOpaque() const { return false; }
    // The part of the picture (as uv, 0 to 1 over the whole of it) outside which every pixel is wholly
    // transparent, with a pixel to spare round it for filtering; the whole picture unless it is known, and
    // an empty rectangle when nothing of it can be seen.
    virtual Rect VisiblePart() const { return {0, 0, 1, 1}; }
};

} // namespace zb
