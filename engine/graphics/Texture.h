#pragma once

namespace zb {

// A picture living in the renderer (GPU or software). Created by the Renderer only.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

} // namespace zb
