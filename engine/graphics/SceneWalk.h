#pragma once
#include <functional>
#include <vector>

#include "engine/core/Matrix2D.h"

namespace zb {

class Camera;
class Element;
class Graphic;
class SceneTree;

// The walks shared by drawing and touch hit testing: the cameras in drawing order, and every enabled Graphic a
// camera sees, in draw order (depth-first, hierarchy order, inactive elements skipped), with its element's world
// matrix (each element's DrawScale included) and world alpha.
class SceneWalk {
public:
    using Visitor = std::function<void(Graphic& graphic, const Matrix2D& world, float worldAlpha)>;
    // skipInvisible leaves out subtrees whose alpha is 0 (drawing); hit testing keeps them.
    static void ForEachGraphic(Camera& camera, SceneTree& tree, bool skipInvisible, const Visitor& visit);

    // The cameras of a tree that draw this frame (on, or asked to draw once), in drawing order: texture cameras
    // first, then by depth (touches go to the screen cameras the other way round).
    static std::vector<Camera*> CamerasInOrder(SceneTree& tree);
    // The same into a list kept by the caller (no allocation once the list is big enough).
    static void CamerasInOrder(SceneTree& tree, std::vector<Camera*>& out);
};

} // namespace zb
