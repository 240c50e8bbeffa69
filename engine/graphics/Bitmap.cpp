#include "engine/graphics/Bitmap.h"

#include <utility>

namespace zb {

void Bitmap::PutInOrder(Order wanted) {
    if (order == wanted) {
        return;
    }
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        std::swap(pixels[i], pixels[i + 2]);
    }
    order = wanted;
}

} // namespace zb
