#pragma once

namespace zb {

// A picture living in the renderer (GPU or software). Created by the Renderer only.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Every pixel fully opaque: drawn untinted-alpha it hides all that lies under it.
    virtual bool IsOpaque() const { return false; }
};

} // namespace zb
