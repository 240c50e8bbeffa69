/*
 * Turns linear progress through a keyframe segment into eased progress, which Clip::Sample uses to
 * blend two key values.
 */
#include "engine/anim/Ease.h"


namespace zb {

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    // Passes 1 before settling: at t = 0.5 the result is about 1.088, some 9 percent beyond the
    // target.
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1.0f;
        float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    // Stays at the earlier key; the jump to 1 comes from the test for t >= 1 above.
    case Ease::Step:
        return 0.0f;
    }
    return t;
}

} // namespace zb
