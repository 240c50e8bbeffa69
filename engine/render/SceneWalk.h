#pragma once
#include <functional>

#include "engine/core/Matrix2D.h"

namespace zb {

class Camera;
class Element;
class Graphic;
class SceneTree;

// The walk shared by drawing and touch hit testing: every enabled Graphic a camera sees, in draw order
// (depth-first, hierarchy order, inactive elements skipped), with its element's world matrix (each element's
// DrawScale included) and world alpha.
class SceneWalk {
public:
    using Visitor = std::function<void(Graphic& graphic, const Matrix2D& world, float worldAlpha)>;
    // skipInvisible leaves out subtrees whose alpha is 0 (drawing); hit testing keeps them.
    static void ForEachGraphic(Camera& camera, SceneTree& tree, bool skipInvisible, const Visitor& visit);
};

} // namespace zb
